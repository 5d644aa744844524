#!/usr/bin/env python3
"""Acceptance-style sweep: runs plenvora-calc and compares every row value and label text
with the independent models in this folder.

    compare.py PLENVORA_CALC [--full] [--verbose]

Without --full a modest sweep runs (well under a minute); --full runs the wide one.
Exit status 0 when every case agrees, 1 otherwise (each difference is printed).

The expected figures come from loan_model.py, savings_model.py and budget_model.py, written
from the behaviour description without the C++ code. Where the description leaves a point
open, the models follow the program's documented choice:
- a typed number becomes currency from its digits (exact decimal, ties to even at the fifth
  decimal), never through a double; a floating value becomes the nearest 0.0001 to its exact
  binary value, ties to even;
- the applied-payments block names exactly the years whose payment was applied, and is left
  out when none was;
- a negative number where the box refuses the minus key is a usage error;
- budget files are read field by field: blank lines before a field that begins a line are
  skipped, an empty field after a comma is wrong, a quote closes on its own line, a Ctrl-Z
  outside quotes ends the text, nothing after the last record is read, and payments are
  whole numbers of at least 1;
- the text format's column layout (plenvora-calc's own) and the one-year savings graph's
  second point (the totals row: year 1 and the final value again).
"""

import datetime
import itertools
import json
import os
import random
import subprocess
import sys
import tempfile
from decimal import Decimal

sys.dont_write_bytecode = True  # run from the source tree: leave no __pycache__ behind
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import budget_model  # noqa: E402
import loan_model  # noqa: E402
import savings_model  # noqa: E402
from common import Refused, Usage, plain, shortest_f32  # noqa: E402

CALC = None
VERBOSE = False
FAILURES = []
CASES = 0
ENV = dict(os.environ, LANG="C.UTF-8", TZ="UTC")


def run(args):
    p = subprocess.run([CALC] + args, capture_output=True, env=ENV)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def fail(case, what):
    FAILURES.append((case, what))
    if VERBOSE:
        print("DIFF %s: %s" % (case, what))


def expect_refusal(case, args, message):
    rc, out, err = run(args)
    if rc != 1 or err != message + "\n" or out != "":
        fail(case, "expected refusal %r, got rc=%d out=%r err=%r" % (message, rc, out[:80], err))


def expect_usage(case, args, option):
    rc, out, err = run(args)
    if rc != 2 or out != "" or ("plenvora-calc: %s:" % option) not in err:
        fail(case, "expected a usage error naming %s, got rc=%d err=%r" % (option, rc, err[:120]))


def diff_text(case, got, want):
    g = got.split("\n")
    w = want.split("\n")
    for idx, (a, b) in enumerate(itertools.zip_longest(g, w)):
        if a != b:
            fail(case, "text line %d: got %r want %r" % (idx + 1, a, b))
            return


# ---------------------------------------------------------------- loans

def loan_args(c):
    a = ["loan", "--kind", c["kind"], "--principal", c["principal"], "--rate", c["rate"],
         "--term", c["term"], "--compounding", c["compounding"], "--frequency", c["frequency"],
         "--view", c["view"], "--days", c["days"], "--currency", c["cs"]]
    if c.get("today"):
        a += ["--dates"]
    elif c.get("first_date"):
        a += ["--first-date", c["first_date"].isoformat()]
    for y, amt in sorted(c.get("extra", {}).items()):
        a += ["--extra", "%d=%s" % (y, amt)]
    return a


