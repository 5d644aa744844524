"""Independent model of reading a budget file and the budget view after a refresh."""

import re
from decimal import Decimal

from common import CURRENCY_MAX, CURRENCY_MIN, Refused, cur, typed, fmt, plain, rjust

BAD_FILE = "File not found or wrong format. Check Filename and/or Directory"

# option: (factor, income caption, expense caption, period word)
PERIODS = {
    "weekly": (52, " Total weekly income", " Total weekly expense", "Weekly"),
    "2-weeks": (26, " Total 2 weeks income", " Total 2 weeks expense", "2 Weeks"),
    "semi-monthly": (24, " Total semi-monthly income", " Total semi-monthly expense",
                     "Semi-monthly"),
    "monthly": (12, " Total monthly income", " Total monthly expense", "Monthly"),
    "quarterly": (4, " Total quarterly income", " Total quarterly expense", "Quarterly"),
    "semi-annual": (2, " Total semi-annual income", " Total semi-annual expense", "Semi-annual"),
    "annual": (1, " Total annual income", " Total annual expense", "Annual"),
}
SORTS = {"names-az": 1, "names-za": 2, "amounts-hilo": 3, "amounts-lohi": 4}

NUMBER = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)$")


class Reader:
    """Sequential field reader: commas and line ends end a field, blanks before a field are
    skipped, a field that begins with a double quote runs to the next double quote."""

    def __init__(self, text):
        self.s = text
        self.p = 0

    def field(self):
        s = self.s
        while self.p < len(s) and s[self.p] in " \t":
            self.p += 1
        if self.p >= len(s):
            raise Refused(BAD_FILE)
        if s[self.p] == '"':
            end = s.find('"', self.p + 1)
            if end < 0:
                raise Refused(BAD_FILE)
            value = s[self.p + 1:end]
            self.p = end + 1
            # up to the delimiter
            while self.p < len(s) and s[self.p] not in ",\r\n":
                self.p += 1
        else:
            start = self.p
            while self.p < len(s) and s[self.p] not in ",\r\n":
                self.p += 1
            value = s[start:self.p].rstrip(" \t")
        if self.p < len(s):
            if s[self.p] == ",":
                self.p += 1
            elif s[self.p] == "\r":
                self.p += 1
                if self.p < len(s) and s[self.p] == "\n":
                    self.p += 1
            else:
                self.p += 1
        return value

    def number(self):
        v = self.field()
        if not NUMBER.match(v):
            raise Refused(BAD_FILE)
        try:
            return typed(v)
        except Refused:
            raise Refused(BAD_FILE)  # a number the currency type cannot hold


def split_line(line):
    """The fields of one line; the whole line must be used up."""
    rd = Reader(line)
    fields = [rd.field()]
    while rd.p < len(line):
        fields.append(rd.field())
    if line.endswith(","):
        fields.append("")
    return fields


def read_file(content):
    """Line by line: a count line holds one whole number, a record line exactly four fields;
    only blank lines may follow the last record."""
    text = content.decode("cp1252")
    lines = re.split(r"\r\n|\r|\n", text)
    while lines and lines[-1].strip(" \t") == "":
        lines.pop()
    pos = 0
    sides = []

    def num(v):
        v = v.strip(" \t")
        if not NUMBER.match(v):
            raise Refused(BAD_FILE)
        try:
            return typed(v)
        except Refused:
            raise Refused(BAD_FILE)  # a number the currency type cannot hold

    for _ in range(2):
        if pos >= len(lines):
            raise Refused(BAD_FILE)
        f = split_line(lines[pos])
        pos += 1
        if len(f) != 1:
            raise Refused(BAD_FILE)
        count = num(f[0])
        if count != count.to_integral_value() or count < 0 or count > 500:
            raise Refused(BAD_FILE)
        recs = []
        for _ in range(int(count)):
            if pos >= len(lines):
                raise Refused(BAD_FILE)
            f = split_line(lines[pos])
            pos += 1
            if len(f) != 4:
                raise Refused(BAD_FILE)
            recs.append([num(f[0]), f[1], num(f[2]), num(f[3])])
        sides.append(recs)
    if pos != len(lines):
        raise Refused(BAD_FILE)
    return sides


