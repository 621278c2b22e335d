#!/usr/bin/python3
"""Compares two workbooks cell by cell: the sheets' names, and in every sheet each cell's value,
type, number format and boldness. Exit 0 when they are the same; otherwise the first differences.

    same-workbooks.py A.xlsx B.xlsx
"""
import sys

import openpyxl


def cells(path):
    book = openpyxl.load_workbook(path)
    out = {}
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for c in row:
                if c.value is not None or c.font.b:
                    out[(sheet.title, c.coordinate)] = (c.value, c.data_type, c.number_format, bool(c.font.b))
    return [s.title for s in book.worksheets], out


def main():
    names_a, a = cells(sys.argv[1])
    names_b, b = cells(sys.argv[2])
    differences = []
    if names_a != names_b:
        differences.append(f"sheets {names_a} / {names_b}")
    for key in sorted(set(a) | set(b)):
        if a.get(key) != b.get(key):
            differences.append(f"{key[0]}!{key[1]}: {a.get(key)} / {b.get(key)}")
    if not a:
        differences.append("the first workbook has no cells")
    for d in differences[:10]:
        print(d)
    if not differences:
        print(f"{len(a)} cells the same")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
