#!/usr/bin/env python3
"""Expected rows of the analysis file for the end-to-end run in tst_analysisrun.cpp.

Uses the independent generator and picture reduction of radionic_reference.py and
applies the sorts of the three result modes. Fixture: a 64x48 picture of pixel_p1,
global seed 77, the databases AlphaTest.pro (A0, A1, A2) and BetaTest.pro (B0, B1, B2)
in that order, results 1 to 6, intensity 1 to 100, four levels.
Run: python3 analysisrun_reference.py
"""
from radionic_reference import matrix, mode0, mode1, mode2, pixel_p1, seeded_in_range

POOL = [("A0", 0), ("A1", 0), ("A2", 0), ("B0", 1), ("B1", 1), ("B2", 1)]
DATABASES = ["AlphaTest.pro", "BetaTest.pro"]
LOWER, UPPER, LEVELS, PLUS_MINUS, RANGE, SEED = 1, 6, 4, False, 100, 77


def by_intensity(rows):
    # stable, highest first; every pick has one hit, so the hit sort changes nothing
    return sorted(rows, key=lambda r: -r[2])


def sort_mode(mode, rows):
    if mode != 1:
        return by_intensity(rows)
    out = []
    for k in range(len(DATABASES)):
        out += by_intensity([r for r in rows if r[1] == k])
    return out


def rows_for(mode):
    d = min(UPPER, len(POOL))
    e = 3 * d + 1
    count = len(DATABASES) * e if mode == 1 else e
    numbers = matrix(64, 48, count, pixel_p1, SEED)
    fn = [mode0, mode1, mode2][mode]
    return sort_mode(mode, fn(numbers, POOL, LOWER, UPPER, LEVELS, PLUS_MINUS, RANGE))


if __name__ == "__main__":
    for mode in range(3):
        print(f"// mode {mode}: text, database, intensity, level percentages")
        for text, db, intensity, _, levels in rows_for(mode):
            print(f'<< Row{{"{text}", "{DATABASES[db]}", {intensity}, {{{", ".join(map(str, levels))}}}}}')

    # A global seed whose first number gives no result when the count is drawn from 0..1
    # (upper 1: d = 1, so 3 * 1 + 1 numbers are drawn).
    for seed in range(1000):
        if seeded_in_range(0, 1, matrix(64, 48, 4, pixel_p1, seed)[0]) == 0:
            print(f"// zero results with lower 0, upper 1 (mode 0): global seed {seed}")
            break
