#!/usr/bin/python3
"""The relation workbook generator: it follows the class catalogue row by
row and refuses a mapping that does not.

    relation_tools_test.py <tools/relation folder>
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1))
import make_relation_workbook as gen  # noqa: E402
import relation_data as rd  # noqa: E402

CATALOGUE = """# test catalogue
class\tTUnit\tnode\tDUnit
prop\tUnitName\t
prop\tSpeed1Flow\t
prop\tFanName\t
prop\tFanInletNode\t
sub\tFanName\t
end
class\tTList\tsystem\tTList
prop\tListName\t
prop\tMethod\t
column\tKey
column\tMember
column\tRate
end
class\tTMix\tconnector\t
field\tConnector_Name
field\tOutlet_Node_Name
repeat\tInlet_Node_Name\t3
end
"""

MAPPING = """class\tTUnit\tUnit:Type
UnitName\tName\tx1
const\tMixer Object Type\tOutdoorAir:Mixer\t-
Speed1Flow\tSpeed 1 Flow Rate\t-
FanName\tName\tx1 start=Fan:Type
FanInletNode\t\tdel\tno field in the fan object
class\tTList\tList:Type
ListName\tName\t-
Method\t\tdel\tin each member's rate object
rows\t2
cell\tKey\tMember {n} Type\t-
cell\tMember\tMember {n} Name\tx1
cell\tRate\t\tdel\tin the member's rate object
derive\tRate:Type\t{ListName} rate {Member}\tMember {n} Rate Name\t-\t{Rate}
value\tMethod\t{Method}
value\tRate\t{Rate}
class\tTMix\tMix:Type
Connector_Name\tName\t-
Outlet_Node_Name\tOutlet Node Name\t-
each\tInlet_Node_Name\tInlet {n} Node Name\t-
"""


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.catalogue = os.path.join(self.dir.name, "catalogue.tsv")
        self.maps = os.path.join(self.dir.name, "map")
        os.mkdir(self.maps)
        self.write_catalogue(CATALOGUE)
        self.write_mapping(MAPPING)

    def tearDown(self):
        self.dir.cleanup()

    def write_catalogue(self, text):
        with open(self.catalogue, "w") as f:
            f.write(text)

    def write_mapping(self, text):
        with open(os.path.join(self.maps, "test.map"), "w") as f:
            f.write(text)

    def build(self):
        return {dc.name: rows for dc, _, rows in gen.build(self.catalogue, self.maps)}

    def refusal(self):
        with self.assertRaises(rd.RelationError) as caught:
            gen.build(self.catalogue, self.maps)
        return str(caught.exception)

    def test_rows_follow_the_catalogue(self):
        rows = self.build()
        unit = rows["TUnit"]
        self.assertEqual([r.key for r in unit],
                         ["UnitName", "", "Speed1Flow", "FanName", "FanInletNode"])
        self.assertEqual([r.unit_type for r in unit], ["", "", "", "Fan:Type", ""])
        self.assertEqual([r.expand for r in unit], ["1", "", "", "1", ""])
        self.assertTrue(unit[4].delete)
        # A constant row stands where the mapping puts it, with its value.
        self.assertEqual((unit[1].field, unit[1].constant), ("Mixer Object Type", "OutdoorAir:Mixer"))
        self.assertEqual([r.constant for r in unit if r is not unit[1]], [None] * 4)
        cells = [r for r in rows["TList"][2:] if r.key]
        self.assertEqual([(r.key, r.field) for r in cells],
                         [("Key1", "Member 1 Type"), ("Member1", "Member 1 Name"), ("Rate1", ""),
                          ("Key2", "Member 2 Type"), ("Member2", "Member 2 Name"), ("Rate2", "")])
        mix = rows["TMix"]
        self.assertEqual([r.key for r in mix],
                         ["Connector_Name", "Outlet_Node_Name"] + ["Inlet_Node_Name"] * 3)
        self.assertEqual(mix[-1].field, "Inlet 3 Node Name")

    def test_derived_objects_follow_their_rows(self):
        unit_map = MAPPING.replace(
            "FanInletNode\t\tdel\tno field in the fan object\n",
            "FanInletNode\t\tdel\tno field in the fan object\n"
            "derive\tNode:Type\t{UnitName} Inlet\tInlet Node Name\tx1\t{FanInletNode}=OUTSIDE\n"
            "derive\tSpec:Type\tSpec {UnitName}\tSpec Name\t-\n"
            "value\tFlow\t{Speed1Flow}\n"
            "value\tMethod\tFlow/Zone\n")
        self.write_mapping(unit_map)
        unit = self.build()["TUnit"]
        # The fields naming them stand in the unit's own object, after its
        # properties and before its fan's; the objects follow every row,
        # each opened by its name.
        self.assertEqual([r.key for r in unit[:5]],
                         ["UnitName", "", "Speed1Flow", "", ""])
        self.assertEqual([r.key for r in unit[5:7]], ["FanName", "FanInletNode"])
        rows = [(r.key, r.field, r.expand, r.unit_type, r.constant, r.when)
                for r in unit[3:5] + unit[7:]]
        self.assertEqual(rows, [
            ("", "Inlet Node Name", "1", "", "{UnitName} Inlet", "{FanInletNode}=OUTSIDE"),
            ("", "Spec Name", "", "", "Spec {UnitName}", "{Speed1Flow}"),
            ("", "Name", "1", "Node:Type", "{UnitName} Inlet", "{FanInletNode}=OUTSIDE"),
            ("", "Name", "", "Spec:Type", "Spec {UnitName}", "{Speed1Flow}"),
            ("", "Flow", "", "", "{Speed1Flow}", "{Speed1Flow}"),
            ("", "Method", "", "", "Flow/Zone", "{Speed1Flow}")])
        # One per table row: its own row's cells, the object's properties.
        table = self.build()["TList"]
        refs = [(r.field, r.constant, r.when) for r in table if r.constant and not r.unit_type]
        self.assertEqual([r.key for r in table[:4]], ["ListName", "Method", "Key1", "Member1"])
        self.assertEqual(table[5].field, "Member 1 Rate Name")
        self.assertEqual(refs[0], ("Member 1 Rate Name", "{ListName} rate {Member1}", "{Rate1}"))
        self.assertEqual(refs[1][0], "Member 2 Rate Name")
        blocks = [(r.field, r.unit_type, r.constant) for r in table[-6:]]
        self.assertEqual(blocks, [
            ("Name", "Rate:Type", "{ListName} rate {Member1}"), ("Method", "", "{Method}"),
            ("Rate", "", "{Rate1}"),
            ("Name", "Rate:Type", "{ListName} rate {Member2}"), ("Method", "", "{Method}"),
            ("Rate", "", "{Rate2}")])

    def test_a_constant_may_take_a_property_and_a_condition(self):
        self.write_mapping(MAPPING.replace(
            "const\tMixer Object Type\tOutdoorAir:Mixer\t-",
            "const\tMixer Object Type\t{UnitName} Mixer\t-\t{Speed1Flow}!=a|b"))
        row = self.build()["TUnit"][1]
        self.assertEqual((row.field, row.constant, row.when),
                         ("Mixer Object Type", "{UnitName} Mixer", "{Speed1Flow}!=a|b"))
        # Braces name properties only.
        self.write_mapping(MAPPING.replace(
            "const\tMixer Object Type\tOutdoorAir:Mixer\t-",
            "const\tMixer Object Type\tX\t-\t{NoSuch}=a"))
        self.assertIn("NoSuch", self.refusal())

    def test_derived_objects_name_only_rows_of_their_class(self):
        def unit(derive):
            return MAPPING.replace("FanInletNode\t\tdel\tno field in the fan object\n",
                                   "FanInletNode\t\tdel\tno field in the fan object\n" + derive)

        bad = [
            # a placeholder that names nothing, a column outside a per-row object
            unit("derive\tX:Type\t{NoSuch}\tX Name\t-\n"),
            unit("derive\tX:Type\t{Key}\tX Name\t-\n"),
            MAPPING.replace("{ListName} rate {Member}", "{ListName} rate {Gone}"),
            MAPPING.replace("value\tRate\t{Rate}\n", "value\tRate\t{Rate\n"),
            # a value line without its object, a property after one
            MAPPING.replace("derive\tRate:Type", "#"),
            MAPPING.replace("value\tRate\t{Rate}\n", "value\tRate\t{Rate}\nListName\tName\t-\n"),
            # a per-row object without a table, on a connector, with a start
            unit("derive\tX:Type\t{UnitName}\tX {n} Name\t-\n"),
            MAPPING + "derive\tX:Type\t{Connector_Name}\tX Name\t-\n",
            MAPPING.replace("Member {n} Rate Name\t-", "Member {n} Rate Name\tdel"),
        ]
        for text in bad:
            with self.subTest(text=text[-60:]):
                self.write_mapping(text)
                with self.assertRaises(rd.RelationError):
                    self.build()

    def test_a_descriptor_change_stops_the_build(self):
        self.write_catalogue(CATALOGUE.replace("prop\tFanInletNode\t\n",
                                               "prop\tFanInletNode\t\nprop\tFanOutletNode\t\n"))
        self.assertIn("TUnit", self.refusal())
        self.write_catalogue(CATALOGUE.replace("Speed1Flow", "Speed1Rate"))
        self.assertIn("Speed1Rate", self.refusal())
        self.write_catalogue(CATALOGUE + "class\tTNew\tsystem\tTNew\nprop\tName\t\nend\n")
        self.assertIn("TNew: no mapping", self.refusal())

    def test_a_mapping_of_no_class_or_still_to_review_stops_the_build(self):
        self.write_mapping(MAPPING + "class\tTGone\tGone:Type\nName\tName\t-\n")
        self.assertIn("TGone", self.refusal())
        self.write_mapping(MAPPING.replace("Speed 1 Flow Rate\t-", "Speed 1 Flow Rate\t-\tCHECK sim=0.5"))
        self.assertIn("still to review", self.refusal())

    def test_rows_that_would_break_the_converter_are_refused(self):
        with self.assertRaises(rd.RelationError):
            self.write_mapping(MAPPING.replace("x1 start=Fan:Type", "start=Fan:Type del"))
            self.build()
        self.write_mapping(MAPPING.replace("UnitName\tName\tx1", "UnitName\tName\tdel"))
        self.assertIn("first row", self.refusal())
        with self.assertRaises(rd.RelationError):
            self.write_mapping(MAPPING.replace("no field in the fan object", ""))
            self.build()
        # A constant has a value and never opens or leaves out an object.
        for bad in ("const\tMixer Object Type\t\t-", "const\tMixer Object Type\tX\tdel"):
            with self.assertRaises(rd.RelationError):
                self.write_mapping(MAPPING.replace("const\tMixer Object Type\tOutdoorAir:Mixer\t-", bad))
                self.build()

    def test_sheet_names_fit_excel_and_stay_unique(self):
        taken = {"classes", "index"}
        long_name = "T" + "Very" * 10
        names = [gen.sheet_name_for(n, taken)
                 for n in (long_name, long_name.upper(), "TShort", "TA:B")]
        self.assertTrue(all(len(n) <= 31 for n in names))
        self.assertEqual(len({n.lower() for n in names}), 4)
        self.assertEqual(names[2], "TShort")
        self.assertEqual(names[3], "TA_B")


if __name__ == "__main__":
    unittest.main()
