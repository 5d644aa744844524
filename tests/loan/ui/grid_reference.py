#!/usr/bin/env python3
"""Expected MGrid texts for the loan screen tests (tests/loan/ui/mortgage_calc_test.cpp).

The schedule figures come from tests/loan/loan_reference.py (an independent rendering of
Calculate); this script lays them out as the grid shows them, written from the grid's own
description: heading of column 0 by view, column 0 the payment and plan-year numbers, the
year or the date (M/d/yyyy), columns 1..5 the amounts, the totals two rows below the last
schedule row with "$" in front, and the applied list from four rows below it.

    python3 tests/loan/ui/grid_reference.py
"""

import datetime
import os
import sys
from decimal import Decimal as D

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import loan_reference as ref  # noqa: E402


def short_date(d):
    return "%d/%d/%d" % (d.month, d.day, d.year)


def grid(c):
    res = ref.calculate(**c)
    view, dates, kind = c.get("view", 1), c.get("dates", False), c.get("kind", 1)
    extra = c.get("extra", {})
    add_pay_count = sum(1 for a in extra.values() if a > 0)
    n = res["N"]
    listed = add_pay_count > 0 and res["applied"]
    count = max(n + 4 + (add_pay_count + 4 if add_pay_count else 0), 23)
    rows = {}
    heading = " Payment  Year" if view != 2 else (" Payment  Date" if dates else "  Payment   No.  Year")
    rows[0] = [heading]
    for i in range(1, n + 1):
        r = res["rows"][i]
        if dates:
            first = short_date(r[7])
        elif view != 2:
            first = ref.rj(ref.pat_whole(r[1]), 4)
        else:
            first = ref.rj(ref.pat_whole(r[1]), 4) + ref.rj(ref.pat_whole(r[0]), 8)
        rows[i] = [first] + [ref.pat_amount(r[k]) for k in range(2, 7)]
    last = res["rows"][n]
    rows[n + 2] = ["Total:", "", ""] + ["$" + ref.pat_amount(last[k]) for k in (4, 5, 6)]
    if listed:
        rows[n + 4] = ["Additional ", "Payments  ", "Applied  "]
        for k, y in enumerate(res["applied"]):
            rows[n + 6 + k] = ["Year  " + ref.rj(ref.pat_whole(y), 3), "", ref.pat_amount(extra[y])]
    return res, count, rows


CASES = {
    "MortgageAnnual": dict(P=100000, R=D("10.125"), T=25),
    "MortgageAllView": dict(P=100000, R=D("10.125"), T=25, view=2),
    "MortgageAllDates": dict(P=100000, R=D("10.125"), T=25, view=2, dates=True,
                             first=datetime.date(2024, 3, 15)),
    "MortgageAnnualDates": dict(P=100000, R=D("10.125"), T=25, dates=True,
                                first=datetime.date(2024, 1, 31)),
    "MortgageTwoExtras": dict(P=100000, R=D("10.125"), T=25, extra={3: D(5000), 5: D(2500)}),
    "PersonalAnnual": dict(P=20000, R=D("10.125"), T=4, kind=2),
    "PersonalSemiannualBiweekly": dict(P=15000, R=D("8.5"), T=D("2.5"), kind=2, view=2,
                                       comp="   Semiannual", freq=" Biweekly(Acc)"),
}

if __name__ == "__main__":
    for name in sys.argv[1:] or CASES:
        res, count, rows = grid(CASES[name])
        print("==", name, "N", res["N"], "grid rows", count)
        print("  labels", [res["labels"][k] for k in ("InDays", "PeriodicR", "NumPmtsYear",
              "EndMortYear", "InMonthPI", "AllPayments", "TotSavd")])
        n = res["N"]
        for i in sorted(set([0, 1, 2, 13, n // 2, n, n + 2] + [k for k in rows if k > n + 2])):
            if i in rows:
                print("  row %4d %r" % (i, rows[i]))
