#!/usr/bin/env python3
"""What a pasted schedule arrived as (scripts/paste_check.sh): in a saved LibreOffice (.ods)
or Gnumeric (.gnumeric) sheet, how many amounts are numbers and how many dates are dates.

Amounts are the cells right of column A with a digit in them, below the headings; dates the
cells of column A that hold more than one number (the payment dates of the "all" view), which
must rise from row to row (a two-digit year read in the wrong century does not)."""
import datetime
import gzip
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
GNM = "{http://www.gnumeric.org/v10.dtd}"


def ods_cells(path):
    """(row, column) -> (kind, text, value): kind "number", "date" or "text"."""
    root = ET.fromstring(zipfile.ZipFile(path).read("content.xml"))
    cells = {}
    sheet = next(root.iter(TABLE + "table"))
    row = 0
    for row_element in sheet.iter(TABLE + "table-row"):
        repeat = int(row_element.get(TABLE + "number-rows-repeated", "1"))
        col = 0
        for cell in row_element:
            if cell.tag not in (TABLE + "table-cell", TABLE + "covered-table-cell"):
                continue
            span = int(cell.get(TABLE + "number-columns-repeated", "1"))
            text = "".join(cell.itertext())
            kind = {"float": "number", "currency": "number", "percentage": "number",
                    "date": "date"}.get(cell.get(OFFICE + "value-type"), "text")
            value = cell.get(OFFICE + "date-value") or cell.get(OFFICE + "value")
            if text:
                for c in range(col, col + min(span, 64)):
                    cells[(row, c)] = (kind, text, value)
            col += span
        row += repeat
    return cells


def gnumeric_cells(path):
    root = ET.fromstring(gzip.open(path).read())
    cells = {}
    for cell in root.iter(GNM + "Cell"):
        value_type, value_format = cell.get("ValueType"), cell.get("ValueFormat") or ""
        kind = "text"
        if value_type == "40":
            # A date format has day, month or year codes outside brackets and quotes ([Red]).
            codes = re.sub(r'\[[^\]]*\]|"[^"]*"', "", value_format)
            kind = "date" if re.search("[dmy]", codes) else "number"
        value = cell.text or ""
        if kind == "date":  # a day number: as an ISO date, comparable with the other's
            value = (datetime.date(1899, 12, 30) + datetime.timedelta(days=int(float(value)))).isoformat()
        cells[(int(cell.get("Row")), int(cell.get("Col")))] = (kind, cell.text or "", value)
    return cells


def main():
    path = sys.argv[1]
    label = " ".join(sys.argv[2:])
    cells = ods_cells(path) if path.endswith(".ods") else gnumeric_cells(path)
    amounts = numbers = dates = dated = out_of_order = 0
    missed = []
    last_date = ""
    for (row, col), (kind, text, value) in sorted(cells.items()):
        if row == 0 or not re.search(r"\d", text):
            continue
        if col == 0:
            if kind == "date" or len(re.findall(r"\d+", text)) > 1:
                dated += 1
                dates += kind == "date"
                if kind != "date" and len(missed) < 5:
                    missed.append(text)
                if kind == "date":  # no earlier than a date above it
                    out_of_order += value[:10] <= last_date
                    last_date = max(last_date, value[:10])
            continue
        amounts += 1
        numbers += kind == "number"
        if kind != "number" and len(missed) < 5:
            missed.append(text)
    sheet = "LibreOffice Calc" if path.endswith(".ods") else "Gnumeric"
    print("%s %s: %d of %d amounts arrived as numbers, %d of %d dates as dates%s%s" %
          (sheet, label, numbers, amounts, dates, dated,
           ", %d of them not after the dates above" % out_of_order if out_of_order else "",
           "; not: " + ", ".join(missed) if missed else ""))


if __name__ == "__main__":
    main()