def check_loan(c):
    global CASES
    CASES += 1
    name = "loan " + " ".join(loan_args(c)[1:])
    try:
        args = {k: v for k, v in c.items() if k not in ("text", "today")}
        if c.get("today"):
            # --dates alone counts from today (the program runs with TZ=UTC)
            args["first_date"] = datetime.datetime.now(datetime.timezone.utc).date()
        res = loan_model.compute(**args)
    except Usage as e:
        expect_usage(name, loan_args(c) + ["--format", "json"], str(e))
        return
    except Refused as e:
        expect_refusal(name, loan_args(c) + ["--format", "json"], str(e))
        return
    rc, out, err = run(loan_args(c) + ["--format", "json"])
    if rc != 0:
        fail(name, "model computes, program rc=%d err=%r" % (rc, err))
        return
    d = json.loads(out, parse_float=str, parse_int=str)
    if d["kind"] != res["kind"]:
        fail(name, "kind %r" % d["kind"])
    if int(d["periods_per_year"]) != res["periods_per_year"]:
        fail(name, "periods_per_year %s" % d["periods_per_year"])
    if int(d["payment_rows"]) != res["payment_rows"]:
        fail(name, "payment_rows got %s want %d" % (d["payment_rows"], res["payment_rows"]))
    if d["years_to_payoff"] != shortest_f32(res["years_to_payoff"]):
        fail(name, "years_to_payoff got %s want %s" % (d["years_to_payoff"],
                                                      shortest_f32(res["years_to_payoff"])))
    for key in ("payment", "total_paid", "savings"):
        if d[key] != plain(res[key]):
            fail(name, "%s got %s want %s" % (key, d[key], plain(res[key])))
    for lab, txt in res["labels"].items():
        if d["labels"].get(lab) != txt:
            fail(name, "label %s got %r want %r" % (lab, d["labels"].get(lab), txt))
    if len(d["rows"]) != len(res["rows"]):
        fail(name, "row count got %d want %d" % (len(d["rows"]), len(res["rows"])))
    cols = ["interest", "principal", "balance", "cum_interest", "cum_principal"]
    for idx, (g, w) in enumerate(zip(d["rows"], res["rows"])):
        bad = []
        if int(g["number"]) != w[1]:
            bad.append("number %s/%s" % (g["number"], w[1]))
        want_py = None if w[0] is None else str(w[0])
        if g["plan_year"] != want_py:
            bad.append("plan_year %s/%s" % (g["plan_year"], want_py))
        want_date = None if w[7] is None else w[7].isoformat()
        if g["date"] != want_date:
            bad.append("date %s/%s" % (g["date"], want_date))
        for ci, col in enumerate(cols):
            if g[col] != plain(w[2 + ci]):
                bad.append("%s %s/%s" % (col, g[col], plain(w[2 + ci])))
        if bad:
            fail(name, "row %d: %s" % (idx + 1, "; ".join(bad)))
            break
    add = d["additional"]
    if int(add["applied_count"]) != len(res["applied"]):
        fail(name, "applied_count got %s want %d" % (add["applied_count"], len(res["applied"])))
    listed = [(int(x["year"]), x["amount"]) for x in add["listed"]]
    want_listed = [(y, plain(a)) for y, a in res["applied"]]
    if listed != want_listed:
        fail(name, "listed got %s want %s" % (listed, want_listed))
    if add["notes"] != res["notes"]:
        fail(name, "notes got %r want %r" % (add["notes"], res["notes"]))
    gp = [(int(x["year"]), x["value"]) for x in d["graph_points"]]
    want_gp = [(y, plain(v)) for y, v in res["graph"]]
    if gp != want_gp:
        fail(name, "graph_points got %s want %s" % (gp[:6], want_gp[:6]))
    if c.get("text", True):
        rc, out, err = run(loan_args(c) + ["--format", "csv"])
        want_csv = ["number,plan_year,date,interest,principal,balance,cum_interest,cum_principal"]
        for w in res["rows"]:
            want_csv.append(",".join([str(w[1]), "" if w[0] is None else str(w[0]),
                                      "" if w[7] is None else w[7].isoformat()] +
                                     [plain(x) for x in w[2:7]]))
        got_csv = out.replace("\r\n", "\n").rstrip("\n").split("\n")
        if got_csv != want_csv:
            for a, b in itertools.zip_longest(got_csv, want_csv):
                if a != b:
                    fail(name + " (csv)", "got %r want %r" % (a, b))
                    break
        rc, out, err = run(loan_args(c))
        diff_text(name + " (text)", out, loan_model.text_output(res))


