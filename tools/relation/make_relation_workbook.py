#!/usr/bin/python3
"""Writes the relation workbook XML_Idf_Relation.xls.

    make_relation_workbook.py <catalogue dump> <map dir> <output .xls>

Inputs: the class catalogue written by dump_catalogue and the mapping files
of tools/relation/map. Layout of the workbook:

- sheet 1 "Classes": row 1 a heading; from row 2 one row per class, in
  registration order: column 1 the class name, column 2 its object type;
- sheet 2 "Index": row i + 2, column 3 the name of the sheet of class row
  i + 2 of "Classes" (columns 1 and 2 repeat the class and its type);
- one sheet per class: rows 1 and 2 a heading (row 2: class and object
  type); from row 3 one row per Field the project writer produces, in
  order: column 1 the property (or Field) name, column 2 the engine field
  name, column 3 the expand rule, column 4 the object type that starts a
  new object at this Field, column 5 "1" for delete-if-empty; a constant
  row (an engine field the class writes with a value of its own, no Field
  of the project writer) has column 1 empty and the value in column 6,
  which may name other rows in braces ("SZ DSOA {NameOfAZone}"), and in
  column 7 when it is written: "<text>=<value>" when the text is that
  value, "<text>" when the text is not empty, always when empty. Constant
  rows from the first one with an object type in column 4 on are derived
  objects, written after every Field of the object.

The catalogue and the mapping must agree class by class and row by row;
any difference, a row still marked CHECK, or a class the mapping does not
cover stops the build with a message.
"""

import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import relation_data as rd  # noqa: E402

MAX_CLASSES = 256
MAX_SHEET_NAME = 31
RESERVED_SHEETS = ("classes", "index")


def sheet_name_for(cls, taken):
    """The class name when Excel accepts it as a sheet name, otherwise its
    first characters and a number; unique regardless of letter case."""
    base = re.sub(r"[\[\]:*?/\\']", "_", cls)
    name = base
    n = 1
    while len(name) > MAX_SHEET_NAME or name.lower() in taken:
        suffix = "~%d" % n
        name = base[: MAX_SHEET_NAME - len(suffix)] + suffix
        n += 1
    taken.add(name.lower())
    return name


def build(dump_path, map_dir):
    dump = rd.read_dump(dump_path)
    mapping = rd.read_mapping(map_dir)
    errors = []
    classes = []
    for dc in dump:
        mc = mapping.get(dc.name)
        if mc is None:
            errors.append("%s: no mapping (add a class block to a file in %s)" % (dc.name, map_dir))
            continue
        for m in mc.rows:
            if m.note.startswith("CHECK"):
                errors.append("%s: %s: row %s still to review (%s)" % (dc.name, m.where, m.key, m.note))
        try:
            classes.append((dc, mc, rd.sheet_rows(dc, mc)))
        except rd.RelationError as e:
            errors.append(str(e))
    known = set(dc.name for dc in dump)
    for name, mc in mapping.items():
        if name not in known:
            errors.append("%s (%s): mapped but not a class of the catalogue" % (name, mc.where))
    if len(classes) > MAX_CLASSES:
        errors.append("%d classes; the class table holds %d" % (len(classes), MAX_CLASSES))
    if errors:
        raise rd.RelationError("\n".join(errors))
    return classes


def write(classes, out_path):
    import xlwt

    book = xlwt.Workbook(encoding="utf-8")
    head = xlwt.easyxf("font: bold on")
    table = book.add_sheet("Classes")
    index = book.add_sheet("Index")
    for col, text in enumerate(("Class", "Object type")):
        table.write(0, col, text, head)
    for col, text in enumerate(("Class", "Object type", "Sheet")):
        index.write(0, col, text, head)
    taken = set(RESERVED_SHEETS)
    for i, (dc, mc, rows) in enumerate(classes):
        sheet = sheet_name_for(dc.name, taken)
        table.write(i + 1, 0, dc.name)
        table.write(i + 1, 1, mc.idf_type)
        index.write(i + 1, 0, dc.name)
        index.write(i + 1, 1, mc.idf_type)
        index.write(i + 1, 2, sheet)
        ws = book.add_sheet(sheet)
        for col, text in enumerate(("Property", "Field", "Expand", "Object type", "Delete if empty",
                                    "Constant", "Written when")):
            ws.write(0, col, text, head)
        ws.write(1, 0, dc.name)
        ws.write(1, 1, mc.idf_type)
        for k, r in enumerate(rows):
            ws.write(k + 2, 0, r.key)
            if r.field:
                ws.write(k + 2, 1, r.field)
            if r.expand:
                ws.write(k + 2, 2, r.expand)
            if r.unit_type:
                ws.write(k + 2, 3, r.unit_type)
            if r.delete:
                ws.write(k + 2, 4, "1")
            if r.constant is not None:
                ws.write(k + 2, 5, r.constant)
            if r.when:
                ws.write(k + 2, 6, r.when)
    folder = os.path.dirname(os.path.abspath(out_path))
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".relation-", suffix=".xls", dir=folder)
    os.close(fd)
    try:
        book.save(tmp)
        umask = os.umask(0)
        os.umask(umask)
        os.chmod(tmp, 0o666 & ~umask)
        os.replace(tmp, out_path)
    except BaseException:
        os.unlink(tmp)
        raise


def main(argv):
    if len(argv) != 4:
        print(__doc__)
        return 2
    try:
        classes = build(argv[1], argv[2])
    except (rd.RelationError, OSError, ValueError) as e:
        print("make_relation_workbook: %s" % e, file=sys.stderr)
        return 1
    write(classes, argv[3])
    rows = sum(len(r) for _, _, r in classes)
    print("%s: %d classes, %d rows" % (argv[3], len(classes), rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
