#!/usr/bin/env python3
"""Independent worked figures for the loan schedule tests (tests/loan/amortization_test.cpp).

Written from the planner's description of Calculate, not from the C++ code: Python floats
are doubles, single precision is emulated with struct, currency cells are Decimal amounts
rounded to 0.0001 half to even, and the display patterns are rebuilt here. Beside each
schedule it checks the payment against the textbook annuity formula, so the worked figures
are also plainly right as finance.

    python3 tests/loan/loan_reference.py            # prints every case
    python3 tests/loan/loan_reference.py NAME ...   # only those cases
"""

import datetime
import math
import struct
import sys
from decimal import ROUND_HALF_EVEN, Decimal

COMPOUNDING = {"      Monthly": 12, "    Bimonthly": 6, "    Quarterly": 3,
               "   Semiannual": 2, "       Annual": 1}
# text: (class, payments a year, share k, row factor)
FREQUENCY = {
    "      Monthly": ("monthly", 12, 1.0, 12),
    "  Semimonthly": ("two-week", 24, 1.0 / 2, 26),
    "      2 Weeks": ("two-week", 26, 12.0 / 26, 26),
    "      1 Week": ("weekly", 52, 12.0 / 52, 52),
    " Biweekly(Acc)": ("two-week", 26, 1.0 / 2, 26),
    "   Weekly(Acc)": ("weekly", 52, 1.0 / 4, 52),
}
DAYS = {"365.25": (365.25, 26.08928571, 52.17857143), "365": (365, 26.07142857, 52.14285714),
        "364": (364, 26, 52), "363": (363, 25.92857143, 51.85714286),
        "362": (362, 25.85714286, 51.71428571), "361": (361, 25.78571429, 51.57142857),
        "360": (360, 25.71428571, 51.42857143)}
EPOCH = datetime.date(1899, 12, 30)
Q = Decimal("0.0001")


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def cur(x):
    """A double converted to currency: the nearest 0.0001 to its exact value, ties to even."""
    if not math.isfinite(x):
        raise OverflowError
    r = Decimal(x).quantize(Q, ROUND_HALF_EVEN) + 0  # + 0: no negative zero
    if not -(2 ** 63) <= r * 10000 < 2 ** 63:
        raise OverflowError
    return r


def round8(x):
    return float(format(x, ".8f"))


def add_months(d, months):
    y, m = divmod(d.month - 1 + months, 12)
    year, month = d.year + y, m + 1
    last = [31, 29 if (year % 4 == 0 and year % 100 != 0) or year % 400 == 0 else 28,
            31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1]
    return datetime.date(year, month, min(d.day, last))


# Display patterns, with "," and "." as the symbols.
def group(digits):
    out = ""
    for i, ch in enumerate(digits):
        if i and (len(digits) - i) % 3 == 0:
            out += ","
        out += ch
    return out


def fixed(value, decimals):
    if isinstance(value, Decimal):
        text = str(abs(value).quantize(Decimal(1).scaleb(-decimals), ROUND_HALF_EVEN))
    else:
        text = format(abs(value), "." + str(decimals) + "f")
    neg = value < 0
    whole, _, frac = text.partition(".")
    return neg, whole.lstrip("0"), frac


def pat_amount(value):  # "###,,###.00" and "####,,###.00"
    neg, whole, frac = fixed(value, 2)
    return ("-" if neg else "") + group(whole) + "." + frac


def pat_two(value):  # "###.00"
    neg, whole, frac = fixed(value, 2)
    return ("-" if neg else "") + whole + "." + frac


def pat_whole(value):  # "###", "####"
    neg, whole, _ = fixed(value, 0)
    return ("-" if neg else "") + whole


def pat_factor(value):  # "0.########"
    neg, whole, frac = fixed(value, 8)
    return ("-" if neg else "") + (whole or "0") + "." + frac.rstrip("0")


def pat_days(value):  # "###.##"
    neg, whole, frac = fixed(value, 2)
    return whole + "." + frac.rstrip("0")


def rj(text, width):
    return text.rjust(width)[:width] if len(text) < width else text[:width]


