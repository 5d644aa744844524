"""Independent model of the amortization calculation, the loan result labels and the grid."""

import calendar
import datetime
from decimal import Decimal

from common import Refused, Usage, check_range, cur, typed, cint, f32, fmt, rjust, round8

COMPOUNDING = {"monthly": 12, "bimonthly": 6, "quarterly": 3, "semiannual": 2, "annual": 1}

# frequency: (class, periods per year, rate periods key, k, date step)
FREQUENCY = {
    "monthly": ("monthly", 12, "12", 1.0, "month"),
    "semimonthly": ("two-week", 24, "24", 1.0 / 2.0, "semi"),
    "2-weeks": ("two-week", 26, "bi", 12.0 / 26.0, 14),
    "1-week": ("weekly", 52, "wk", 12.0 / 52.0, 7),
    "biweekly-acc": ("two-week", 26, "bi", 1.0 / 2.0, 14),
    "weekly-acc": ("weekly", 52, "wk", 1.0 / 4.0, 7),
}

# days option: (DaysInYear as a single, BiweeklyPerYear, WeeklyPerYear)
DAYS = {
    "365.25": (365.25, 26.08928571, 52.17857143),
    "365": (365.0, 26.07142857, 52.14285714),
    "364": (364.0, 26.0, 52.0),
    "363": (363.0, 25.92857143, 51.85714286),
    "362": (362.0, 25.85714286, 51.71428571),
    "361": (361.0, 25.78571429, 51.57142857),
    "360": (360.0, 25.71428571, 51.42857143),
}

CAPTIONS = {
    "InDays": " Days      in year.",
    "PeriodicR": " Interest rate  factor.",
    "NumPmtsYear": " No. of payments  each year.",
    "EndMortYear": (" No. of years to  final payment.", " No. months to   final payment."),
    "InMonthPI": " Principal+Interest  payment.",
    "AllPayments": (" Total paid over   life of mortgage", " Total paid over   life of the loan."),
    "TotSavd": " Total interest    savings.",
}
LABEL_ORDER = ["InDays", "PeriodicR", "NumPmtsYear", "EndMortYear", "InMonthPI", "AllPayments",
               "TotSavd"]


def add_months(d, months):
    y = d.year + (d.month - 1 + months) // 12
    m = (d.month - 1 + months) % 12 + 1
    last = calendar.monthrange(y, m)[1]
    return datetime.date(y, m, min(d.day, last))


