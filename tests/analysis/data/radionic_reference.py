#!/usr/bin/env python3
"""Independent reference for the analysis engine's draws and picture reduction.

Implements the standard seed sequence and the 32-bit Mersenne Twister from their
published definitions (no C++ involved), then prints the values that
tst_radionicrandom.cpp, tst_calculationmatrix.cpp and tst_resultmodes.cpp embed.
Run: python3 radionic_reference.py
"""
import math

M = 0xFFFFFFFF


def seed_seq(values, n):
    b = [0x8B8B8B8B] * n
    s = len(values)
    t = 11 if n >= 623 else 7 if n >= 68 else 5 if n >= 39 else 3 if n >= 7 else (n - 1) // 2
    p = (n - t) // 2
    q = p + t
    m = max(s + 1, n)

    def T(x):
        return x ^ (x >> 27)

    for k in range(m):
        r1 = (1664525 * T(b[k % n] ^ b[(k + p) % n] ^ b[(k - 1) % n])) & M
        if k == 0:
            r2 = r1 + s
        elif k <= s:
            r2 = r1 + k % n + values[k - 1]
        else:
            r2 = r1 + k % n
        r2 &= M
        b[(k + p) % n] = (b[(k + p) % n] + r1) & M
        b[(k + q) % n] = (b[(k + q) % n] + r2) & M
        b[k % n] = r2
    for k in range(m, m + n):
        r3 = (1566083941 * T((b[k % n] + b[(k + p) % n] + b[(k - 1) % n]) & M)) & M
        r4 = (r3 - k % n) & M
        b[(k + p) % n] ^= r3
        b[(k + q) % n] ^= r4
        b[k % n] = r4
    return b


class MT19937:
    def __init__(self, seed):
        self.x = seed_seq([seed & M], 624)
        if (self.x[0] & 0x80000000) == 0 and not any(self.x[1:]):
            self.x[0] = 0x80000000
        self.i = 624

    def next(self):
        if self.i >= 624:
            for k in range(624):
                y = (self.x[k] & 0x80000000) | (self.x[(k + 1) % 624] & 0x7FFFFFFF)
                v = self.x[(k + 397) % 624] ^ (y >> 1)
                if y & 1:
                    v ^= 0x9908B0DF
                self.x[k] = v
            self.i = 0
        y = self.x[self.i]
        self.i += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y & M


def first_values(seed, count):
    g = MT19937(seed)
    return [g.next() for _ in range(count)]


def in_range(value, a, b):
    r = value - (1 << 32) if value & 0x80000000 else value
    return a + abs(r) % (b - a + 1)


def seeded_in_range(a, b, seed):
    return in_range(first_values(seed, 1)[0], a, b)


def ebenen(seed, count):
    if count <= 0:
        return []
    vals = first_values(seed, count)
    total = float(sum(vals))
    return [int(math.floor(v / total * 100)) for v in vals]


def quotas(seed, dbs, results):
    q = [0] * dbs
    for v in first_values(seed, results):
        q[v % dbs] += 1
    return q


def pixel_p1(x, y):
    return ((x * 7 + y * 3) & 255, (x * y + 11) & 255, (x + 2 * y * y) & 255)


def pixel_white(x, y):
    return (255, 255, 255)


def matrix(width, height, n, pixel, global_seed):
    g = MT19937(global_seed)

    def draw(a, b):
        return in_range(g.next(), a, b)

    if n <= 0:
        return []
    h = height // n
    out = []
    c = draw(0, n)
    for k in range(n):
        s = draw(0, n)
        for y in range(k * h, (k + 1) * h):
            for x in range(1, width - 1):
                r, gg, b = pixel(x, y)
                s = (s + r + gg + b + c) & M
                c = (c + 1) & M
        out.append(first_values(s, 1)[0])
        c = draw(0, n)
    return out


def intensity(m, plus_minus, rng):
    if plus_minus:
        return m % (2 * rng - 1) - rng + 1
    return m % (rng - 1) + 1


def mode0(numbers, pool, lower, upper, levels, plus_minus, rng):
    c = seeded_in_range(lower, upper, numbers[0])
    if c == 0:
        return []
    pool = list(pool)
    out = []
    for j in range(min(c, len(pool))):
        e = pool.pop(numbers[3 * j + 1] % len(pool))
        out.append((e[0], e[1], intensity(numbers[3 * j + 2], plus_minus, rng), 1, ebenen(numbers[3 * j + 3], levels)))
    return out


def mode1(numbers, pool, lower, upper, levels, plus_minus, rng):
    out = []
    p = 0
    k = 0
    while True:
        sub = [e for e in pool if e[1] == k]
        if not sub:
            break
        c = seeded_in_range(lower, upper, numbers[p])
        p += 1
        picks = 0
        while picks < c and sub:
            e = sub.pop(numbers[p] % len(sub))
            out.append((e[0], e[1], intensity(numbers[p + 1], plus_minus, rng), 1, ebenen(numbers[p + 2], levels)))
            p += 3
            picks += 1
        k += 1
    return out


