#!/usr/bin/python3
"""Proposes and checks the engine field names of the relation mapping.

    propose_mapping.py fill  <dump> <idd> <map dir>
        Fills every class block of the mapping files that has no rows yet:
        each property (table column, connector Field) gets the field of its
        object type whose normalised name matches best, aligned in order
        ("RatedTotalCoolingCapacity" <-> "Gross Rated Total Cooling Capacity").
        A class block is written as
            class <TAB> <class> <TAB> <object type>
            seg <TAB> <property> <TAB> <object type>    (compound units: where
                                                       a sub-object starts)
        and the proposal replaces the seg lines by rows with start=<type>.
        Proposals with a weak match carry the note "CHECK ..." and rows
        without a match "CHECK no counterpart": review and edit them by hand.
        Catalogue classes missing from every mapping file are appended to
        new.map with an object type guessed from the class name.

    propose_mapping.py check <dump> <idd> <map dir>
        Lists rows whose field is not a field of the row's object type, weak
        matches still to review, and the dictionary fields of each object that
        no row names.
"""

import difflib
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import relation_data as rd  # noqa: E402

_SYNONYMS = [
    ("temperature", "temp"),
    ("maximum", "max"),
    ("minimum", "min"),
    ("optimum", "opt"),
    ("availability", "avail"),
    ("available", "avail"),
    ("scheduale", "sched"),
    ("schedule", "sched"),
    ("volumetric", "vol"),
    ("volume", "vol"),
    ("coefficient", "coef"),
    ("coeff", "coef"),
    ("efficiency", "eff"),
    ("number", "num"),
    ("capacity", "cap"),
    ("capaci", "cap"),
    ("difference", "diff"),
    ("outside", "outdoor"),
    ("nodelist", "node"),
    ("name", ""),
]


def canon(text):
    s = re.sub(r"[^a-z0-9]", "", text.lower())
    for a, b in _SYNONYMS:
        s = s.replace(a, b)
    return s


def camel_tokens(prop):
    return re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z0-9]+", prop) or [prop]


def similarity(prop, field):
    f = canon(field)
    if not f:
        return 0.0
    tokens = camel_tokens(prop)
    best = 0.0
    for drop in range(0, min(4, len(tokens))):
        p = canon("".join(tokens[drop:]))
        if not p:
            continue
        r = difflib.SequenceMatcher(None, p, f).ratio() - 0.02 * drop
        best = max(best, r)
    return best


def align(props, fields, start_bonus=True):
    """Index of the proposed field for each property (or -1) and its score:
    a monotone alignment first, then properties left over may take an
    unused field out of order when they match it well."""
    m, n = len(props), len(fields)
    sim = [[similarity(p, f) for f in fields] for p in props]
    if start_bonus and m and n and fields[0].endswith("Name"):
        sim[0][0] = max(sim[0][0], 0.9)
    gain = [[s - 0.45 for s in row] for row in sim]
    best = [[0.0] * (n + 1) for _ in range(m + 1)]
    move = [[0] * (n + 1) for _ in range(m + 1)]
    for i in range(m - 1, -1, -1):
        for j in range(n - 1, -1, -1):
            options = [(best[i + 1][j], 1), (best[i][j + 1], 2)]
            if gain[i][j] > 0:
                options.append((best[i + 1][j + 1] + gain[i][j], 3))
            best[i][j], move[i][j] = max(options)
        best[i][n], move[i][n] = best[i + 1][n], 1
    result = [-1] * m
    i = j = 0
    while i < m and j < n:
        if move[i][j] == 3:
            result[i] = j
            i, j = i + 1, j + 1
        elif move[i][j] == 1:
            i += 1
        else:
            j += 1
    used = set(x for x in result if x >= 0)
    for i in range(m):
        if result[i] >= 0:
            continue
        cands = [(sim[i][j], j) for j in range(n) if j not in used and fields[j]]
        if cands:
            s, j = max(cands)
            if s >= 0.8:
                result[i] = j
                used.add(j)
    scores = [sim[i][result[i]] if result[i] >= 0 else 0.0 for i in range(m)]
    return result, scores


def repeated_patterns(obj):
    """Patterns ("Outlet {n} Node Name") of the first repeated group of an
    object, in order, with the number of n the dictionary names for each;
    and the indexes of the fields before the group."""
    names = obj.fields
    patterns, counts = [], {}
    first = None
    for i, name in enumerate(names):
        if not re.search(r"(?<!\d)1(?!\d)", name):
            continue
        pat = re.sub(r"(?<!\d)1(?!\d)", "{n}", name, count=1)
        if pat.replace("{n}", "2") not in names:
            continue
        if pat in patterns:
            continue
        if first is None:
            first = i
        patterns.append(pat)
    for pat in patterns:
        n = 1
        while pat.replace("{n}", str(n + 1)) in names:
            n += 1
        counts[pat] = n
    fixed = list(range(first if first is not None else len(names)))
    return patterns, counts, fixed


