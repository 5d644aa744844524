#!/usr/bin/env python3
"""Independent reference for the savings growth tables and the yearly amount.

Works in whole ten-thousandths (Python integers, no overflow) and reproduces the two
readings of the products with the growth, inflation and increase fractions:

  fixed  - the fraction is first converted to four decimals, the product is exact and is
           rounded to four decimals, ties to even (the program's choice);
  float  - the product is formed in binary floating point (the growth fraction as a
           single-precision value) and the result converted to four decimals.

Usage: savings_reference.py L A G F C N   (amounts and percents as plain decimals)
       savings_reference.py --year D R n
"""
import struct
import sys
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_FLOOR
from fractions import Fraction

SCALE = 10000
LIMIT = 2**63


def to_raw(text):
    return int((Decimal(text) * SCALE).to_integral_value(ROUND_HALF_EVEN))


def single(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def round_even(fraction):
    """Nearest integer of an exact Fraction, ties to even."""
    floor = fraction.numerator // fraction.denominator
    rest = fraction - floor
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and floor % 2 == 1):
        return floor + 1
    return floor


def from_double(x):
    # Converting a double to currency: the nearest 0.0001 to its exact value, ties to even.
    return round_even(Fraction(x) * SCALE)


def check(raw):
    if not -LIMIT <= raw < LIMIT:
        raise OverflowError
    return raw


def fixed_mul(raw, fraction_raw):
    return check(round_even(Fraction(raw * fraction_raw, SCALE)))


def growth_table(L, A, G, F, C, N, reading):
    g = single((G / SCALE) / 100)
    f = (F / SCALE) / 100
    c = (C / SCALE) / 100
    if reading == 'fixed':
        g4, f4, c4 = from_double(g), from_double(f), from_double(c)
        mul_g = lambda x: fixed_mul(x, g4)
        mul_f = lambda x: fixed_mul(x, f4)
        increase = lambda a: check(a + fixed_mul(a, c4))
        inflate = lambda w: check(w - mul_f(w))
    else:
        mul_g = lambda x: check(from_double((x / SCALE) * g))
        increase = lambda a: check(from_double(a / SCALE + (a / SCALE) * c))
        inflate = lambda w: check(from_double(w / SCALE - (w / SCALE) * f))
    rows = []
    invested = check(L + A)
    i = mul_g(invested)
    v = inflate(check(invested + i))
    rows.append((1, invested, i, v))
    total, a = invested, A
    for k in range(2, N + 1):
        a = increase(a)
        p = check(v + a)
        i = mul_g(p)
        v = inflate(check(p + i))
        total = check(total + a)
        rows.append((k, a, i, v))
    R = max(N, 1)
    rows.append((R, total, check(v - total), v))
    return rows


def fmt(raw):
    return str(Decimal(raw) / SCALE)


def year_amount(D, R, n):
    """Cents of the yearly amount: r x D in double, summed in double, added exactly to n x D
    (currency), rounded once to four decimals, then halves up to cents. Returns (float
    reading, reading with r x D rounded to four decimals)."""
    if R == 0:
        return None
    r = ((R / SCALE) / 100) / n
    d = D / SCALE
    s = 0.0
    for i in range(1, n + 1):
        s += i * (r * d)
    carried = round_even(n * D + Fraction(s) * SCALE)
    s4 = 0
    rd4 = from_double(r * d)
    s4 = sum(i * rd4 for i in range(1, n + 1))
    rounded = n * D + s4
    cents = lambda raw: (raw + 50) // 100
    return cents(carried), cents(rounded)


if __name__ == '__main__':
    if sys.argv[1] == '--year':
        D, R = to_raw(sys.argv[2]), to_raw(sys.argv[3])
        print(year_amount(D, R, int(sys.argv[4])))
        sys.exit(0)
    L, A, G, F, C = (to_raw(x) for x in sys.argv[1:6])
    N = int(sys.argv[6])
    for reading in ('fixed', 'float'):
        print(reading)
        try:
            for row in growth_table(L, A, G, F, C, N, reading):
                print(row[0], *(fmt(x) for x in row[1:]))
        except OverflowError:
            print('overflow')