def loan_cases(full):
    rnd = random.Random(7)
    comps = list(loan_model.COMPOUNDING)
    freqs = list(loan_model.FREQUENCY)
    days = list(loan_model.DAYS)
    out = []
    base = [("mortgage", "100000", "10.125", "25"), ("personal", "20000", "10.125", "48")]
    if full:
        base += [("mortgage", "250000", "6.5", "30"), ("mortgage", "1234567.89", "7.375", "40"),
                 ("mortgage", "55555.55", "12.9", "15"), ("personal", "8000", "14.25", "7"),
                 ("personal", "15500.5", "8.9", "30"), ("personal", "99999", "19.99", "480"),
                 ("mortgage", "75000", "3.125", "1"), ("personal", "3000", "5", "13")]
    for (kind, p, r, t) in base:
        for comp in comps:
            for fr in freqs:
                for view in ("all", "annual"):
                    for dates in (False, True):
                        dset = days if full else [rnd.choice(days)]
                        for dy in dset:
                            if not full and fr in ("monthly", "semimonthly") and dy != "365":
                                continue
                            c = dict(kind=kind, principal=p, rate=r, term=t, compounding=comp,
                                     frequency=fr, view=view, days=dy, cs="$")
                            if dates:
                                c["first_date"] = datetime.date(2024, 1, 31) if rnd.random() < .5 \
                                    else datetime.date(2023, rnd.randint(1, 12), rnd.randint(1, 28))
                            if not full and rnd.random() < 0.6:
                                c["text"] = False
                            out.append(c)
    # additional payments: applied, refused (at least the balance), zero, several years
    extras = [{3: "5000", 5: "1000"}, {1: "99999"}, {1: "100000"}, {2: "500000"},
              {10: "20000", 11: "20000", 12: "20000", 13: "20000", 14: "20000"},
              {25: "1"}, {24: "100"}, {1: "0.0001", 2: "0"}, {20: "60000", 21: "5"}]
    for ex in extras:
        for fr in (freqs if full else ["monthly", "weekly-acc"]):
            for view in ("all", "annual"):
                out.append(dict(kind="mortgage", principal="100000", rate="10.125", term="25",
                                compounding="monthly", frequency=fr, view=view, days="365",
                                cs="$", extra=ex))
    out.append(dict(kind="personal", principal="20000", rate="9", term="42", compounding="monthly",
                    frequency="monthly", view="annual", days="365", cs="$",
                    extra={4: "100", 1: "2000"}))
    # edges: zero principal, limits, currency symbols, long labels
    edge = [
        dict(principal="0"), dict(rate="0"), dict(term="0"), dict(term="41"), dict(term="40"),
        dict(kind="personal", term="481"), dict(kind="personal", term="480"),
        dict(kind="personal", term="7"), dict(kind="personal", term="1"),
        # 15 two-week rows (26 x 0.5833) leave a balance: the graph's year ends on row 15
        dict(kind="personal", term="7", frequency="2-weeks", view="all"),
        dict(principal="1000000"), dict(principal="25000000", view="all"),
        # totals above 2^53 ten-thousandths: the savings need the nearest double of the total
        dict(principal="999999999999", rate="10", term="40", compounding="annual", view="all"),
        dict(principal="922337203685", rate="1000", term="1", compounding="annual",
             frequency="weekly-acc", view="all", days="360"),
        # the total paid passes the currency range: refused
        dict(principal="99999999999999", rate="1000", term="1", view="all"),
        dict(cs="EU"), dict(cs="€"), dict(rate="0.01"), dict(rate="99.999"),
        dict(frequency="2-weeks", days="360"), dict(frequency="1-week", days="360"),
        dict(frequency="2-weeks", days="360", view="all"), dict(principal="0.5"),
        # at the start of year 25 the balance less the last principal part is 9,607.3533
        # (from the model's own rows): that amount is refused, a ten-thousandth less applied
        dict(extra={25: "9607.3533"}, view="all"), dict(extra={25: "9607.3532"}, view="all"),
        dict(extra={25: "9607.3533"}), dict(extra={25: "9607.3532"}),
        dict(extra={26: "10"}), dict(extra={0: "10"}), dict(extra={3: "-5"}),
        dict(principal="-5"), dict(rate="-5"), dict(term="-5"), dict(principal="100000.00005"),
        dict(rate="10.12345"), dict(principal="0.00015"),
        dict(kind="personal", term="30", extra={3: "10"}),
        dict(kind="personal", term="30", extra={2: "10"}),
        dict(kind="personal", term="289", view="annual"),
        dict(frequency="semimonthly", view="all", first_date=datetime.date(2024, 1, 31)),
        dict(view="all", first_date=datetime.date(2024, 1, 31)),
        dict(view="annual", first_date=datetime.date(2024, 2, 29)),
        dict(view="all", today=True), dict(view="annual", today=True, frequency="weekly-acc"),
    ]
    for e in edge:
        c = dict(kind="mortgage", principal="100000", rate="10.125", term="25",
                 compounding="monthly", frequency="monthly", view="annual", days="365", cs="$")
        if e.get("kind") == "personal":
            c.update(principal="20000", term="48")
        c.update(e)
        out.append(c)
    if full:
        for _ in range(400):
            kind = rnd.choice(["mortgage", "personal"])
            c = dict(kind=kind,
                     principal=str(Decimal(rnd.randint(100, 90000000)) / 100),
                     rate=str(Decimal(rnd.randint(1, 30000)) / 1000),
                     term=str(rnd.randint(1, 40) if kind == "mortgage" else rnd.randint(1, 480)),
                     compounding=rnd.choice(comps), frequency=rnd.choice(freqs),
                     view=rnd.choice(["all", "annual"]), days=rnd.choice(days), cs="$",
                     text=rnd.random() < 0.3)
            if rnd.random() < 0.3:
                c["first_date"] = datetime.date(rnd.randint(1990, 2030), rnd.randint(1, 12),
                                                rnd.randint(1, 28))
            if rnd.random() < 0.3:
                ty = loan_model.cint(float(loan_model.term_cell(kind, c["term"])))
                if ty >= 1:
                    c["extra"] = {rnd.randint(1, ty): str(rnd.randint(1, 200000))
                                  for _ in range(rnd.randint(1, 4))}
            out.append(c)
    return out


