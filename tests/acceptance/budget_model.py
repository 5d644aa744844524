"""Independent model of reading a budget file and the budget view after a refresh."""

import re
from decimal import Decimal, ROUND_HALF_EVEN, localcontext

from common import CURRENCY_MAX, CURRENCY_MIN, Q4, Refused, fmt, plain, rjust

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

NUMBER = re.compile(r"^-?(\d+\.?\d*|\.\d+)$")
QUOTED = re.compile(rb'"([^"\r\n]*)"')  # a quote closes on its own line
UNQUOTED = re.compile(rb"[^,\r\n\x1a]*")
CTRL_Z = 0x1A
UNDEFINED = (0x81, 0x8D, 0x8F, 0x90, 0x9D)


def cp1252(raw):
    """Windows-1252 bytes as text; the five bytes it leaves undefined stand for the C1
    controls of the same value."""
    out = []
    for b in raw:
        try:
            out.append(bytes([b]).decode("cp1252"))
        except UnicodeDecodeError:
            out.append(chr(b))
    return "".join(out)


def to_cp1252(text):
    return b"".join(bytes([ord(ch)]) if ord(ch) in UNDEFINED else ch.encode("cp1252")
                    for ch in text)


class Reader:
    """Sequential field reader over the file's bytes: commas and line ends (CR LF, LF, CR)
    both end a field; blanks before a field are skipped, and blank lines before a field that
    begins a line; a field that begins with a double quote runs to the next double quote on
    its line, and only blanks may follow it; a Ctrl-Z outside quotes ends the text."""

    def __init__(self, content):
        self.s = content
        self.p = 0
        self.line_start = True

    def at_end(self):
        return self.p >= len(self.s) or self.s[self.p] == CTRL_Z

    def blanks(self):
        while self.p < len(self.s) and self.s[self.p] in b" \t":
            self.p += 1

    def line_end(self):
        if self.s.startswith(b"\r\n", self.p):
            self.p += 2
        else:
            self.p += 1

    def field(self):
        """(bytes, quoted) of the next field."""
        s = self.s
        self.blanks()
        if self.line_start:
            while not self.at_end() and s[self.p] in b"\r\n":
                self.line_end()
                self.blanks()
        if self.at_end():
            raise Refused(BAD_FILE)
        if s[self.p] == ord('"'):
            m = QUOTED.match(s, self.p)
            if not m:
                raise Refused(BAD_FILE)
            value, quoted = m.group(1), True
            self.p = m.end()
            self.blanks()
            if not self.at_end() and s[self.p] not in b",\r\n":
                raise Refused(BAD_FILE)
        else:
            m = UNQUOTED.match(s, self.p)
            value, quoted = m.group(0).rstrip(b" \t"), False
            self.p = m.end()
            if b'"' in value:
                raise Refused(BAD_FILE)
        if not self.at_end() and s[self.p] == ord(","):
            self.p += 1
            self.line_start = False
        else:
            if not self.at_end():
                self.line_end()
            self.line_start = True
        return value, quoted

    def number(self, whole=False):
        """A plain decimal read exactly, rounded to four decimals half to even."""
        value, quoted = self.field()
        text = value.decode("latin-1")
        if quoted or not NUMBER.match(text):
            raise Refused(BAD_FILE)
        d = Decimal(text)
        if whole and d != d.to_integral_value():
            raise Refused(BAD_FILE)
        if abs(d) > CURRENCY_MAX + 1:
            raise Refused(BAD_FILE)  # a number the currency type cannot hold
        with localcontext() as ctx:
            ctx.prec = 60
            q = d.quantize(Q4, rounding=ROUND_HALF_EVEN)
        if q > CURRENCY_MAX or q < CURRENCY_MIN:
            raise Refused(BAD_FILE)
        return q


def read_file(content):
    """The income count, four fields per income record, the expense count, four fields per
    expense record, whatever lines they stand on; nothing after the last of them is read.
    Counts are whole numbers 0..500, payments whole numbers of at least 1."""
    rd = Reader(content)
    sides = []
    for _ in range(2):
        count = rd.number(whole=True)
        if count < 0 or count > 500:
            raise Refused(BAD_FILE)
        recs = []
        for _ in range(int(count)):
            number = rd.number()
            description, _ = rd.field()
            amount = rd.number()
            payments = rd.number(whole=True)
            if payments < 1:
                raise Refused(BAD_FILE)
            recs.append([number, cp1252(description), amount, payments])
        sides.append(recs)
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
    return to_cp1252("\r\n".join(out) + "\r\n")