def in_order(b, d, key):
    if key == 1:
        return b[1].upper() <= d[1].upper()
    if key == 2:
        return b[1].upper() >= d[1].upper()
    if key == 3:
        return b[2] >= d[2]
    return b[2] <= d[2]


def shell_sort(recs, key):
    n = len(recs)
    rows = [None] + recs  # 1-based
    gap = n // 2
    while gap > 0:
        for i in range(gap, n):
            b = i - gap + 1
            while b > 0:
                d = b + gap
                if in_order(rows[b], rows[d], key):
                    break
                rows[b], rows[d] = rows[d], rows[b]
                b -= gap
        gap //= 2
    out = rows[1:]
    for j, r in enumerate(out, 1):
        r[0] = Decimal(j)
    return out


def compute(content, period, sort, cs):
    sides = read_file(content)
    factor, inc_cap, exp_cap, word = PERIODS[period]
    key = SORTS[sort]
    result = {"cs": cs}
    totals = []
    for name, recs, cap in (("income", sides[0], inc_cap), ("expenses", sides[1], exp_cap)):
        recs = shell_sort(recs, key)
        total = Decimal(0)
        for r in recs:
            total += r[2]
            if total > CURRENCY_MAX or total < CURRENCY_MIN:
                raise Refused("Wrong entry")
        result[name] = {
            "records": [(int(r[0]), r[1], r[2], r[3],
                         rjust(fmt(float(r[2]) / factor, "###,,###.00"), 10)) for r in recs],
            "caption": cap,
            "total": rjust(cs + fmt(float(total) / factor, "###,,###.00"), 12),
        }
        totals.append(total)
    net = totals[0] - totals[1]
    if net > CURRENCY_MAX or net < CURRENCY_MIN:
        raise Refused("Wrong entry")
    result["net"] = {"caption": word + " Net Balance",
                     "text": rjust(cs + fmt(float(net) / factor, "###,,###.00"), 12),
                     "negative": net < 0}
    return result


def json_shape(res):
    out = {}
    for side in ("income", "expenses"):
        s = res[side]
        out[side] = {
            "records": [{"number": r[0], "description": r[1], "annual_amount": plain(r[2]),
                         "payments_per_year": plain(r[3]), "period_amount": r[4]}
                        for r in s["records"]],
            "caption": s["caption"], "total": s["total"]}
    out["net"] = res["net"]
    return out


def text_output(res):
    lines = []
    longest = max([len(r[1]) for side in ("income", "expenses") for r in res[side]["records"]],
                  default=0)
    w = max(25, longest) + 2
    for side, title in (("income", "Annual Income"), ("expenses", "Annual Expenses")):
        s = res[side]
        lines.append(title)
        lines.append(" No.  " + "Description".ljust(w) + "Amount".rjust(10))
        for r in s["records"]:
            lines.append(rjust(str(r[0]), 4) + "  " + r[1].ljust(w) + r[4])
        lines.append(s["caption"].ljust(w + 4) + s["total"])
        lines.append("")
    lines.append(res["net"]["caption"].ljust(w + 4) + res["net"]["text"])
    return "\n".join(l.rstrip() for l in lines) + "\n"


def bgt_output(res):
    if not res["income"]["records"] and not res["expenses"]["records"]:
        raise Refused("No Records to Save")
    out = []
    for side in ("income", "expenses"):
        recs = res[side]["records"]
        out.append(str(len(recs)))
        for r in recs:
            out.append('%d,"%s",%s,%s' % (r[0], r[1], plain(r[2]), plain(r[3])))
    return ("\r\n".join(out) + "\r\n").encode("cp1252")
