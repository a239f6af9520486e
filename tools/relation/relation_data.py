"""Readers shared by the relation workbook tools.

- the class catalogue dump written by dump_catalogue (see its header);
- the committed mapping files (*.map in tools/relation/map, format in
  tools/relation/README.md);
- the simulation engine's data dictionary (object types and field names).

Everything here is plain Python 3 without third-party modules.
"""

import os
import re


class RelationError(Exception):
    pass


# --- class catalogue dump ----------------------------------------------------


class DumpClass:
    def __init__(self, name, kind, data):
        self.name = name
        self.kind = kind  # node, connector, system
        self.data = data
        self.props = []  # (name, default)
        self.subs = []  # (name property, object type)
        self.columns = []  # table columns
        self.fields = []  # connectors: fixed Field names
        self.repeat = None  # connectors: (Field name, count)

    @property
    def prop_names(self):
        return [p for p, _ in self.props]


def records(path):
    """The TAB-separated records of a generated listing, comment lines
    ("#") and empty ones left out: (where, cells) each."""
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if line and not line.startswith("#"):
                yield "%s:%d" % (path, number), line.split("\t")


def read_dump(path):
    classes = []
    cur = None
    for where, cells in records(path):
        tag = cells[0]
        if tag == "class":
            if cur is not None:
                raise RelationError(where + ": class inside class")
            cur = DumpClass(cells[1], cells[2], cells[3] if len(cells) > 3 else "")
        elif cur is None:
            raise RelationError(where + ": record outside a class")
        elif tag == "prop":
            cur.props.append((cells[1], cells[2] if len(cells) > 2 else ""))
        elif tag == "sub":
            cur.subs.append((cells[1], cells[2] if len(cells) > 2 else ""))
        elif tag == "column":
            cur.columns.append(cells[1] if len(cells) > 1 else "")
        elif tag == "field":
            cur.fields.append(cells[1])
        elif tag == "repeat":
            cur.repeat = (cells[1], int(cells[2]))
        elif tag == "end":
            classes.append(cur)
            cur = None
        else:
            raise RelationError(where + ": unknown record " + tag)
    if cur is not None:
        raise RelationError(path + ": last class has no end")
    return classes


# --- mapping files -------------------------------------------------------------


class MapRow:
    """One line of a class block: a property, a table column ("cell"), a
    connector Field ("each" for the repeated one), a constant ("const": an
    engine field no property fills that the class always writes with one
    value; `key` holds the value) or a field of a derived object ("value":
    `key` holds its text, which may name properties in braces)."""

    def __init__(self, kind, key, field, flags, note, where):
        self.kind = kind  # prop, cell, each, const, value
        self.key = key
        self.field = field  # engine field name; "{n}" in repeated rows
        self.expand = ""
        self.start = ""
        self.delete = False
        self.note = note
        self.when = ""  # a constant: when it is written (column 7)
        self.where = where
        for token in flags.split():
            if token == "-":
                continue
            if re.fullmatch(r"x[1-4]", token):
                self.expand = token[1:]
            elif token.startswith("start="):
                self.start = token[len("start="):]
            elif token == "del":
                self.delete = True
            else:
                raise RelationError(where + ": unknown flag " + token)
        if self.start and self.delete:
            raise RelationError(where + ": a row that starts an object cannot be delete-if-empty")
        if not field and not note:
            raise RelationError(where + ": a row without engine field needs a reason")
        if kind in ("const", "value") and (not field or not key or self.start or self.delete):
            raise RelationError(where + ": a constant needs a field and a value, and neither "
                                "starts an object nor is delete-if-empty")

    def flags_text(self):
        tokens = []
        if self.expand:
            tokens.append("x" + self.expand)
        if self.start:
            tokens.append("start=" + self.start)
        if self.delete:
            tokens.append("del")
        return " ".join(tokens) if tokens else "-"


class Derived:
    """An object the class writes beside its own from some of its values
    ("derive" and the "value" lines after it): its type, its name, the
    field of the class's object that names it, the expand rule of both,
    when it is written, and its further fields. A derived object whose
    reference field holds "{n}" is written once per table row."""

    def __init__(self, idf_type, name, ref, flags, when, where):
        probe = MapRow("prop", "-", "-", flags, "", where)  # its flags
        if probe.start or probe.delete:
            raise RelationError(where + ": a derived object takes an expand rule only")
        if not idf_type or not name or not ref:
            raise RelationError(where + ": derive needs an object type, a name and the field "
                                "that names it")
        self.idf_type = idf_type
        self.name = name
        self.ref = ref
        self.expand = probe.expand
        self.when = when
        self.where = where
        self.values = []  # MapRow of kind "value"

    @property
    def per_row(self):
        return "{n}" in self.ref


