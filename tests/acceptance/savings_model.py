"""Independent model of the savings growth table and the yearly investment dialog."""

from decimal import Decimal, ROUND_FLOOR, localcontext

from common import Refused, Usage, check_range, cur, typed, f32, fmt, rjust, Q4
from decimal import ROUND_HALF_EVEN


def times(amount, fraction):
    """Currency times a floating fraction in four-decimal fixed point: the fraction is made
    currency first, then the exact product is rounded to four decimals, ties to even."""
    return check_range((amount * cur(fraction)).quantize(Q4, rounding=ROUND_HALF_EVEN))


def compute(L, A, G, F, C, N):
    for name, x in (("--lump", L), ("--invest", A), ("--rate", G)):
        if Decimal(x) < 0:
            raise Usage(name)
    L, A, G, F, C = (typed(x) for x in (L, A, G, F, C))
    N = int(Decimal(N))
    if N > 50:
        raise Refused("Wrong entry, 50 year limit.")
    g = f32(float(G) / 100.0)
    f = float(F) / 100.0
    c = float(C) / 100.0
    R = N if N > 0 else 1
    rows = []
    first = check_range(L + A)
    i1 = times(first, g)
    W = check_range(first + i1)
    V = check_range(W - times(W, f))
    rows.append((1, first, i1, V))
    T = first
    a = A
    for k in range(2, N + 1):
        a = check_range(a + times(a, c))
        P = check_range(V + a)
        I = times(P, g)
        W = check_range(P + I)
        V = check_range(W - times(W, f))
        T = check_range(T + a)
        rows.append((k, a, I, V))
    totals = (R, T, check_range(V - T), V)
    return {"rows": rows, "totals": totals, "result_rows": N}


def text_output(res, cs):
    lines = []
    for (k, a, i, v) in res["rows"]:
        lines.append(str(k).ljust(8) + "".join(fmt(x, "####,,###.00").rjust(20) for x in (a, i, v)))
    lines.append("")
    t = res["totals"]
    lines.append("Total:".ljust(8) + "".join((cs + fmt(x, "####,,##0.00")).rjust(20)
                                             for x in t[1:]))
    return "\n".join(l.rstrip() for l in lines) + "\n"


def year_amount(deposit, rate, per, cs):
    for name, x in (("--deposit", deposit), ("--rate", rate)):
        if Decimal(x) < 0:
            raise Usage(name)
    D = typed(deposit)
    R = typed(rate)
    n = {"monthly": 12, "quarterly": 4, "semiannually": 2}[per]
    if R == 0:
        return Decimal(0), ""
    r = (float(R) / 100.0) / n
    Df = float(D)
    S = 0.0
    for i in range(1, n + 1):
        S += i * (r * Df)
    # n x D is currency (exact), the interest is added to it exactly and the sum rounded once.
    with localcontext() as exact:
        exact.prec = 1000
        ya = n * D + Decimal(S)
    ya = cur(ya)
    ya = (ya * 100 + Decimal("0.5")).to_integral_value(rounding=ROUND_FLOOR) / 100
    return ya, rjust(cs + fmt(ya, "####,,###.00"), 13)