# ---------------------------------------------------------------- savings

def savings_args(c):
    return ["savings", "--lump", c["L"], "--invest", c["A"], "--increase", c["C"], "--rate", c["G"],
            "--inflation", c["F"], "--years", c["N"], "--currency", c.get("cs", "$")]


def check_savings(c):
    global CASES
    CASES += 1
    name = "savings " + " ".join(savings_args(c)[1:])
    try:
        res = savings_model.compute(c["L"], c["A"], c["G"], c["F"], c["C"], c["N"])
    except Usage as e:
        expect_usage(name, savings_args(c) + ["--format", "json"], str(e))
        return
    except Refused as e:
        expect_refusal(name, savings_args(c) + ["--format", "json"], str(e))
        return
    rc, out, err = run(savings_args(c) + ["--format", "json"])
    if rc != 0:
        fail(name, "model computes, program rc=%d err=%r" % (rc, err))
        return
    d = json.loads(out)
    if d["result_rows"] != res["result_rows"]:
        fail(name, "result_rows got %s want %s" % (d["result_rows"], res["result_rows"]))
    if len(d["rows"]) != len(res["rows"]):
        fail(name, "row count got %d want %d" % (len(d["rows"]), len(res["rows"])))
    for idx, (g, w) in enumerate(zip(d["rows"], res["rows"])):
        want = {"year": w[0], "invested": plain(w[1]), "growth": plain(w[2]), "value": plain(w[3])}
        if g != want:
            fail(name, "row %d got %s want %s" % (idx + 1, g, want))
            break
    t = res["totals"]
    want = {"years": t[0], "invested": plain(t[1]), "growth": plain(t[2]), "value": plain(t[3])}
    if d["totals"] != want:
        fail(name, "totals got %s want %s" % (d["totals"], want))
    want_gp = [{"year": w[0], "value": plain(w[3])} for w in res["rows"][:res["result_rows"]]]
    got_gp = d["graph_points"]
    # A one-year result needs a second point: the totals row (year 1, the final value).
    if res["result_rows"] == 1:
        want_gp = want_gp * 2
    if got_gp != want_gp:
        fail(name, "graph_points got %s want %s" % (d["graph_points"][:4], want_gp[:4]))
    rc, out, err = run(savings_args(c) + ["--format", "csv"])
    want_csv = ["year,invested,growth,value"] + [
        "%d,%s,%s,%s" % (w[0], plain(w[1]), plain(w[2]), plain(w[3])) for w in res["rows"]] + [
        "total,%s,%s,%s" % (plain(t[1]), plain(t[2]), plain(t[3]))]
    got_csv = out.replace("\r\n", "\n").rstrip("\n").split("\n")
    if got_csv != want_csv:
        fail(name + " (csv)", "got %s want %s" % (got_csv[-2:], want_csv[-2:]))
    rc, out, err = run(savings_args(c))
    diff_text(name + " (text)", out, savings_model.text_output(res, c.get("cs", "$")))