def calculate(P, R, T, kind=1, comp="      Monthly", freq="      Monthly", view=1, dates=False,
              first=None, days="365", extra=None):
    """Returns a dict of the result, or ("fail", messages, labels)."""
    P, R, T = Decimal(P), Decimal(R), Decimal(T)
    extra = extra or {}
    add_pay_count = sum(1 for a in extra.values() if a > 0)
    cls, ppy, k, row_factor = FREQUENCY[freq]
    CP = COMPOUNDING[comp]
    days_in_year, biweekly, weekly = DAYS[days]
    labels = {}
    if kind == 1 and T >= 41:
        return ("fail", ["Wrong entry, 40 Years limit.", "Wrong entry, try again"], labels)
    b = {"      Monthly": 12, "  Semimonthly": 24}.get(freq)
    if b is None:
        b = biweekly if cls == "two-week" else weekly
    r = single(float(R) / 100)
    B = 1 + r / CP
    m = B ** (CP / 12) - 1
    q = B ** (CP / b) - 1
    labels["InDays"] = "Normal" if cls == "monthly" else (
        pat_days(days_in_year) if days_in_year == 365.25 else pat_whole(days_in_year))
    labels["PeriodicR"] = pat_factor(q)
    m8, q8 = round8(m), round8(q)
    v = round8(1 / single(B) ** (CP * float(T)))
    if 1 - v == 0:
        return ("fail", ["Wrong entry, try again"], labels)
    M = float(P) * m / (1 - v)
    baseline = float(T) * 12 * M
    pay = float(P) * (m * k) / (1 - v)
    i = m8 if cls == "monthly" else q8
    n = round(row_factor * float(T))

    rows = {}  # j -> [col0..col7] as Decimal (None where unwritten)
    bal, ci, cp = float(P), 0.0, 0.0
    t = i * float(P)
    u = pay - t
    A = 0
    applied_years = []
    N0 = n
    y = 0
    for j in range(1, n + 1):
        if (j - 1) % ppy == 0:
            y = (j - 1) // ppy + 1
            a = extra.get(y, Decimal(0))
            prev_u = rows[j - 1][3] if j > 1 else Decimal(0)
            if not a >= cur(bal) - prev_u:
                u = float(cur(u) + a)
                if a > 0:
                    A += 1
                    applied_years.append(y)
        if t < 0:
            N0 = j - 1
            break
        bal -= u
        ci += t
        cp += u
        row = [None, Decimal(j), cur(t), cur(u), cur(bal), cur(ci), cur(cp), None]
        if view == 2:
            if dates:
                if cls == "monthly":
                    d = add_months(first, j - 1)
                elif freq == "  Semimonthly":
                    d = add_months(first, (j - 1) // 2) if j % 2 else \
                        add_months(first, (j - 2) // 2) + datetime.timedelta(days=14)
                elif cls == "two-week":
                    d = first + datetime.timedelta(days=14 * (j - 1))
                else:
                    d = first + datetime.timedelta(days=7 * (j - 1))
                row[7] = d
            else:
                row[0] = Decimal(y)
        rows[j] = row
        t = i * bal
        u = pay - t
    if N0 == 0:
        return ("fail", ["Wrong entry, try again"], labels)
    if bal < 2:
        prev_bal = rows[N0 - 1][4] if N0 > 1 else P
        prev_ci = rows[N0 - 1][5] if N0 > 1 else Decimal(0)
        last = rows[N0]
        last[3] = prev_bal
        last[5] = last[2] + prev_ci
        last[6] = last[4] + last[6]
        last[4] = prev_bal - last[3]
    ytp = single(N0 / ppy)
    Y = round(ytp + 0.49)
    shown = rows
    if view != 2:
        totals = {kk: [Decimal(0)] * 5 for kk in range(1, Y + 1)}
        stop = False
        for kk in range(1, Y + 1):
            if stop:
                break
            for j in range((kk - 1) * ppy + 1, min(kk * ppy, N0) + 1):
                tt = totals[kk]
                tt[0] += rows[j][2]
                tt[1] += rows[j][3]
                tt[2], tt[3], tt[4] = rows[j][4], rows[j][5], rows[j][6]
                if rows[j][4] <= 0:
                    stop = True
                    break
        shown = {}
        for kk in range(1, Y + 1):
            shown[kk] = [None, Decimal(kk)] + totals[kk] + [
                add_months(first, 12 * (kk - 1)) if dates else None]
    N = N0 if view == 2 else Y
    total = shown[N][5] + shown[N][6]
    savings = baseline - float(total)
    savings = Decimal(0) if savings < 10 else cur(savings)
    labels["NumPmtsYear"] = rj(pat_whole(ppy), 12)
    to_final = single(ytp * 12) if kind == 2 else ytp
    labels["EndMortYear"] = rj(pat_two(to_final), 12)
    labels["InMonthPI"] = rj("$" + pat_amount(pay), 12)
    labels["AllPayments"] = rj("$" + pat_amount(total), 12)
    labels["TotSavd"] = rj("$" + pat_amount(savings), 12)
    note = ""
    if add_pay_count > 0 and applied_years:
        note = "Additional  Payments     Applied\r\n\r\n"
        for yy in applied_years:
            note += " Year   " + rj(pat_whole(yy), 3) + " " * 10 + rj(pat_amount(extra[yy]), 12) + "\r\n"
    # The textbook annuity payment for the same monthly rate and number of months.
    annuity = float(P) * m / (1 - (1 + m) ** (-12 * float(T))) if m else None
    return dict(N0=N0, N=N, ppy=ppy, ytp=ytp, rows=shown, payment_rows=rows, total=total,
                savings=savings, labels=labels, A=A, applied=applied_years, note=note,
                pay=pay, M=M, annuity=annuity, baseline=baseline)


D = Decimal
CASES = {
    "MonthlyMonthlyHasNoSavings": dict(P=100000, R=D("10.125"), T=25),
    "BiweeklyAccPaysOffEarly": dict(P=100000, R=D("10.125"), T=25, freq=" Biweekly(Acc)"),
    "SemimonthlyDatesStepFourteenDays": dict(P=100000, R=D("10.125"), T=25, freq="  Semimonthly",
                                            view=2, dates=True, first=datetime.date(2025, 3, 10)),
    "PersonalSevenMonthsFromThe31st": dict(P=20000, R=D("10.125"), T=D("0.5833"), kind=2, view=2,
                                          dates=True, first=datetime.date(2024, 1, 31)),
    "TwoWeeksAt360DaysLeavesBalance": dict(P=100000, R=D("10.125"), T=25, freq="      2 Weeks",
                                          view=2, days="360"),
    "AdditionalPaymentReachingBalanceRefused": dict(P=20000, R=D("10.125"), T=4, kind=2,
                                                   extra={2: D(16000), 3: D(1000)}),
    "Personal289MonthsGives25YearRows": dict(P=20000, R=D("10.125"), T=D("24.0833"), kind=2),
    "WeeklyAccFortyYearsWithExtras": dict(P=250000, R=D("7.5"), T=40, comp="   Semiannual",
                                         freq="   Weekly(Acc)", view=2, dates=True,
                                         first=datetime.date(2026, 2, 28),
                                         extra={y: D(1000 * y) for y in range(1, 11)}),
    "QuarterlyWeeklyAt365QuarterDays": dict(P=150000, R=D("6.5"), T=30, comp="    Quarterly",
                                           freq="      1 Week", days="365.25"),
    "SemiannualMonthlyAnnualDates": dict(P=180000, R=D("5.25"), T=20, comp="   Semiannual",
                                        dates=True, first=datetime.date(2025, 1, 31)),
    "ZeroPrincipalGivesZeroRows": dict(P=0, R=D("10.125"), T=2, view=2),
}


def show(name, c):
    res = calculate(**c)
    print("==", name)
    if isinstance(res, tuple):
        print("  fail", res[1], res[2])
        return
    print("  N0", res["N0"], "N", res["N"], "ytp", repr(res["ytp"]), "A", res["A"],
          "applied", res["applied"])
    print("  pay %.10f M %.10f annuity %s baseline %.6f" % (res["pay"], res["M"],
          "%.10f" % res["annuity"] if res["annuity"] else None, res["baseline"]))
    print("  total", res["total"], "savings", res["savings"])
    for key in ("InDays", "PeriodicR", "NumPmtsYear", "EndMortYear", "InMonthPI", "AllPayments",
                "TotSavd"):
        print("  %-12s %r" % (key, res["labels"][key]))
    if res["note"]:
        print("  note", repr(res["note"]))
    rows = res["rows"]
    for j in sorted(set([1, 2, 3, res["N"] // 2, res["N"] - 1, res["N"]]) & set(rows)):
        r = rows[j]
        print("  row %4d" % j, [str(x) if x is not None else "-" for x in r])


def cpp(name, c):
    """The case's expected figures as the C++ test table writes them."""
    res = calculate(**c)
    lab = res["labels"]
    def cell(x):
        if x is None:
            return '""'
        if isinstance(x, datetime.date):
            return '"%s"' % x.isoformat()
        return '"%s"' % format(x.normalize(), 'f') if x != 0 else '"0"'
    picks = sorted(set([1, res["N"] // 2, res["N"]]))
    print('    // %s' % name)
    print('    {%d, %d, %sf, %d,' % (res["N0"], res["N"], repr(res["ytp"]), res["A"]))
    print('     {%s},' % ", ".join('"%s"' % lab[k] for k in (
        "InDays", "PeriodicR", "NumPmtsYear", "EndMortYear", "InMonthPI", "AllPayments",
        "TotSavd")))
    print('     %s, %s, "%s",' % (cell(res["total"]), cell(res["savings"]),
                                  res["note"].replace("\r\n", "\\r\\n")))
    for j in picks:
        print('     {%d, {%s}},' % (j, ", ".join(cell(x) for x in res["rows"][j])))


if __name__ == "__main__":
    if sys.argv[1:2] == ["--cpp"]:
        for name in sys.argv[2:] or CASES:
            cpp(name, CASES[name])
        sys.exit(0)
    for name in sys.argv[1:] or CASES:
        show(name, CASES[name])
    print("== failures")
    for name, c in {"RateZero": dict(P=100000, R=0, T=25),
                    "TermZero": dict(P=100000, R=D("10.125"), T=0),
                    "MortgageTerm41": dict(P=100000, R=D("10.125"), T=41)}.items():
        print(" ", name, calculate(**c))
