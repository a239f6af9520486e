#!/usr/bin/python3
"""Writes the workbooks the workbook tests read: make_test_workbooks.py OUTDIR"""
import datetime
import os
import sys

import xlwt

out = sys.argv[1]
os.makedirs(out, exist_ok=True)

wb = xlwt.Workbook(encoding="utf-8")

numbers = wb.add_sheet("Numbers")
for col, value in enumerate([1, 0.5, 1.5e-5, 123456789012345, -2.25]):
    numbers.write(0, col, value)
for col, value in enumerate([-7, 3000000000, 1e15, 0.1 + 0.2, 100000, 0.0]):
    numbers.write(1, col, value)

text = wb.add_sheet("Text")
text.write(0, 0, "中文")
text.write(0, 1, "abc")
text.write(1, 1, "  two\nlines ")
text.write(3, 2, "x")
# Formatted but empty cells further down do not count as used.
bold = xlwt.easyxf("font: bold on")
text.write(7, 0, "", bold)
text.write(9, 5, None, bold)

wb.add_sheet("Empty")

other = wb.add_sheet("表一")
other.write(0, 0, datetime.date(2020, 1, 2), xlwt.easyxf(num_format_str="YYYY-MM-DD"))
other.write(0, 1, True)
other.write(0, 2, False)
other.write(0, 3, xlwt.Formula("1+1"))
other.write(2, 0, "end")

wb.save(os.path.join(out, "sample.xls"))