class MapClass:
    def __init__(self, name, idf_type, where):
        self.name = name
        self.idf_type = idf_type
        self.where = where
        self.rows = []
        self.derived = []
        self.table_rows = 0  # table classes: rows of cells in the workbook

    def rows_of(self, kind):
        return [r for r in self.rows if r.kind == kind]


def read_map_file(path, into):
    cur = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip("\r")
            where = "%s:%d" % (os.path.basename(path), number)
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cells = line.split("\t")
            tag = cells[0]
            if tag == "class":
                if len(cells) < 3 or not cells[2]:
                    raise RelationError(where + ": class line needs a name and an object type")
                if cells[1] in into:
                    raise RelationError(where + ": class %s mapped twice" % cells[1])
                cur = MapClass(cells[1], cells[2], where)
                into[cur.name] = cur
                continue
            if cur is None:
                raise RelationError(where + ": row before the first class line")
            if tag == "rows":
                cur.table_rows = int(cells[1])
                continue
            if tag == "derive":  # derive <TAB> type <TAB> name <TAB> field <TAB> flags [<TAB> when]
                cells += [""] * (6 - len(cells))
                cur.derived.append(Derived(cells[1], cells[2], cells[3], cells[4] or "-",
                                           cells[5].strip(), where))
                continue
            if cur.derived and tag != "value":
                raise RelationError(where + ": only value lines follow a derived object")
            kind = "prop"
            if tag in ("cell", "each", "const", "value"):
                kind = tag
                cells = cells[1:]
            cells += [""] * (4 - len(cells))
            key, field, flags, note = cells[0], cells[1], cells[2], "\t".join(cells[3:]).strip()
            when = ""
            if kind in ("const", "value"):  # const <TAB> field <TAB> value <TAB> flags [<TAB> when]
                key, field = field, key
                if kind == "const":
                    when, note = note, ""
            row = MapRow(kind, key, field, flags, note, where)
            row.when = when
            if kind == "value":
                if not cur.derived:
                    raise RelationError(where + ": a value line belongs to a derived object")
                cur.derived[-1].values.append(row)
            else:
                cur.rows.append(row)
    return into


def read_mapping(map_dir):
    classes = {}
    files = sorted(f for f in os.listdir(map_dir) if f.endswith(".map"))
    if not files:
        raise RelationError("no mapping files in " + map_dir)
    for name in files:
        read_map_file(os.path.join(map_dir, name), classes)
    return classes


def constant_fields(mc):
    """The engine field, and its object type, of each property without a
    field of its own that a constant of class mapping `mc` writes as it
    stands ("{prop}")."""
    written_as = {}
    object_type = mc.idf_type
    for row in mc.rows:
        if row.start:
            object_type = row.start
        taken = PLACEHOLDER.fullmatch(row.key) if row.kind == "const" else None
        if taken:
            written_as.setdefault(taken.group(1), (object_type, row.field))
    return written_as


# --- workbook rows ---------------------------------------------------------------


class SheetRow:
    def __init__(self, key, field, expand, unit_type, delete, constant=None, when=""):
        self.key = key  # column 1 ("" for a constant)
        self.field = field  # column 2
        self.expand = expand  # column 3
        self.unit_type = unit_type  # column 4
        self.delete = delete  # column 5
        self.constant = constant  # column 6: the value of a constant row
        self.when = when  # column 7: when a constant row is written


def _expand(pattern, n):
    return pattern.replace("{n}", str(n))


def _row(key, m, n=None):
    field = m.field if n is None else _expand(m.field, n)
    if m.kind == "const":
        return SheetRow("", field, m.expand, "", False, m.key, m.when)
    return SheetRow(key, field, m.expand, m.start, m.delete)


def _fixed_rows(mc):
    """The property (or fixed connector Field) rows with the constants among
    them, in mapping order."""
    return [_row(m.key, m) for m in mc.rows if m.kind in ("prop", "const")]


PLACEHOLDER = re.compile(r"\{([^{}]*)\}")


def placeholders(text):
    return PLACEHOLDER.findall(text)


