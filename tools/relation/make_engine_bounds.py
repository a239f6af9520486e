#!/usr/bin/env python3
"""Writes the engine's numeric bounds of every mapped property.

usage: make_engine_bounds.py <map dir> <data dictionary> <output .inc>

For each property of the mapping whose engine field is numeric, one
initializer line: class, property, lower bound and kind, upper bound and kind
('-' none, 'i' inclusive, 'x' exclusive), from the data dictionary's
"\\minimum", "\\minimum>", "\\maximum" and "\\maximum<". The property forms
tighten their field checks with it, so that a form refuses what the engine
refuses, and a number field follows no rename of a name of equal text.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import relation_data  # noqa: E402


def read_bounds(path):
    """{object type (lower case): {field name (lower case): bounds}}."""
    objects = {}
    for key, obj in relation_data.read_idd(path).items():
        fields = objects[key] = {}
        for name, numeric, bounds in zip(obj.fields, obj.numeric, obj.bounds):
            if name:
                fields[name.lower()] = dict(bounds, numeric=numeric)
    return objects


def number(v):
    text = repr(float(v))
    return text if ("." in text or "e" in text) else text + ".0"


def main(map_dir, idd_path, out_path):
    mapping = relation_data.read_mapping(map_dir)
    bounds = read_bounds(idd_path)
    lines = []
    for name in sorted(mapping):
        mc = mapping[name]
        object_type = mc.idf_type
        for row in mc.rows:
            if row.kind != "prop":
                continue
            if row.start:
                object_type = row.start
            b = bounds.get(object_type.lower(), {}).get(row.field.lower())
            if not b or not b["numeric"]:
                continue
            lo, lo_kind = 0.0, "-"
            if "minimum>" in b:
                lo, lo_kind = b["minimum>"], "x"
            elif "minimum" in b:
                lo, lo_kind = b["minimum"], "i"
            hi, hi_kind = 0.0, "-"
            if "maximum<" in b:
                hi, hi_kind = b["maximum<"], "x"
            elif "maximum" in b:
                hi, hi_kind = b["maximum"], "i"
            lines.append('{"%s", "%s", %s, \'%s\', %s, \'%s\'},' %
                         (name, row.key, number(lo), lo_kind, number(hi), hi_kind))
    text = ("// Written by tools/relation/make_engine_bounds.py from the relation maps\n"
            "// and the engine's data dictionary; do not edit.\n" + "\n".join(lines) + "\n")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
