#!/usr/bin/python3
"""Writes the schedule-library test workbook: make_schedule_library.py OUT_FILE

Sheet 1 "Index" is never offered; "Office" holds the rows the import tests
read; "Home" only shows up in the sheet list.
"""
import sys

import xlwt

OFFICE = [
    ["Name", "Type", "Lines"],
    ["Office_Occ", "Fraction", "Through: 12/31", "For: AllDays", "Until: 24:00,1"],
    ["  Padded\t", " Any Number ", "\tThrough: 12/31  ", "For: AllDays\n", "", "Until: 24:00,0"],
    ["Used", "Fraction", "Through: 12/31"],
    ["used", "Fraction", "Through: 12/31"],
    ["", "Fraction", "Through: 12/31"],
    ["   ", "Fraction", "Through: 12/31"],
    ["Long", "Fraction"] + ["L%d" % c for c in range(3, 111)],
    ["NoLines", "On/Off"],
    ["Office_Occ", "Other", "Through: 6/30"],
    ["BlankCell", "Fraction", "L1", "   ", "L3"],
    ["\x01Ctl\x02", "\x7fFraction", 1],
]

wb = xlwt.Workbook(encoding="utf-8")
wb.add_sheet("Index").write(0, 0, "Schedule classes")
office = wb.add_sheet("Office")
for r, row in enumerate(OFFICE):
    for c, value in enumerate(row):
        if value != "":
            office.write(r, c, value)
home = wb.add_sheet("Home")
home.write(0, 0, "Name")
home.write(1, 0, "Home_Occ")
home.write(1, 1, "Fraction")
for c, line in enumerate(["THROUGH: 12/31", "for: AllDays", "Interpolate:No", "until: 24:00,1"]):
    home.write(1, c + 2, line)
wb.save(sys.argv[1])