class _Texts:
    """The texts of a class's derived objects as the workbook holds them:
    every placeholder names a row of the class sheet (a property, or a table
    column of the object's own row with the row number appended)."""

    def __init__(self, dc, mc, fail):
        self.props = set(dc.prop_names)
        self.columns = set(dc.columns)
        self.fail = fail
        self.mc = mc

    def text(self, text, d, n):
        def one(m):
            name = m.group(1)
            if n is not None and name in self.columns:
                return "{%s%d}" % (name, n)
            if name in self.props:
                return "{%s}" % name
            where = "a table column of its row" if d.per_row else "a property"
            self.fail("%s: {%s} in %r is not %s" % (d.where, name, text, where))

        if "{" in PLACEHOLDER.sub("", text) or "}" in PLACEHOLDER.sub("", text):
            self.fail("%s: unbalanced braces in %r" % (d.where, text))
        return PLACEHOLDER.sub(one, text)

    def when(self, d, n):
        """An explicit condition ("<text>" or "<text>=<value>"), else the
        placeholders of its values: written when one of them holds a value."""
        if d.when:
            test, eq, value = d.when.partition("=")
            if not placeholders(test):
                self.fail("%s: the condition %r names no property" % (d.where, d.when))
            return self.text(test, d, n) + eq + value
        names = [p for v in d.values for p in placeholders(v.key)]
        return self.text("".join("{%s}" % p for p in names), d, n)

    def ref_row(self, d, n=None):
        field = d.ref if n is None else _expand(d.ref, n)
        return SheetRow("", field, d.expand, "", False, self.text(d.name, d, n), self.when(d, n))

    def block(self, d, n=None):
        when = self.when(d, n)
        rows = [SheetRow("", "Name", d.expand, d.idf_type, False, self.text(d.name, d, n), when)]
        for v in d.values:
            rows.append(SheetRow("", v.field, v.expand, "", False, self.text(v.key, d, n), when))
        return rows


def sheet_rows(dc, mc):
    """The class sheet's rows for dump class dc under mapping mc; raises
    RelationError when the mapping does not follow the catalogue."""

    def fail(what):
        raise RelationError("%s (%s): %s" % (dc.name, mc.where, what))

    def same_keys(kind, expected):
        got = [r.key for r in mc.rows_of(kind)]
        if got != expected:
            for i, (a, b) in enumerate(zip(got, expected)):
                if a != b:
                    fail("%s row %d is %r, the catalogue has %r" % (kind, i + 1, a, b))
            fail("%d %s rows, the catalogue has %d" % (len(got), kind, len(expected)))

    rows = []
    if dc.kind == "connector":
        if mc.derived:
            fail("a connector writes no derived object")
        same_keys("prop", dc.fields)
        same_keys("each", [dc.repeat[0]])
        rows.extend(_fixed_rows(mc))
        each = mc.rows_of("each")[0]
        for n in range(1, dc.repeat[1] + 1):
            rows.append(_row(each.key, each, n))
    else:
        same_keys("prop", dc.prop_names)
        same_keys("cell", dc.columns)
        for m in mc.rows_of("const"):
            for name in placeholders(m.key) + placeholders(m.when):
                if name not in dc.prop_names:
                    fail("%s: {%s} in a constant is not a property" % (m.where, name))
        rows.extend(_fixed_rows(mc))
        cells = mc.rows_of("cell")
        if cells and mc.table_rows < 1:
            fail("a table class needs a 'rows' line")
        if not cells and mc.table_rows:
            fail("'rows' without table columns")
        texts = _Texts(dc, mc, fail)
        whole = [d for d in mc.derived if not d.per_row]
        per_row = [d for d in mc.derived if d.per_row]
        if per_row and not cells:
            fail("%s: a derived object per table row needs a table" % per_row[0].where)
        # The fields naming derived objects stand after the Fields they are
        # made from: the object's own after its properties (a compound
        # unit's before its first component's), a row's after the row's
        # cells.
        first_component = next((i for i, r in enumerate(rows) if i and r.unit_type), len(rows))
        rows[first_component:first_component] = [texts.ref_row(d) for d in whole]
        for n in range(1, mc.table_rows + 1):
            for m in cells:
                rows.append(_row(m.key + str(n), m, n))
            rows.extend(texts.ref_row(d, n) for d in per_row)
        # The derived objects themselves follow every Field of the object.
        for d in whole:
            rows.extend(texts.block(d))
        for n in range(1, mc.table_rows + 1):
            for d in per_row:
                rows.extend(texts.block(d, n))
    if rows and rows[0].constant is not None:
        fail("the first row is the object's name, not a constant")
    if rows and rows[0].unit_type == mc.idf_type:
        fail("the first row repeats the class's own object type")
    if rows and rows[0].delete:
        fail("the first row starts the object and cannot be delete-if-empty")
    return rows