def savings_cases(full):
    rnd = random.Random(11)
    out = [
        dict(L="0", A="1000", G="20", F="0", C="0", N="25"),
        dict(L="100", A="0", G="20", F="0", C="0", N="2"),
        dict(L="100", A="0", G="0", F="5", C="0", N="2"),
        dict(L="100", A="0", G="0", F="-5", C="0", N="2"),
        dict(L="0", A="100", G="0", F="0", C="5", N="4"),
        dict(L="0", A="100", G="20", F="0", C="0", N="2"),
        dict(L="0", A="1000", G="20", F="0", C="5", N="25"),
        dict(L="0", A="1000", G="20", F="0", C="-100", N="5"),
        dict(L="5000", A="1000", G="12.5", F="3", C="4", N="50"),
        dict(L="5000", A="1000", G="17.5", F="-3.25", C="-7.5", N="30"),
        dict(L="10000", A="1500", G="7.77", F="2.22", C="3.33", N="0"),
        dict(L="10000", A="1500", G="7.77", F="2.22", C="3.33", N="1"),
        dict(L="0", A="1000", G="20", F="0", C="0", N="51"),
        dict(L="99999999", A="99999999", G="999", F="0", C="0", N="50"),
        dict(L="12345678", A="1000", G="20", F="0", C="0", N="3"),
        dict(L="0.005", A="0.015", G="33.33", F="0.01", C="0.05", N="10"),
        dict(L="0", A="1000", G="20", F="100", C="0", N="3"),
        dict(L="0", A="1000", G="12.345", F="1.23456", C="2.00005", N="20"),
        dict(L="0", A="1000", G="20", F="0", C="0", N="25", cs="€"),
        dict(L="-1000", A="50", G="10", F="0", C="0", N="5"),
        dict(L="1000", A="-50", G="10", F="0", C="0", N="5"),
        dict(L="1000", A="50", G="-10", F="0", C="0", N="5"),
    ]
    count = 150 if full else 20
    for _ in range(count):
        out.append(dict(L=str(Decimal(rnd.randint(0, 5000000)) / 100),
                        A=str(Decimal(rnd.randint(0, 500000)) / 100),
                        G=str(Decimal(rnd.randint(0, 4000)) / 100),
                        F=str(Decimal(rnd.randint(-1000, 1500)) / 100),
                        C=str(Decimal(rnd.randint(-2000, 2000)) / 100),
                        N=str(rnd.choice([0, 1, 2, 5, 10, 25, 40, 50, rnd.randint(0, 50)]))))
    return out


