#!/usr/bin/env python3
"""Writes what the engine's data dictionary says of every mapped property.

usage: make_engine_fields.py <map dir> <data dictionary> <bounds .inc> <names .inc>

Bounds: for each property whose engine field is numeric, one initializer
line: class, property, lower bound and kind, upper bound and kind ('-' none,
'i' inclusive, 'x' exclusive), from the data dictionary's "\\minimum",
"\\minimum>", "\\maximum" and "\\maximum<". The property forms tighten their
field checks with it, so that a form refuses what the engine refuses, and a
number field follows no rename of a name of equal text.

Names: for each other property whose engine field is a key, a node name, a
reference to objects of named lists, or an object's own name, one line:
class, property and the kind of name it holds (a document list's group name,
"Components", "Nodes" or "" for none of ours). Renames and deletes of one
kind of name leave the fields of other kinds alone.

A property without an engine field of its own that a constant writes as it
stands ("{prop}") has the constant's field: its bounds, and its kind of name
when that field takes a key.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import relation_data  # noqa: E402


def read_fields(path):
    """{object type (lower case): {field name (lower case): what it says}}."""
    objects = {}
    for key, obj in relation_data.read_idd(path).items():
        fields = objects[key] = {}
        for i, name in enumerate(obj.fields):
            if name:
                fields[name.lower()] = dict(obj.bounds[i], numeric=obj.numeric[i],
                                            type=obj.types[i], lists=obj.lists[i],
                                            reference=obj.references[i])
    return objects


# The document lists whose objects the engine's object lists name; a list
# not here names the drawing's components, one in OTHERS names nothing the
# editor renames.
LIST_GROUPS = {
    "ScheduleNames": "Schedules",
    "ScheduleTypeLimitsNames": "ScheduleTypes",
    "AirPrimaryLoops": "Loops",
    "PlantLoops": "Loops",
    "BranchLists": "BranchLists",
    "Branches": "Branches",
    "ConnectorLists": "ConnectorLists",
    "ControllerLists": "ControllerLists",
    "SystemAvailabilityManagerLists": "SystemAvailabilityManagerLists",
    "PlantOperationSchemes": "Schemes",
    "CondenserOperationSchemes": "Schemes",
    "PlantAndCondenserEquipmentLists": "EquipmentLists",
    "AirLoopOAEquipmentLists": "EquipmentLists",
    "ZoneEquipmentLists": "EquipmentLists",
    "ControllerStandAloneEnergyRecoveryVentilator": "Controllers",
    "ZoneControlThermostaticNames": "ZoneControls",
    "RadGroupAndSurfNames": "SurfaceGroups",
}
OTHERS = {
    "ZoneNames", "ZoneAndZoneListNames", "AllShadingAndHTSurfNames", "AllHeatTranSurfNames",
    "ConstructionNames", "MaterialName", "FluidNames", "PeopleNames", "VentilationNames",
    "OSCMNames", "DesignSpecificationOutdoorAirNames",
}


def name_kinds(field):
    """The kinds of name an engine field holds; None where it does not say."""
    if field["numeric"] or field["type"] in ("real", "integer", "choice"):
        return [""]
    if field["type"] == "node":
        return ["Nodes"]
    if field["lists"]:
        kinds = []
        for name in field["lists"]:
            if name in OTHERS:
                kind = ""
            elif name in LIST_GROUPS:
                kind = LIST_GROUPS[name]
            elif name.endswith("Curves") or name == "AllCurves":
                kind = "Curves"
            else:
                kind = "Components"
            if kind not in kinds:
                kinds.append(kind)
        return kinds
    if field["reference"]:  # an object's own name: of a unit's sub-component
        return ["Components"]
    return None


def number(v):
    text = repr(float(v))
    return text if ("." in text or "e" in text) else text + ".0"


def main(map_dir, idd_path, out_path, names_path):
    mapping = relation_data.read_mapping(map_dir)
    bounds = read_fields(idd_path)
    lines = []
    names = []
    for name in sorted(mapping):
        mc = mapping[name]
        # A property without a field of its own that a constant writes as it
        # stands ("{prop}") has that constant's field.
        written_as = relation_data.constant_fields(mc)
        object_type = mc.idf_type
        for row in mc.rows:
            if row.kind != "prop":
                continue
            if row.start:
                object_type = row.start
            field_type, field = object_type, row.field
            written = not field and row.key in written_as
            if written:
                field_type, field = written_as[row.key]
            b = bounds.get(field_type.lower(), {}).get(field.lower())
            if not b:
                continue
            kinds = None if b["numeric"] else name_kinds(b)  # numbers: the bounds
            # Written by a constant only as long as it holds no keyword of an
            # older layout: a key or a number, or else its kind stays unsaid.
            if written and kinds not in (None, [""]):
                kinds = None
            if kinds is not None:
                names.extend('{"%s", "%s", "%s"},' % (name, row.key, k) for k in kinds)
            if not b["numeric"]:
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
    for path, body in ((out_path, lines), (names_path, names)):
        relation_data.write_generated(path, "make_engine_fields.py", body)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