def mode2(numbers, pool, lower, upper, levels, plus_minus, rng):
    c = seeded_in_range(lower, upper, numbers[0])
    if c == 0:
        return []
    dbs = pool[-1][1] + 1
    n = min(c, len(pool))
    q = quotas(numbers[1], dbs, n)
    p = 1
    out = []
    for k in range(dbs):
        own = [e for e in pool if e[1] == k]
        for _ in range(min(q[k], len(own))):
            e = own.pop(numbers[p] % len(own))
            out.append((e[0], e[1], intensity(numbers[p + 1], plus_minus, rng), 1, ebenen(numbers[p + 2], levels)))
            p += 3
    return out


def cpp_list(values):
    return "{" + ", ".join(str(v) + ("u" if v > 0x7FFFFFFF else "") for v in values) + "}"


if __name__ == "__main__":
    print("// first values of a seeded generator: seed, first five values")
    for seed in [0, 1, 2, 42, 5489, 123456789, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF]:
        print(f"{seed}u: {cpp_list(first_values(seed, 5))}")

    print("// seededRandomIntInRange: a, b, seed -> result")
    for a, b, seed in [(0, 0, 7), (0, 1, 7), (1, 6, 1), (1, 6, 2), (1, 6, 3), (0, 20, 42), (-5, 5, 99),
                       (0, 2147483647, 5489), (1, 6, 0xFFFFFFFF)]:
        print(f"{a}, {b}, {seed}u -> {seeded_in_range(a, b, seed)}")

    print("// randomEbenenList: seed, count -> percentages")
    for seed, count in [(1, 3), (42, 5), (100, 12), (7, 1), (7, 0)]:
        print(f"{seed}u, {count} -> {ebenen(seed, count)}")
    print("// percentages of explicit values")
    for vals in [[1, 1, 1], [29, 71], [1, 2, 3, 4], [0xFFFFFFFF, 0xFFFFFFFF, 1], [5]]:
        total = float(sum(vals))
        print(f"{vals} -> {[int(math.floor(v / total * 100)) for v in vals]}")

    print("// randomDatenbankenFairnessList: seed, dbs, results -> quotas")
    for seed, dbs, results in [(1, 1, 6), (42, 3, 10), (99, 4, 7), (5, 2, 0)]:
        print(f"{seed}u, {dbs}, {results} -> {quotas(seed, dbs, results)}")

    print("// radionicCalculationMatrix: width, height, picture, numbers, global seed -> numbers")
    for w, h, pic, n, g in [(5, 4, "p1", 1, 1), (40, 100, "p1", 7, 42), (2, 10, "p1", 3, 9), (1, 10, "p1", 2, 9),
                            (30, 40, "p1", 61, 3), (3, 3, "p1", 3, 11), (1000, 1000, "white", 1, 5),
                            (640, 480, "p1", 4, 2024)]:
        fn = pixel_p1 if pic == "p1" else pixel_white
        print(f"{w}x{h} {pic} N={n} G={g}: {cpp_list(matrix(w, h, n, fn, g))}")

    print("// seeds whose draw in 1..6 gives each count")
    for want in range(1, 7):
        seed = next(s for s in range(1000) if seeded_in_range(1, 6, s) == want)
        print(f"count {want}: seed {seed}")
    for want in range(0, 4):
        seed = next(s for s in range(1000) if seeded_in_range(0, 3, s) == want)
        print(f"count {want} of 0..3: seed {seed}")
    seed = next(s for s in range(1000) if all(v % 2 == 0 for v in first_values(s, 5)))
    print(f"quotas 5, 0 over two databases: seed {seed}")

    print("// intensities of m = 0, 8, 9, 18, 19, 98, 99, 250, 2^32 - 1")
    for rng, pm in [(10, False), (10, True), (100, False), (100, True)]:
        print(rng, "plus-minus" if pm else "plain",
              [intensity(m, pm, rng) for m in [0, 8, 9, 18, 19, 98, 99, 250, 0xFFFFFFFF]])

    print("// whole chain: 64x48 p1, G=77, 6 entries in 2 databases, lower 1, upper 6, 4 levels")
    pool = [("A0", 0), ("A1", 0), ("A2", 0), ("B0", 1), ("B1", 1), ("B2", 1)]
    d = min(6, len(pool))
    e = 3 * d + 1
    for name, fn, count, pm, rng in [("mode0", mode0, e, False, 100), ("mode1", mode1, 2 * e, True, 10),
                                     ("mode2", mode2, e, False, 10)]:
        nums = matrix(64, 48, count, pixel_p1, 77)
        print(name, fn(nums, pool, 1, 6, 4, pm, rng))