def check_year_amount(c):
    global CASES
    CASES += 1
    args = ["year-amount", "--deposit", c[0], "--rate", c[1], "--per", c[2], "--currency", "$"]
    name = " ".join(args)
    try:
        amount, label = savings_model.year_amount(c[0], c[1], c[2], "$")
    except Usage as e:
        expect_usage(name, args, str(e))
        return
    rc, out, err = run(args + ["--format", "json"])
    if rc != 0:
        fail(name, "rc=%d err=%r" % (rc, err))
        return
    d = json.loads(out)
    if d != {"amount": plain(amount), "label": label}:
        fail(name, "got %s want amount %s label %r" % (d, plain(amount), label))
    rc, out, err = run(args)
    if out != label.rstrip() + "\n" and out != label + "\n":
        fail(name + " (text)", "got %r want %r" % (out, label))


def year_amount_cases(full):
    rnd = random.Random(5)
    out = [("10", "12", "monthly"), ("30", "12", "quarterly"), ("60", "12", "semiannually"),
           ("50", "6", "monthly"), ("100", "0", "monthly"), ("0", "5", "monthly"),
           ("12345.67", "7.5", "quarterly"), ("1", "1", "monthly"), ("-5", "5", "monthly"),
           ("5", "-5", "monthly"),
           # Deposits of a trillion and more: n x D beyond what a double holds to the cent.
           ("999999999999.99", "19.99", "quarterly"), ("1000000000000.01", "5", "monthly"),
           ("99999999999999.99", "12", "quarterly"), ("76543210987654.32", "0.01", "monthly")]
    for _ in range(200 if full else 20):
        out.append((str(Decimal(rnd.randint(0, 10000000)) / 100),
                    str(Decimal(rnd.randint(1, 3000)) / 100),
                    rnd.choice(["monthly", "quarterly", "semiannually"])))
    return out


# ---------------------------------------------------------------- budget

def check_budget(name, content, period, sort, cs="$"):
    global CASES
    CASES += 1
    with tempfile.NamedTemporaryFile("wb", suffix=".bgt", delete=False) as fh:
        fh.write(content)
        path = fh.name
    try:
        args = ["budget", path, "--period", period, "--sort", sort, "--currency", cs]
        case = "budget %s %s %s" % (name, period, sort)
        try:
            res = budget_model.compute(content, period, sort, cs)
        except Refused as e:
            expect_refusal(case, args + ["--format", "json"], str(e))
            return
        rc, out, err = run(args + ["--format", "json"])
        if rc != 0:
            fail(case, "model reads, program rc=%d err=%r" % (rc, err))
            return
        d = json.loads(out)
        want = budget_model.json_shape(res)
        for side in ("income", "expenses"):
            if d[side] != want[side]:
                g, w = d[side], want[side]
                for key in ("caption", "total"):
                    if g.get(key) != w[key]:
                        fail(case, "%s %s got %r want %r" % (side, key, g.get(key), w[key]))
                if g.get("records") != w["records"]:
                    for a, b in itertools.zip_longest(g.get("records", []), w["records"]):
                        if a != b:
                            fail(case, "%s record got %s want %s" % (side, a, b))
                            break
        if d["net"] != want["net"]:
            fail(case, "net got %s want %s" % (d["net"], want["net"]))
        rc, out, err = run(args)
        diff_text(case + " (text)", out, budget_model.text_output(res))
        # written back as a budget file: renumbered, in the chosen order
        outpath = path + ".out.bgt"
        try:
            want_bgt = budget_model.bgt_output(res)
        except Refused as e:
            expect_refusal(case + " (bgt)", args + ["--format", "bgt", "--output", outpath], str(e))
            if os.path.exists(outpath):
                fail(case + " (bgt)", "refused save still wrote the file")
                os.unlink(outpath)
            return
        rc, out, err = run(args + ["--format", "bgt", "--output", outpath])
        if rc != 0:
            fail(case + " (bgt)", "rc=%d err=%r" % (rc, err))
        else:
            with open(outpath, "rb") as fh:
                got = fh.read()
            os.unlink(outpath)
            if got != want_bgt:
                fail(case + " (bgt)", "got %r want %r" % (got[:200], want_bgt[:200]))
    finally:
        os.unlink(path)