# --- data dictionary ----------------------------------------------------------------


class IddObject:
    def __init__(self, name):
        self.name = name
        self.fields = []  # field names in order ("" when the dictionary gives none)
        self.numeric = []  # per field: an N field
        self.bounds = []  # per field: {"minimum": v, "minimum>": v, ...} as given
        self.types = []  # per field: its "\\type" in lower case ("" when none given)
        self.lists = []  # per field: the "\\object-list" names it takes names from
        self.references = []  # per field: it names its own object for other fields
        self.sizing = []  # per field: "autosize", "autocalculate" or "" (which it takes)
        self.defaults = []  # per field: its "\\default", None when it has none
        self.required = []  # per field: "\\required-field"
        self.extensible = 0


def read_idd(path):
    """Object types (key: lower case) with their field names in order."""
    objects = {}
    cur = None
    fields_re = re.compile(r"^\s*((?:[AN]\d+\s*[,;]\s*)+)")
    with open(path, encoding="latin-1") as f:
        for raw in f:
            line = raw.split("!", 1)[0].rstrip("\r\n")
            stripped = line.strip()
            if not stripped:
                continue
            if not line[0].isspace() and not stripped.startswith("\\"):
                name = stripped.rstrip(",;").strip()
                cur = IddObject(name)
                objects[name.lower()] = cur
                continue
            if cur is None:
                continue
            m = fields_re.match(line)
            if m:
                kinds = re.findall(r"[AN]\d+", m.group(1))
                fm = re.search(r"\\field\s+(.*)$", line[m.end(1):], re.I)
                cur.fields.extend([""] * len(kinds))
                cur.numeric.extend(k[0] == "N" for k in kinds)
                cur.bounds.extend({} for _ in kinds)
                cur.types.extend("" for _ in kinds)
                cur.lists.extend([] for _ in kinds)
                cur.references.extend(False for _ in kinds)
                cur.sizing.extend("" for _ in kinds)
                cur.defaults.extend(None for _ in kinds)
                cur.required.extend(False for _ in kinds)
                if fm:
                    cur.fields[-1] = fm.group(1).strip()
                continue
            bm = re.match(r"^\s*\\(minimum>|minimum|maximum<|maximum)\s+(\S+)", line)
            if bm and cur.bounds:
                try:
                    cur.bounds[-1][bm.group(1)] = float(bm.group(2))
                except ValueError:
                    pass
                continue
            am = re.match(r"^\s*\\(type|object-list|reference)\s+(\S+)", line)
            if am and cur.types:
                if am.group(1) == "type":
                    cur.types[-1] = am.group(2).lower()
                elif am.group(1) == "object-list":
                    cur.lists[-1].append(am.group(2))
                else:
                    cur.references[-1] = True
                continue
            sm = re.match(r"^\s*\\(autosizable|autocalculatable|required-field)\s*$", line)
            if sm and cur.fields:
                if sm.group(1) == "required-field":
                    cur.required[-1] = True
                elif not cur.sizing[-1]:
                    cur.sizing[-1] = "autosize" if sm.group(1) == "autosizable" else "autocalculate"
                continue
            dm = re.match(r"^\s*\\default\s+(.*?)\s*$", line)
            if dm and cur.fields:
                cur.defaults[-1] = dm.group(1)
                continue
            fm = re.match(r"^\s*\\field\s+(.*)$", line, re.I)
            if fm and cur.fields and not cur.fields[-1]:
                cur.fields[-1] = fm.group(1).strip()
                continue
            em = re.match(r"^\s*\\extensible:(\d+)", line)
            if em:
                cur.extensible = int(em.group(1))
    return objects


def write_generated(path, script, lines):
    """Writes `lines` to `path` under the note that `script` wrote them."""
    text = ("// Written by tools/relation/%s from the relation maps\n"
            "// and the engine's data dictionary; do not edit.\n" % script
            + "\n".join(lines) + "\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
