#!/usr/bin/python3
"""Writes "Schedule_Library.xls": make_schedule_library.py OUT.xls

The first sheet describes the library and is never offered. Every further
sheet is one schedule class named after the sheet: row 1 a header, then one
schedule per row: column 1 its name, column 2 its schedule type, columns 3
onward its compact-schedule lines, ended by the first empty cell."""
import sys

import xlwt

OFFICE = [
    ("OCCUPY-1", "Fraction", [
        "Through: 12/31", "For: WeekDays SummerDesignDay CustomDay1 CustomDay2",
        "Until: 8:00,0.0", "Until: 11:00,1.00", "Until: 12:00,0.80", "Until: 13:00,0.40",
        "Until: 14:00,0.80", "Until: 18:00,1.00", "Until: 19:00,0.50", "Until: 24:00,0.0",
        "For: AllOtherDays", "Until: 24:00,0.0"]),
    ("LIGHTS-1", "Fraction", [
        "Through: 12/31", "For: WeekDays SummerDesignDay CustomDay1 CustomDay2",
        "Until: 8:00,0.05", "Until: 9:00,0.9", "Until: 10:00,0.95", "Until: 11:00,1.00",
        "Until: 12:00,0.95", "Until: 13:00,0.8", "Until: 14:00,0.9", "Until: 18:00,1.00",
        "Until: 19:00,0.60", "Until: 21:00,0.30", "Until: 24:00,0.05",
        "For: AllOtherDays", "Until: 24:00,0.05"]),
    ("EQUIP-1", "Fraction", [
        "Through: 12/31", "For: WeekDays SummerDesignDay CustomDay1 CustomDay2",
        "Until: 8:00,0.02", "Until: 9:00,0.4", "Until: 14:00,0.9", "Until: 15:00,0.8",
        "Until: 16:00,0.7", "Until: 18:00,0.5", "Until: 20:00,0.3", "Until: 24:00,0.02",
        "For: AllOtherDays", "Until: 24:00,0.2"]),
    ("INFIL-SCH", "Fraction", [
        "Through: 3/31", "For: AllDays", "Until: 24:00,1.0",
        "Through: 10/31", "For: AllDays", "Until: 24:00,0.0",
        "Through: 12/31", "For: AllDays", "Until: 24:00,1.0"]),
]
SYSTEM = [
    ("ALWAYS ON", "Fraction", ["Through: 12/31", "For: AllDays", "Until: 24:00,1.0"]),
    ("ALWAYS OFF", "Fraction", ["Through: 12/31", "For: AllDays", "Until: 24:00,0.0"]),
    ("HVAC OFFICE HOURS", "On/Off", [
        "Through: 12/31", "For: WeekDays SummerDesignDay WinterDesignDay",
        "Until: 7:00,0", "Until: 21:00,1", "Until: 24:00,0",
        "For: Saturday", "Until: 6:00,0", "Until: 18:00,1", "Until: 24:00,0",
        "For: AllOtherDays", "Until: 24:00,0"]),
    ("FAN SCHEDULE", "Fraction", [
        "Through: 12/31", "For: WeekDays SummerDesignDay WinterDesignDay",
        "Until: 7:00,0.0", "Until: 21:00,1.0", "Until: 24:00,0.0",
        "For: AllOtherDays", "Until: 24:00,0.0"]),
]
SETPOINT = [
    ("HEATING SETPOINT", "Temperature", [
        "Through: 12/31", "For: WeekDays WinterDesignDay", "Until: 7:00,15.6",
        "Until: 21:00,21.1", "Until: 24:00,15.6", "For: AllOtherDays", "Until: 24:00,15.6"]),
    ("COOLING SETPOINT", "Temperature", [
        "Through: 12/31", "For: WeekDays SummerDesignDay", "Until: 7:00,29.4",
        "Until: 21:00,23.9", "Until: 24:00,29.4", "For: AllOtherDays", "Until: 24:00,29.4"]),
    ("SUPPLY AIR TEMP", "Temperature", ["Through: 12/31", "For: AllDays", "Until: 24:00,12.8"]),
    ("CHW LOOP TEMP", "Temperature", ["Through: 12/31", "For: AllDays", "Until: 24:00,6.7"]),
    ("HW LOOP TEMP", "Temperature", ["Through: 12/31", "For: AllDays", "Until: 24:00,82.0"]),
    ("ACTIVITY LEVEL", "Any Number", ["Through: 12/31", "For: AllDays", "Until: 24:00,120"]),
    ("CONTROL TYPE", "Control Type", ["Through: 12/31", "For: AllDays", "Until: 24:00,4"]),
]


def main():
    book = xlwt.Workbook(encoding="utf-8")
    about = book.add_sheet("Library")
    about.write(0, 0, "Schedule library: every further sheet is a schedule class.")
    about.write(1, 0, "Row 1 is a header; each row: name, schedule type, compact-schedule lines.")
    for sheet_name, rows in (("Office", OFFICE), ("System", SYSTEM), ("Setpoint", SETPOINT)):
        sheet = book.add_sheet(sheet_name)
        sheet.write(0, 0, "Name")
        sheet.write(0, 1, "ScheduleType")
        sheet.write(0, 2, "Lines")
        for r, (name, kind, lines) in enumerate(rows, start=1):
            sheet.write(r, 0, name)
            sheet.write(r, 1, kind)
            for c, line in enumerate(lines, start=2):
                sheet.write(r, c, line)
    book.save(sys.argv[1])


main()