def budget_files(full):
    CR = b"\r\n"

    def f(*lines, end=CR):
        return CR.join(x.encode("cp1252") if isinstance(x, str) else x for x in lines) + end

    files = [
        ("sample", f("2", '1,"Salary",520,26', '2,"Interest, savings",120.5,1', "1",
                     '1,"Rent",900,12')),
        ("worked", f("1", '1,"Pay",600,12', "2", '1,"Food",240,12', '2,"Tax",130,1')),
        ("empty", f("0", "0")),
        ("only-income", f("2", '2,"b",10,1', '1,"a",20,2', "0")),
        ("only-expense", f("0", "1", '1,"x",99.9999,3')),
        ("unordered", f("3", '7,"gamma",5,1', '2,"alpha",50,1', '5,"beta",10,1', "0")),
        ("case", f("3", '1,"rent",10,1', '2,"Food",20,1', '3,"RENT",30,1', "0")),
        ("lohi", f("4", '1,"Car",50,1', '2,"Rent",50,1', '3,"Food",10,1', '4,"Gas",50,1', "0")),
        ("digits", f("3", '1,"Apples",1,1', '2,"4 wheels",2,1', '3,"zebra",3,1', "0")),
        ("prefix", f("3", '1,"ABC",1,1', '2,"AB",2,1', '3,"A",3,1', "0")),
        ("negative-net", f("1", '1,"In",100,1', "1", '1,"Out",250.55,1')),
        ("equal-net", f("1", '1,"In",100,1', "1", '1,"Out",100,1')),
        ("big", f("1", '1,"Lottery",12345678.9,1', "1", '1,"Yacht",99999999,12')),
        ("ties", f("4", '1,"a",0.125,1', '2,"b",0.135,1', '3,"c",2.005,1', '4,"d",1.015,1', "0")),
        ("blanks", f("1", ' 1, "Spaced" , 12 , 4', "1", '1,"Comma, in, it",7.5,1')),
        ("lf-only", f("1", '1,"Unix",12,12', "0", end=b"\n").replace(b"\r\n", b"\n")),
        ("no-final-eol", f("1", '1,"NoEnd",12,12', "0", end=b"")),
        ("unquoted", f("1", "1,Plain text,12,12", "0")),
        ("latin1", f("2", '1,"café",12,12', '2,"Zoë",1,1', "0")),
        ("long-desc", f("1", '1,"abcdefghijklmnopqrstuvwxyz0123456789",12,12', "0")),
        ("four-dec", f("1", '1,"Odd",1000.0001,3', "0")),
        ("many-dec", f("1", '1,"Many",1.23456,1', "0")),
        # laid out by other writers: fields end at commas and line ends alike
        ("split-record", f("1", '1,"Split"', "12", "4", "0")),
        ("one-line", b'1,1,"One line",12,4,0\r\n'),
        ("blank-lines", f("", "1", "", '1,"Gap",12,4', "  ", "0")),
        ("cr-only", f("1", '1,"Mac",12,12', "0").replace(b"\r\n", b"\r")),
        ("mixed-ends", b'1\n1,"Mixed",12,12\r0\r\n'),
        ("empty-desc", f("2", "1,,5,1", '2,"",6,1', "0")),
        # nothing after the last record is read
        ("trailing-garbage", f("1", '1,"One",1,1', "0", "extra line")),
        ("trailing-records", f("1", '1,"One",1,1', "0", '1,"Ghost",5,5')),
        ("trailing-binary", f("1", '1,"One",1,1', "0") + b"\x00\xff\"junk"),
        ("ctrl-z", f("1", '1,"Z",12,4', "0") + b"\x1a"),
        ("ctrl-z-tight", f("1", '1,"Z",12,4', "0", end=b"\x1a")),
        ("count-500", f("500", *['%d,"R%03d",%d,1' % (i, (i * 37) % 500, (i * 7) % 50)
                                 for i in range(1, 501)], "0")),
        # totals beyond the currency range
        ("total-overflow", f("2", '1,"a",900000000000000,1', '2,"b",900000000000000,1', "0")),
        ("net-overflow", f("1", '1,"a",900000000000000,1', "1", '1,"b",-900000000000000,1')),
        # malformed
        ("amount-overflow", f("1", '1,"a",9999999999999999,1', "0")),
        ("missing-expense-count", f("1", '1,"One",1,1')),
        ("short", f("3", '1,"One",1,1', '2,"Two",2,2', "0")),
        ("count-text", f("x", "0")),
        ("count-501", f("501", *['%d,"R",1,1' % i for i in range(1, 502)], "0")),
        ("count-negative", f("-1", "0")),
        ("amount-text", f("1", '1,"One",abc,1', "0")),
        ("empty-file", b""),
        ("unterminated-quote", f("1", '1,"One,1,1', "0")),
        ("payments-text", f("1", '1,"One",1,x', "0")),
        ("empty-mid-line", f("1", '1,"E",,4', "0")),
        ("comma-then-eol", f("1", '1,"E",', "12,4", "0")),
        ("quote-across-lines", f("1", '1,"Two', 'lines",12,4', "0")),
        ("text-after-quote", f("1", '1,"Q" x,12,4', "0")),
        ("zero-payments", f("1", '1,"Z",12,0', "0")),
        ("fraction-payments", f("1", '1,"F",12,2.5', "0")),
        ("negative-payments", f("1", '1,"N",12,-4', "0")),
        ("plus-sign", f("1", '1,"P",+12,1', "0")),
        ("ctrl-z-early", f("1", '1,"Z",12,4') + b"\x1a0\r\n"),
        ("garbage-last-field", f("0", "1", '1,"G",1,1 x')),
    ]
    return files


