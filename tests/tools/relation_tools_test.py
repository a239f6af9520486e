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
column\tKey
column\tMember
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
rows\t2
cell\tKey\tMember {n} Type\t-
cell\tMember\tMember {n} Name\tx1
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
        cells = rows["TList"][1:]
        self.assertEqual([(r.key, r.field) for r in cells],
                         [("Key1", "Member 1 Type"), ("Member1", "Member 1 Name"),
                          ("Key2", "Member 2 Type"), ("Member2", "Member 2 Name")])
        mix = rows["TMix"]
        self.assertEqual([r.key for r in mix],
                         ["Connector_Name", "Outlet_Node_Name"] + ["Inlet_Node_Name"] * 3)
        self.assertEqual(mix[-1].field, "Inlet 3 Node Name")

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