# --- fill ------------------------------------------------------------------------


def _note(score):
    return "" if score >= 0.7 else "CHECK sim=%.2f" % score


def propose_segment(props, idd, obj_type):
    obj = idd.get(obj_type.lower())
    if obj is None:
        return [("", "CHECK unknown object type " + obj_type)] * len(props)
    idx, scores = align(props, obj.fields)
    out = []
    for i, p in enumerate(props):
        if idx[i] < 0:
            out.append(("", "CHECK no counterpart"))
        else:
            out.append((obj.fields[idx[i]], _note(scores[i])))
    return out


def propose_class(dc, idf_type, segs, idd):
    """Lines of a class block (without the class line)."""
    lines = []
    if dc.kind == "connector":
        obj = idd.get(idf_type.lower())
        patterns, counts, fixed = repeated_patterns(obj)
        fixed_names = [obj.fields[i] for i in fixed]
        idx, scores = align(dc.fields, fixed_names)
        for i, f in enumerate(dc.fields):
            field = fixed_names[idx[i]] if idx[i] >= 0 else ""
            note = _note(scores[i]) if field else "CHECK no counterpart"
            lines.append("\t".join([f, field, "-", note]).rstrip("\t"))
        pat = patterns[0] if patterns else ""
        note = "" if pat and counts[pat] >= dc.repeat[1] else "CHECK count"
        lines.append("\t".join(["each", dc.repeat[0], pat, "-", note]).rstrip("\t"))
        return lines

    props = dc.prop_names
    starts = {p.lower(): t for p, t in segs}
    bounds = [0] + [i for i, p in enumerate(props) if p.lower() in starts and i > 0]
    types = [idf_type] + [starts[props[i].lower()] for i in bounds[1:]]
    if props and props[0].lower() in starts:
        types[0] = starts[props[0].lower()]
    proposals = []
    table_obj = None
    for k, b in enumerate(bounds):
        e = bounds[k + 1] if k + 1 < len(bounds) else len(props)
        seg_props = props[b:e]
        obj = idd.get(types[k].lower())
        if dc.columns and k == len(bounds) - 1 and obj is not None:
            patterns, counts, fixed = repeated_patterns(obj)
            table_obj = (obj, patterns, counts)
            fields = [obj.fields[i] for i in fixed]
            idx, scores = align(seg_props, fields)
            for i, p in enumerate(seg_props):
                proposals.append((fields[idx[i]], _note(scores[i])) if idx[i] >= 0
                                 else ("", "CHECK no counterpart"))
        else:
            proposals.extend(propose_segment(seg_props, idd, types[k]))
    for i, p in enumerate(props):
        field, note = proposals[i]
        flags = "-"
        if i in bounds and i > 0:
            flags = "start=" + types[bounds.index(i)]
        elif i == 0 and types[0] != idf_type:
            flags = "start=" + types[0]
        lines.append("\t".join([p, field, flags, note]).rstrip("\t"))
    if dc.columns:
        if table_obj is None:
            lines.append("rows\t1")
            for c in dc.columns:
                lines.append("\t".join(["cell", c, "", "-", "CHECK no table"]))
            return lines
        obj, patterns, counts = table_obj
        idx, scores = align(dc.columns, [p.replace("{n}", "1") for p in patterns], False)
        used = [patterns[j] for j in idx if j >= 0]
        rows = min(counts[p] for p in used) if used else 1
        lines.append("rows\t%d" % rows)
        for i, c in enumerate(dc.columns):
            if idx[i] >= 0:
                lines.append("\t".join(["cell", c, patterns[idx[i]], "-", _note(scores[i])]).rstrip("\t"))
            else:
                lines.append("\t".join(["cell", c, "", "-", "CHECK no counterpart"]))
    return lines


def guess_type(name, idd):
    base = name[1:] if name.startswith("T") else name
    cand = base.replace("_", ":").lower()
    if cand in idd:
        return idd[cand].name
    flat = re.sub(r"[^a-z0-9]", "", base.lower())
    for obj in idd.values():
        if re.sub(r"[^a-z0-9]", "", obj.name.lower()) == flat:
            return obj.name
    return "CHECK:" + base