def main():
    global CALC, VERBOSE
    args = sys.argv[1:]
    full = "--full" in args
    VERBOSE = "--verbose" in args
    rest = [a for a in args if not a.startswith("--")]
    CALC = rest[0]
    for c in loan_cases(full):
        check_loan(c)
    for c in savings_cases(full):
        check_savings(c)
    for c in year_amount_cases(full):
        check_year_amount(c)
    periods = list(budget_model.PERIODS)
    sorts = list(budget_model.SORTS)
    for i, (name, content) in enumerate(budget_files(full)):
        combos = [(p, s) for p in periods for s in sorts] if full else \
            [(periods[(i * 3) % 7], sorts[i % 4])]
        if name == "sample" and not full:
            combos = [("monthly", "names-az"), ("weekly", "amounts-lohi")]
        for p, s in combos:
            check_budget(name, content, p, s)
    missing = os.path.join(tempfile.gettempdir(), "plenvora-no-such-file.bgt")
    expect_refusal("budget missing file", ["budget", missing, "--format", "json"],
                   "File not found or wrong format. Check Filename and/or Directory")
    CASES_ALL = CASES + 1
    seen = set()
    for case, what in FAILURES:
        if not VERBOSE:
            print("DIFF %s: %s" % (case, what))
        seen.add(case)
    print("%d cases, %d with differences" % (CASES_ALL, len(seen)))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
