"""Prints what outside readers see of .xls files, as JSON on standard output.

Usage: xls_dump.py FILE...  One object per file: "streams" (the compound
file's streams by olefile) and "sheets" read by xlrd with formatting: name,
size, values and cell types, merged ranges, column widths, row heights,
hyperlinks, and per non-empty or formatted cell its font, borders, fill,
alignment, wrap, lock and number format; the first font's height. Run with Debian's own python3.
"""
import json
import sys

import olefile
import xlrd


def cell_format(book, sheet, r, c):
    xf = book.xf_list[sheet.cell_xf_index(r, c)]
    font = book.font_list[xf.font_index]
    b = xf.border
    return {
        "xf": sheet.cell_xf_index(r, c),
        "font": [font.name, font.height, bool(font.bold), bool(font.italic),
                 font.underline_type, bool(font.struck_out), font.colour_index],
        "borders": [b.left_line_style, b.top_line_style, b.right_line_style,
                    b.bottom_line_style],
        "border_colours": [b.left_colour_index, b.top_colour_index,
                           b.right_colour_index, b.bottom_colour_index],
        "diagonal": [b.diag_down, b.diag_up, b.diag_line_style],
        "fill": [xf.background.fill_pattern, xf.background.pattern_colour_index],
        "align": [xf.alignment.hor_align, xf.alignment.vert_align],
        "wrap": xf.alignment.text_wrapped,
        "locked": xf.protection.cell_locked,
        "quote": xf.lotus_123_prefix,
        "format": book.format_map[xf.format_key].format_str,
    }


def dump(path):
    out = {}
    with olefile.OleFileIO(path) as ole:
        out["streams"] = ["/".join(e) for e in ole.listdir(streams=True, storages=False)]
    book = xlrd.open_workbook(path, formatting_info=True, on_demand=False)
    sheets = []
    for sheet in book.sheets():
        cells = {}
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                key = "%d,%d" % (r, c)
                entry = cell_format(book, sheet, r, c)
                entry["type"] = cell.ctype
                entry["value"] = cell.value
                cells[key] = entry
        sheets.append({
            "name": sheet.name,
            "nrows": sheet.nrows,
            "ncols": sheet.ncols,
            "cells": cells,
            "merged": [list(m) for m in sheet.merged_cells],
            "widths": {str(c): i.width for c, i in sheet.colinfo_map.items()},
            "heights": {str(r): [i.height, i.has_default_height]
                        for r, i in sheet.rowinfo_map.items()},
            "links": [[h.frowx, h.fcolx, h.type, h.url_or_path]
                      for h in sheet.hyperlink_list],
            "zeros": sheet.show_zero_values,
            "frozen": [sheet.panes_are_frozen, sheet.vert_split_pos, sheet.horz_split_pos],
        })
    out["sheets"] = sheets
    out["palette_blue"] = book.colour_map.get(12)
    out["first_font_height"] = book.font_list[0].height
    return out


def main():
    result = {}
    for path in sys.argv[1:]:
        try:
            result[path] = dump(path)
        except Exception as e:  # reported to the test, which fails
            result[path] = {"error": "%s: %s" % (type(e).__name__, e)}
    json.dump(result, sys.stdout)


main()