def fill(dump_path, idd_path, map_dir):
    dump = {c.name: c for c in rd.read_dump(dump_path)}
    idd = rd.read_idd(idd_path)
    seen = set()
    for fname in sorted(f for f in os.listdir(map_dir) if f.endswith(".map")):
        path = os.path.join(map_dir, fname)
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        out, i, changed = [], 0, False
        while i < len(lines):
            line = lines[i]
            cells = line.split("\t")
            if cells[0] != "class":
                out.append(line)
                i += 1
                continue
            name, idf_type = cells[1], cells[2]
            seen.add(name)
            j = i + 1
            segs, has_rows = [], False
            while j < len(lines) and lines[j].split("\t")[0] != "class":
                c = lines[j].split("\t")
                if c[0] == "seg":
                    segs.append((c[1], c[2]))
                elif lines[j].strip() and not lines[j].lstrip().startswith("#"):
                    has_rows = True
                j += 1
            block = lines[i + 1:j]
            out.append(line)
            if has_rows or name not in dump:
                out.extend(block)
            else:
                out.extend(propose_class(dump[name], idf_type, segs, idd))
                out.append("")
                changed = True
            i = j
        if changed:
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(out).rstrip("\n") + "\n")
    missing = [c for c in dump.values() if c.name not in seen]
    if missing:
        path = os.path.join(map_dir, "new.map")
        with open(path, "a", encoding="utf-8") as f:
            for dc in missing:
                t = guess_type(dc.name, idd)
                f.write("class\t%s\t%s\n" % (dc.name, t))
                f.write("\n".join(propose_class(dc, t, [], idd)) + "\n\n")
        print("appended %d classes to %s" % (len(missing), path))


# --- check -----------------------------------------------------------------------


def check(dump_path, idd_path, map_dir):
    dump = rd.read_dump(dump_path)
    mapping = rd.read_mapping(map_dir)
    idd = rd.read_idd(idd_path)
    problems = 0
    for dc in dump:
        mc = mapping.get(dc.name)
        if mc is None:
            print("%s: not mapped" % dc.name)
            problems += 1
            continue
        try:
            rows = rd.sheet_rows(dc, mc)
        except rd.RelationError as e:
            print(e)
            problems += 1
            continue
        # Properties that match another field of their object better than
        # the one they name (swapped pairs such as cooling and heating).
        cur = mc.idf_type
        for m in mc.rows:
            if m.start:
                cur = m.start
            obj = idd.get(cur.lower())
            if m.kind != "prop" or not m.field or obj is None or m.note.startswith("checked"):
                continue
            here = similarity(m.key, m.field)
            best = max((similarity(m.key, f), f) for f in obj.fields if f)
            if best[0] >= 0.85 and best[0] > here + 0.1 and best[1] != m.field:
                print("%s: %s -> %r, better %r" % (dc.name, m.key, m.field, best[1]))
                problems += 1
        cur = mc.idf_type
        named = {}
        for r in rows:
            if r.unit_type:
                cur = r.unit_type
            obj = idd.get(cur.lower())
            if obj is None:
                print("%s: object type %s is not in the dictionary" % (dc.name, cur))
                problems += 1
                break
            if r.field:
                if r.field not in obj.fields:
                    print("%s: %r is not a field of %s" % (dc.name, r.field, obj.name))
                    problems += 1
                named.setdefault(obj.name, set()).add(r.field)
        for m in mc.rows:
            # "Speed2RatedCOP" must not name a field of speed 3.
            nk = re.findall(r"\d+", m.key)
            nf = re.findall(r"\d+", m.field.replace("{n}", ""))
            if m.kind == "prop" and nk and nf and nk != nf and not m.note.startswith("checked"):
                print("%s: %s -> %r  numbers differ" % (dc.name, m.key, m.field))
                problems += 1
            if m.note.startswith("CHECK"):
                print("%s: %s -> %r  %s" % (dc.name, m.key, m.field, m.note))
                problems += 1
        if "-v" in sys.argv:
            for t, names in named.items():
                left = [f for f in idd[t.lower()].fields if f and f not in names
                        and not re.search(r"(?<!\d)([2-9]|\d\d+)(?!\d)", f)]
                if left:
                    print("  %s / %s unnamed: %s" % (dc.name, t, "; ".join(left)))
    extra = sorted(set(mapping) - set(c.name for c in dump))
    for name in extra:
        print("%s: mapped but not in the catalogue" % name)
        problems += 1
    print("%d problems" % problems)
    return 1 if problems else 0


def main(argv):
    if len(argv) < 5 or argv[1] not in ("fill", "check"):
        print(__doc__)
        return 2
    if argv[1] == "fill":
        fill(argv[2], argv[3], argv[4])
        return 0
    return check(argv[2], argv[3], argv[4])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