def payment_date(first, freq, j, view_all):
    if not view_all:
        return add_months(first, 12 * (j - 1))
    step = FREQUENCY[freq][4]
    if step == "month":
        return add_months(first, j - 1)
    if step == "semi":
        if j % 2 == 1:
            return add_months(first, (j + 1) // 2 - 1)
        return add_months(first, j // 2 - 1) + datetime.timedelta(days=14)
    return first + datetime.timedelta(days=step * (j - 1))


def term_cell(kind, term):
    """The term as the term box stores it: years, or months / 12 to four decimals."""
    t = Decimal(term)
    if t < 0:
        raise Usage("--term")
    if kind == "mortgage":
        if t > 40:
            raise Refused("Wrong entry, 40 Years limit.")
        return typed(term)
    if t > 480:
        raise Refused("Wrong entry, 480 Month limit.")
    return cur(typed(term) / 12)  # exact: a whole count of months / 12


def compute(kind="mortgage", principal="100000", rate="10.125", term="25",
            compounding="monthly", frequency="monthly", view="annual", days="365",
            first_date=None, extra=None, cs="$"):
    """Returns a dict shaped like the json output (with Decimal amounts)."""
    P = typed(principal)
    R = typed(rate)
    T = term_cell(kind, term)
    extra = extra or {}
    term_years = cint(float(T))
    add = {}
    for y, a in extra.items():
        if Decimal(a) < 0:
            raise Usage("--extra")
        if y < 1 or y > term_years:
            raise Refused(" Year number does not exist.")
        add[y] = typed(a)
    add_pay_count = sum(1 for y in range(1, term_years + 1) if add.get(y, Decimal(0)) > 0)
    view_all = view == "all"
    show_dates = first_date is not None

    cls, ppy, bkey, k, _ = FREQUENCY[frequency]
    days_in_year, biweekly, weekly = DAYS[days]
    b = {"12": 12.0, "24": 24.0, "bi": biweekly, "wk": weekly}[bkey]
    CP = COMPOUNDING[compounding]
    Tf = float(T)
    if kind == "mortgage" and T >= 41:
        raise Refused("Wrong entry, 40 Years limit.")

    labels = {}
    labels["InDays"] = "Normal" if cls == "monthly" else (
        fmt(days_in_year, "###.##") if days_in_year == 365.25 else fmt(days_in_year, "###"))
    r = f32(float(R) / 100.0)
    B = 1.0 + r / CP
    m = B ** (CP / 12.0) - 1.0
    q = B ** (CP / b) - 1.0
    m8 = round8(m)
    q8 = round8(q)
    labels["PeriodicR"] = fmt(q, "0.########")
    Bs = f32(B)
    try:
        v = 1.0 / Bs ** (CP * Tf)
    except (OverflowError, ZeroDivisionError):
        raise Refused("Wrong entry, try again")
    v = round8(v)
    Pf = float(P)
    if 1.0 - v == 0.0:
        raise Refused("Wrong entry, try again")
    M = Pf * m / (1.0 - v)
    baseline = Tf * 12.0 * M
    pay = Pf * (m * k) / (1.0 - v)
    i = m8 if cls == "monthly" else q8
    limit = {"monthly": 12, "two-week": 26, "weekly": 52}[cls]
    n = cint(limit * Tf)

    rows = []  # [plan_year, number, t, u, balance, cum_i, cum_p, date]
    balance = Pf
    cum_i = 0.0
    cum_p = 0.0
    t = i * Pf
    u = pay - t
    applied = []
    y = 0
    for j in range(1, n + 1):
        if (j - 1) % ppy == 0:
            y = (j - 1) // ppy + 1
            a = add.get(y, Decimal(0))
            prev_u = rows[-1][3] if rows else Decimal(0)
            if not (a >= cur(balance) - prev_u):
                u = float(cur(u) + a)
                if a > 0:
                    applied.append((y, a))
        if t < 0:
            break
        balance = balance - u
        cum_i += t
        cum_p += u
        date = payment_date(first_date, frequency, j, True) if (show_dates and view_all) else None
        rows.append([y if (view_all and not show_dates) else None, j, cur(t), cur(u),
                     cur(balance), cur(cum_i), cur(cum_p), date])
        t = i * balance
        u = pay - t
    N0 = len(rows)
    if N0 == 0:
        raise Refused("Wrong entry, try again")
    if balance < 2:
        last = rows[-1]
        if N0 >= 2:
            prev_bal, prev_ci = rows[-2][4], rows[-2][5]
        else:
            prev_bal, prev_ci = P, Decimal(0)
        last[3] = prev_bal
        last[5] = check_range(last[2] + prev_ci)
        last[6] = check_range(last[4] + last[6])
        last[4] = prev_bal - last[3]
    ytp = f32(N0 / ppy)

    if view_all:
        shown = rows
    else:
        Y = cint(ytp + 0.49)
        totals = [[Decimal(0)] * 5 for _ in range(Y + 1)]
        done = False
        for kk in range(1, Y + 1):
            for jj in range((kk - 1) * ppy + 1, min(kk * ppy, N0) + 1):
                row = rows[jj - 1]
                totals[kk][0] = check_range(totals[kk][0] + row[2])
                totals[kk][1] = check_range(totals[kk][1] + row[3])
                totals[kk][2] = row[4]
                totals[kk][3] = row[5]
                totals[kk][4] = row[6]
                if row[4] <= 0:
                    done = True
                    break
            if done:
                break
        shown = []
        for kk in range(1, Y + 1):
            date = payment_date(first_date, frequency, kk, False) if show_dates else None
            shown.append([None, kk] + totals[kk] + [date])
    N = len(shown)
    total_paid = check_range(shown[-1][5] + shown[-1][6])
    savings = cur(baseline - float(total_paid))
    if savings < 10:
        savings = Decimal(0)

    labels["NumPmtsYear"] = rjust(fmt(ppy, "###"), 12)
    end = ytp if kind == "mortgage" else f32(ytp * 12)
    labels["EndMortYear"] = rjust(fmt(end, "###.00"), 12)
    labels["InMonthPI"] = rjust(cs + fmt(pay, "###,,###.00"), 12)
    labels["AllPayments"] = rjust(cs + fmt(total_paid, "###,,###.00"), 12)
    labels["TotSavd"] = rjust(cs + fmt(savings, "###,,###.00"), 12)

    notes = ""
    if add_pay_count > 0 and applied:
        notes = "Additional  Payments     Applied\r\n\r\n"
        for (yy, a) in applied:
            notes += " Year   " + rjust(fmt(yy, "###"), 3) + "          " + \
                rjust(fmt(a, "###,,###.00"), 12) + "\r\n"

    # Graph: the balance at the start of each year, the principal first.
    NG = cint(ytp + 0.49)
    values = {1: (1, P)}
    if not view_all:
        for yy in range(1, NG + 1):
            values[yy + 1] = (yy + 1, shown[yy - 1][4] if yy <= len(shown) else Decimal(0))
    else:
        def bal(jj):
            return rows[jj - 1][4]
        # Rows past the schedule's end are not read: a schedule cut off by the row limit
        # (balance of 2 or more left) ends its last year with the balance of its last row.
        jj, E = 1, ppy
        for yy in range(1, NG + 1):
            while jj <= E and jj <= N0:
                values[yy + 1] = (yy + 1, bal(jj))
                remembered = bal(jj)
                jj += 1
                if remembered <= 1:
                    break
            E += ppy
            jj = E - ppy
    points = max(NG, 2)
    graph = [values.get(ii, (0, Decimal(0))) for ii in range(1, points + 1)]

    return {
        "graph": graph,
        "kind": kind, "periods_per_year": ppy, "payment_rows": N0, "years_to_payoff": ytp,
        "rows": shown, "payment": cur(pay), "total_paid": total_paid, "savings": savings,
        "labels": labels, "applied": applied, "add_pay_count": add_pay_count, "notes": notes,
        "view_all": view_all, "show_dates": show_dates, "cs": cs,
    }


def short_date(d):
    return "%d/%d/%d" % (d.month, d.day, d.year)


def grid_lines(res):
    """The grid as text lines: column 0 of 22 left-aligned, five columns of 22 right-aligned."""
    kind = res["kind"]
    cs = res["cs"]
    if res["view_all"]:
        head0 = " Payment  Date" if res["show_dates"] else "  Payment   No.  Year"
    else:
        head0 = " Payment  Year"
    heads = ["Interest Payment", "Principal Payment", "Remaining Balance", "Cumulative Interest",
             "Cumulative Principal"]
    cells = [[head0] + heads]
    for row in res["rows"]:
        if res["show_dates"]:
            c0 = short_date(row[7])
        elif not res["view_all"]:
            c0 = rjust(fmt(row[1], "####"), 4)
        else:
            c0 = rjust(fmt(row[1], "####"), 4) + rjust(fmt(row[0], "###"), 8)
        cells.append([c0] + [fmt(row[c], "####,,###.00") for c in range(2, 7)])
    last = res["rows"][-1]
    cells.append([""] * 6)
    cells.append(["Total:", "", ""] + [cs + fmt(last[c], "####,,###.00") for c in (4, 5, 6)])
    # The block appears only when a payment was applied (see compute's applied list).
    if res["add_pay_count"] > 0 and res["applied"]:
        cells.append([""] * 6)
        cells.append(["Additional ", "Payments  ", "Applied  ", "", "", ""])
        cells.append([""] * 6)
        for (yy, a) in res["applied"]:
            cells.append(["Year  " + rjust(fmt(yy, "###"), 3), "", fmt(a, "###,,###.00"),
                          "", "", ""])
    return [(c[0].ljust(22) + "".join(x.rjust(22) for x in c[1:])).rstrip() for c in cells]


def text_output(res):
    kind = res["kind"]
    lines = []
    for name in LABEL_ORDER:
        cap = CAPTIONS[name]
        if isinstance(cap, tuple):
            cap = cap[0] if kind == "mortgage" else cap[1]
        lines.append((cap.ljust(38) + res["labels"][name]).rstrip())
    lines.append("")
    lines += grid_lines(res)
    return "\n".join(lines) + "\n"
