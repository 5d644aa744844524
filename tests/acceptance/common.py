"""Numeric and text helpers shared by the independent engine models.

Everything here is written from the program's behaviour description, not from the C++ code:
currency is four-decimal fixed point (Decimal), single precision is emulated by a round trip
through a 32-bit float, and the display patterns are those of the input-box conventions.
"""

import struct
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP, ROUND_FLOOR

Q4 = Decimal("0.0001")
CURRENCY_MAX = Decimal("922337203685477.5807")
CURRENCY_MIN = Decimal("-922337203685477.5808")


class Refused(Exception):
    """The program's own message: the command is refused (exit status 1)."""


class Usage(Exception):
    """A value the command line refuses before any calculation (exit status 2)."""


def f32(x):
    """Round a double to single precision (and back to a Python float)."""
    return struct.unpack("f", struct.pack("f", x))[0]


def cur(x):
    """A floating value to currency, as the original run time converts: scaled by 10000 in
    double precision, then the nearest whole number of ten-thousandths, ties to even.
    (The exact binary value can lie a hair off a decimal tie that the scaled product lands
    on; the scaled product decides.)  Decimal arguments are exact already-decimal values."""
    if isinstance(x, float):
        if x != x or x in (float("inf"), float("-inf")):
            raise Refused("Wrong entry, try again")
        scaled = x * 10000.0
        if scaled != scaled or scaled in (float("inf"), float("-inf")):
            raise Refused("Wrong entry, try again")
        r = Decimal(round(scaled)) / 10000  # round() of a float: nearest, ties to even
    else:
        r = Decimal(x).quantize(Q4, rounding=ROUND_HALF_EVEN)
    if r > CURRENCY_MAX or r < CURRENCY_MIN:
        raise Refused("Wrong entry, try again")
    return r.quantize(Q4)


def typed(text):
    """A number typed in a box or given on the command line: read as a double, then stored
    as currency."""
    return cur(float(text))


def check_range(d):
    if d > CURRENCY_MAX or d < CURRENCY_MIN:
        raise Refused("Wrong entry, try again")
    return d


def cint(x):
    """Whole-number conversion of a floating value, ties to even."""
    return int(Decimal(x).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


def round8(x):
    """A double rounded to eight decimals (as "#.########" shows it), read back."""
    return float(Decimal(x).quantize(Decimal("0.00000001"), rounding=ROUND_HALF_EVEN))


def plain(d):
    """The csv/json plain decimal form of a currency value."""
    d = Decimal(d).quantize(Q4)
    s = format(d, "f")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s


def shortest_f32(x):
    """Shortest decimal digits that read back as the same single."""
    for p in range(1, 12):
        s = "%.*g" % (p, x)
        if f32(float(s)) == x:
            break
    v = float(s)
    if v == int(v):
        return str(int(v))
    return repr(v) if "e" not in repr(v) else s


# Display patterns. TIE decides the rounding of an exact half at the pattern's last digit;
# the behaviour description leaves it open, the driver may switch it.
TIE = ROUND_HALF_EVEN


def _round_to(value, places):
    d = value if isinstance(value, Decimal) else Decimal(value)
    return d.quantize(Decimal(1).scaleb(-places), rounding=TIE)


def _group(digits):
    out = []
    while len(digits) > 3:
        out.insert(0, digits[-3:])
        digits = digits[:-3]
    out.insert(0, digits)
    return ",".join(out)


def fmt(value, pattern):
    """Format a number with one of the program's display patterns."""
    if pattern in ("####,,###.00", "###,,###.00", "##,,###.00", "###,###.00",
                   "#####,,##0.00", "####,,##0.00", "###.00", "##.00"):
        sep = "," in pattern
        lead0 = pattern.endswith("0.00")
        r = _round_to(value, 2)
        neg = r < 0
        a = abs(r)
        whole, frac = format(a, "f").split(".")
        whole = whole.lstrip("0")
        if sep:
            whole = _group(whole) if whole else ""
        if not whole and lead0:
            whole = "0"
        s = whole + "." + frac
        return ("-" if neg and r != 0 else "") + s
    if pattern == "###.000":
        r = _round_to(value, 3)
        neg = r < 0
        whole, frac = format(abs(r), "f").split(".")
        whole = whole.lstrip("0")
        return ("-" if neg else "") + whole + "." + frac
    if pattern in ("###", "##", "####"):
        r = _round_to(value, 0)
        if r == 0:
            return ""
        return str(int(r))
    if pattern == "###.##":
        r = _round_to(value, 2)
        neg = r < 0
        whole, frac = format(abs(r), "f").split(".")
        whole = whole.lstrip("0")
        frac = frac.rstrip("0")
        return ("-" if neg else "") + whole + "." + frac
    if pattern in ("#.########", "0.########"):
        r = _round_to(value, 8)
        neg = r < 0
        whole, frac = format(abs(r), "f").split(".")
        whole = whole.lstrip("0")
        if pattern.startswith("0") and not whole:
            whole = "0"
        frac = frac.rstrip("0")
        return ("-" if neg else "") + whole + "." + frac
    raise ValueError(pattern)


def rjust(text, width):
    """RightJustify: exactly width characters, flush right, long texts cut on the right."""
    if len(text) >= width:
        return text[:width]
    return " " * (width - len(text)) + text
