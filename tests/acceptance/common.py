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
    """A floating value to currency: the nearest 0.0001 to the exact value the double holds,
    ties to even (Decimal(x) is that exact value).  Decimal arguments are exact
    already-decimal values."""
    if isinstance(x, float):
        if x != x or x in (float("inf"), float("-inf")):
            raise Refused("Wrong entry, try again")
    r = Decimal(x).quantize(Q4, rounding=ROUND_HALF_EVEN)
    if r > CURRENCY_MAX or r < CURRENCY_MIN:
        raise Refused("Wrong entry, try again")
    return r.quantize(Q4) + 0  # + 0 drops the sign of a negative zero


def typed(text):
    """A number typed in a box or given on the command line: its digits to currency
    directly, ties to even at the fifth decimal."""
    return cur(Decimal(text))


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
        neg = value < 0
        a = abs(r)
        whole, frac = format(a, "f").split(".")
        whole = whole.lstrip("0")
        if sep:
            whole = _group(whole) if whole else ""
        if not whole and lead0:
            whole = "0"
        s = whole + "." + frac
        return ("-" if neg else "") + s
    if pattern == "###.000":
        r = _round_to(value, 3)
        neg = value < 0
        whole, frac = format(abs(r), "f").split(".")
        whole = whole.lstrip("0")
        return ("-" if neg else "") + whole + "." + frac
    if pattern in ("###", "##", "####"):
        r = _round_to(value, 0)
        if r == 0:
            return "-" if value < 0 else ""
        return str(int(r))
    if pattern == "###.##":
        r = _round_to(value, 2)
        neg = value < 0
        whole, frac = format(abs(r), "f").split(".")
        whole = whole.lstrip("0")
        frac = frac.rstrip("0")
        return ("-" if neg else "") + whole + "." + frac
    if pattern in ("#.########", "0.########"):
        r = _round_to(value, 8)
        neg = value < 0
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
