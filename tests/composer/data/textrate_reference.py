#!/usr/bin/env python3
"""Independent reference for the text rate.

Implements the token scan, the minimal standard generator, its uniform draw and
the paired shuffle in Python (no C++ involved), then prints the token values and
rates that tst_rates.cpp embeds.
Run: python3 textrate_reference.py
"""

TOKENS = [
    ("a", 1), ("ä", 1), ("b", 2), ("c", 11), ("d", 4), ("e", 5), ("f", 17), ("g", 3),
    ("h", 8), ("i", 10), ("j", 10), ("k", 11), ("l", 12), ("m", 13), ("n", 14), ("o", 16),
    ("ö", 16), ("p", 17), ("q", 19), ("r", 20), ("s", 21), ("t", 9), ("u", 6), ("ü", 6),
    ("v", 6), ("w", 6), ("x", 15), ("y", 10), ("z", 7), (" ", 0), ("1", 1), ("2", 2),
    ("3", 3), ("4", 4), ("5", 5), ("6", 6), ("7", 7), ("8", 8), ("9", 9), ("ß", 42),
    (".", 0), ("0", 0), ("ch", 8), ("ck", 22), ("ph", 17), ("sh", 18), ("th", 22),
    ("ts", 18), ("tz", 18), ("sch", 18),
]
TABLE = dict(TOKENS)
MODULUS = 2147483647


def token_values(text):
    # Every text used here is inside the Basic Multilingual Plane, so code points
    # and UTF-16 code units coincide.
    text = text.lower()
    n, i, out = len(text), 0, []
    while i < n:
        if i < n - 1:
            if text[i:i + 3] in TABLE:
                out.append(TABLE[text[i:i + 3]])
                i += 3
                continue
            if text[i:i + 2] in TABLE:
                out.append(TABLE[text[i:i + 2]])
                i += 2
                continue
        if text[i] != " ":
            out.append(TABLE.get(text[i], 0))
        i += 1
    return out


class MinimalStandard:
    def __init__(self, seed):
        self.x = seed % MODULUS or 1

    def next(self):
        self.x = 16807 * self.x % MODULUS
        return self.x

    def uniform(self, b):
        k = b + 1
        scaling = (MODULUS - 2) // k
        past = k * scaling
        while True:
            r = self.next() - 1
            if r < past:
                return r // scaling


def rate(text):
    values = token_values(text)
    if sum(values) == 0:
        return "00000000"
    d = [i % 10 for i in range(80)]
    for v in values:
        if v == 0:
            continue
        g = MinimalStandard(v)
        p = g.uniform(1)
        d[1], d[p] = d[p], d[1]
        for i in range(2, 80, 2):
            m = i + 1
            x = g.uniform(m * (m + 1) - 1)
            p1, p2 = x // (m + 1), x % (m + 1)
            d[i], d[p1] = d[p1], d[i]
            d[i + 1], d[p2] = d[p2], d[i + 1]
    return "".join(map(str, d[:8]))


TEXTS = ["", "   ", "0.0", "0.@#", "abc", "abc ", "a", "A", "ä", "Ä", "ab", "Ab", "ba",
         "sch", "Sch", "schi", "s c h", "ch", "ck", "ecke", "SCHOKO", "Photon", "7", "70",
         "07", "z", "123", "ß", "straße", "Müller", "Öl", "Übung", "x!y", "Heilung"]

if __name__ == "__main__":
    for t in TEXTS:
        print(repr(t), token_values(t), rate(t))
