#!/usr/bin/env python3
"""Writes where a user types each engine field the editor writes.

usage: make_form_fields.py <map dir> <form labels .tsv> <out .tsv>

The form labels come from dump_form_labels (format in its header): each
registered class's form, its pages and its fields' labels. Joined with the
relation maps, which give each property's engine object type and field,
they make one line per property a form shows, fields separated by TAB:

  object type, engine field, class, own, form caption (English, Chinese),
  page caption (English, Chinese; empty for a form of one page), label
  (English, Chinese)

"own" is 1 where the object is the class's own, 0 where it is one of a
compound unit's components. A property without an engine field of its own
that a constant writes as it stands ("{prop}") has the constant's field.
An empty English text stands for the Chinese one (a legacy form). Lines
starting with "#" are comments. IDF File and the input checker read the
file from the program folder to name a field as its form shows it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import relation_data  # noqa: E402


class Form:
    def __init__(self, caption):
        self.caption = caption
        self.pages = []
        self.fields = {}  # property, lower case -> (English, Chinese, page index)


def read_labels(path):
    forms = {}
    cur = None
    for where, cells in relation_data.records(path):
        cells += ["", "", "", ""]
        if cells[0] == "form":
            cur = forms[cells[1]] = Form((cells[2], cells[3]))
        elif cur is None:
            raise relation_data.RelationError(where + ": record outside a form")
        elif cells[0] == "page":
            cur.pages.append((cells[1], cells[2]))
        elif cells[0] == "field":
            cur.fields.setdefault(cells[1].lower(), (cells[2], cells[3], int(cells[4] or 0)))
        elif cells[0] == "end":
            cur = None
        else:
            raise relation_data.RelationError(where + ": unknown record " + cells[0])
    return forms


def main(map_dir, labels_path, out_path):
    mapping = relation_data.read_mapping(map_dir)
    forms = read_labels(labels_path)
    lines = []
    for name in sorted(mapping):
        mc = mapping[name]
        form = forms.get(name)
        if form is None:
            continue
        written_as = relation_data.constant_fields(mc)
        object_type, own = mc.idf_type, True
        for row in mc.rows:
            if row.start:
                object_type, own = row.start, False
            if row.kind != "prop":
                continue
            field_type, field = object_type, row.field
            if not field and row.key in written_as:
                field_type, field = written_as[row.key]
            label = form.fields.get(row.key.lower())
            if not field or label is None:
                continue
            page = form.pages[label[2]] if len(form.pages) > 1 and label[2] < len(form.pages) \
                else ("", "")
            lines.append("\t".join([field_type, field, name, "1" if own else "0",
                                    form.caption[0], form.caption[1], page[0], page[1],
                                    label[0], label[1]]))
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("# Written by tools/relation/make_form_fields.py from the relation maps and the\n"
                "# property forms; do not edit.\n" + "\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
