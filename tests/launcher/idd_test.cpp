// The data dictionary reader: object types, fields and their attributes.
#include "launcher/idd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using solwick::Idd;
using solwick::IddFieldType;
using Names = std::vector<std::string>;

Names FieldNames(const solwick::IddObject& o) {
    Names out;
    for (const auto& f : o.fields) out.push_back(f.name);
    return out;
}

// A function-local static parses the large file once, at the first call, and hands out the same
// const object afterwards. The path is built from the source directory macro, so the tests do not
// depend on the directory they are started in.
const Idd& Shipped() {
    static const Idd idd =
        Idd::LoadFile(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd");
    return idd;
}

TEST(Dictionary, ShippedDictionaryKnowsTheEngineObjects) {
    const Idd& idd = Shipped();
    EXPECT_EQ(idd.size(), 678u);  // every type line, "Lead Input;" and "Simulation Data;" included
    // Asked for in lower case and found under the dictionary's own spelling: lookup ignores letter
    // case, while the type keeps the text of the file.
    const auto* boiler = idd.Find("boiler:hotwater");
    ASSERT_NE(boiler, nullptr);
    EXPECT_EQ(boiler->type, "Boiler:HotWater");
    EXPECT_EQ(boiler->minFields, 13);
    ASSERT_GE(boiler->fields.size(), 3u);
    EXPECT_EQ(boiler->fields[1].name, "Fuel Type");
    // A few objects write "\\Field" with a capital F.
    const auto* celdek = idd.Find("EvaporativeCooler:Direct:CelDekPad");
    ASSERT_NE(celdek, nullptr);
    ASSERT_EQ(celdek->fields.size(), 9u);
    EXPECT_EQ(celdek->fields[7].name, "Control Type");
    EXPECT_EQ(celdek->fields[8].name, "Water Supply Storage Tank Name");
    const auto* version = idd.Find("Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(FieldNames(*version), Names({"Version Identifier"}));
    ASSERT_NE(idd.Find("Lead Input"), nullptr);
    EXPECT_TRUE(idd.Find("Lead Input")->fields.empty());
    // A comment after the type line; many fields on one line.
    const auto* slab = idd.Find("GroundHeatTransfer:Basement:EquivSlab");
    ASSERT_NE(slab, nullptr);
    EXPECT_EQ(FieldNames(*slab),
              Names({"APRatio: The area to perimeter ratio for this slab", "EquivSizing: Flag"}));
    const auto* dayList = idd.Find("Schedule:Day:List");
    ASSERT_NE(dayList, nullptr);
    // 3 + 1441 makes 1444 fields. Index 4 is "Value 1" and index 5 has an empty name, so a field
    // without a name still counts and holds its place; dropping it would move the later ones to
    // wrong positions.
    ASSERT_EQ(dayList->fields.size(), 3u + 1441u);
    EXPECT_EQ(dayList->fields[4].name, "Value 1");
    EXPECT_EQ(dayList->fields[5].name, "");
}

TEST(Dictionary, FieldsCarryTheirAttributes) {
    const Idd& idd = Shipped();
    const auto* boiler = idd.Find("Boiler:HotWater");
    ASSERT_NE(boiler, nullptr);
    const auto& name = boiler->fields[0];
    EXPECT_TRUE(name.required);
    EXPECT_EQ(name.type, IddFieldType::Alpha);
    const auto& fuel = boiler->fields[1];
    EXPECT_EQ(fuel.type, IddFieldType::Choice);
    EXPECT_TRUE(fuel.required);
    ASSERT_FALSE(fuel.keys.empty());
    EXPECT_EQ(fuel.keys.front(), "Electricity");
    // Blanks around the value and its letter case are ignored, and the key comes back in the
    // dictionary's spelling. A blank inside is not ignored: "Natural Gas" finds nothing although
    // "NaturalGas" is a key.
    ASSERT_NE(fuel.FindKey(" naturalgas "), nullptr);
    EXPECT_EQ(*fuel.FindKey("naturalgas"), "NaturalGas");
    EXPECT_EQ(fuel.FindKey("Natural Gas"), nullptr);
    const auto& capacity = boiler->fields[2];  // Nominal Capacity
    EXPECT_TRUE(capacity.numeric);
    EXPECT_TRUE(capacity.autosizable);
    EXPECT_FALSE(capacity.autocalculatable);
    EXPECT_EQ(capacity.units, "W");
    const auto& efficiency = boiler->fields[3];  // Nominal Thermal Efficiency: > 0, <= 1
    // Both optionals are checked before they are dereferenced below. A bound and its exclusiveness
    // are held apart: minimum 0 with the exclusive flag means above 0, and maximum 1 without it
    // means that 1 itself is allowed.
    ASSERT_TRUE(efficiency.minimum && efficiency.maximum);
    EXPECT_EQ(*efficiency.minimum, 0.0);
    EXPECT_TRUE(efficiency.minimumExclusive);
    EXPECT_EQ(*efficiency.maximum, 1.0);
    EXPECT_FALSE(efficiency.maximumExclusive);
    // The index is signed so that a negative one can mean "not found". It has to be checked before
    // the cast to size_t, which would turn -1 into a huge index.
    const int curveAt = boiler->FieldIndex("Normalized Boiler Efficiency Curve Name");
    ASSERT_GE(curveAt, 0);
    const auto& curve = boiler->fields[static_cast<size_t>(curveAt)];
    EXPECT_EQ(curve.type, IddFieldType::ObjectList);
    EXPECT_FALSE(curve.objectLists.empty());
    const int inletAt = boiler->FieldIndex("Boiler Water Inlet Node Name");
    ASSERT_GE(inletAt, 0);
    EXPECT_EQ(boiler->fields[static_cast<size_t>(inletAt)].type, IddFieldType::Node);
    const int sizingAt = boiler->FieldIndex("Sizing Factor");
    ASSERT_GE(sizingAt, 0);
    EXPECT_EQ(boiler->fields[static_cast<size_t>(sizingAt)].defaultValue, "1.0");

    // Upper-case attribute names, a "\\maximum<" with its blank, a key
    // with a comment after it.
    const auto* zone = idd.Find("Zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->fields[0].references,
              Names({"ZoneNames", "OutFaceEnvNames", "ZoneAndZoneListNames",
                     "AirflowNetworkNodeAndZoneNames"}));
    const auto* fluid = idd.Find("FluidProperties:Superheated");
    ASSERT_NE(fluid, nullptr);
    EXPECT_EQ(fluid->fields[1].keys, Names({"Enthalpy", "Density"}));
    const auto* pump = idd.Find("Pump:VariableSpeed");
    ASSERT_NE(pump, nullptr);
    EXPECT_TRUE(
        pump->fields[static_cast<size_t>(pump->FieldIndex("Rated Power Consumption"))].autosizable);

    EXPECT_TRUE(idd.Find("Building")->uniqueObject);
    EXPECT_TRUE(idd.Find("Building")->requiredObject);
    EXPECT_FALSE(idd.Find("Boiler:HotWater")->uniqueObject);
}

TEST(Dictionary, ExtensibleObjectsRepeatTheirLastGroup) {
    const Idd& idd = Shipped();
    const auto* branch = idd.Find("Branch");
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->extensible, 5);
    EXPECT_EQ(branch->extensibleStart, 3);
    // Taken from the dictionary instead of written as a number, so the sums below hold for whole
    // groups of five after index 3. With 13 listed fields, index 15 lies (15 - 3) / 5 = 2 whole
    // groups on, at offset 2, which is the inlet node of component 3.
    const size_t listed = branch->fields.size();
    // Past the listed components, the fields go on in groups of five.
    EXPECT_EQ(branch->FieldName(listed + 2),
              "Component " + std::to_string((listed - 3) / 5 + 1) + " Inlet Node Name");
    ASSERT_NE(branch->Field(listed + 2), nullptr);
    EXPECT_EQ(branch->Field(listed + 2)->type, IddFieldType::Node);
    // A later group's members are as required as the first group's.
    EXPECT_FALSE(branch->fields[9].required);  // Component 2 Name
    // Index 9 is 6 past the start at 3, and 6 % 5 = 1, so it answers to index 3 + 1 = 4. Index 1
    // lies before the repeating part and answers to itself.
    EXPECT_EQ(branch->FirstGroupIndex(9), 4u);
    EXPECT_TRUE(branch->fields[branch->FirstGroupIndex(9)].required);
    EXPECT_EQ(branch->FirstGroupIndex(1), 1u);
    // A fixed object ends with its listed fields.
    EXPECT_EQ(idd.Find("Boiler:HotWater")->Field(200), nullptr);
    EXPECT_EQ(idd.Find("Boiler:HotWater")->FieldName(200), "");
    // A repeated "\\begin-extensible" marks the first group.
    const auto* reports = idd.Find("Output:Table:SummaryReports");
    EXPECT_EQ(reports->extensibleStart, 0);
    EXPECT_EQ(reports->FieldName(reports->fields.size()),
              "Report " + std::to_string(reports->fields.size() + 1) + " Name");
}

// An empty optional means "not a number". The exponent may be marked by D as in Fortran, so "2d3"
// is 2000. Hexadecimal text, "nan" and "inf", which strtod would accept, are refused, and so are
// the overflowing "1e999" and text with something left over, such as "1,5".
TEST(Dictionary, NumbersAreReadAsTheEngineReadsThem) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1", 1.0},
        {" -2.5 ", -2.5},
        {"+.5", 0.5},
        {"1.", 1.0},
        {"1.0E+05", 1.0e5},
        {"2d3", 2000.0},
        {"3D-1", 0.3},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1,5", std::nullopt},
        {"autosize", std::nullopt},
        {"0x10", std::nullopt},
        {"1e999", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(solwick::ParseIddNumber(c.text), c.value) << c.text;
}

TEST(Dictionary, SmallDictionaryAttributes) {
    const Idd idd = Idd::Parse(
        "Test:Object,\n"
        "  \\extensible:2\n"
        "  \\min-fields 3\n"
        "  A1, \\field Name\n"
        "      \\required-field\n"
        "      \\reference TestNames\n"
        "  N1, \\field Count\n"
        "      \\type integer\n"
        "      \\minimum> 0 ! strictly positive\n"
        "      \\maximum < 10\n"
        "      \\autocalculatable\n"
        "  A2, \\field Mode\n"
        "      \\type Choice\n"
        "      \\Key On\n"
        "      \\key Off Peak\n"
        "      \\default On\n"
        "  A3, \\field Member 1 Name\n"
        "      \\begin-extensible\n"
        "      \\required-field\n"
        "      \\object-list TestNames\n"
        "      \\object-list OtherNames\n"
        "  N2; \\field Member 1 Share\n");
    // The member group starts at index 3 and is two fields long. Index 7 is 4 past the start: 4 /
    // 2 = 2 whole groups on gives member 3, and 4 % 2 = 0 gives the first field of the group,
    // "Member 3 Name". Index 8 has the remainder 1, "Member 3 Share".
    const auto* o = idd.Find("TEST:OBJECT");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->minFields, 3);
    EXPECT_EQ(o->extensible, 2);
    EXPECT_EQ(o->extensibleStart, 3);
    ASSERT_EQ(o->fields.size(), 5u);
    const auto& count = o->fields[1];
    EXPECT_EQ(count.type, IddFieldType::Integer);
    // Comparing the optional itself with a number makes a missing bound fail the test instead of
    // being dereferenced while empty.
    EXPECT_EQ(count.minimum, 0.0);
    EXPECT_TRUE(count.minimumExclusive);
    EXPECT_EQ(count.maximum, 10.0);
    EXPECT_TRUE(count.maximumExclusive);
    EXPECT_TRUE(count.autocalculatable);
    EXPECT_FALSE(count.autosizable);
    EXPECT_EQ(o->fields[2].keys, Names({"On", "Off Peak"}));
    EXPECT_EQ(o->fields[2].defaultValue, "On");
    EXPECT_EQ(o->fields[3].objectLists, Names({"TestNames", "OtherNames"}));
    EXPECT_EQ(o->fields[0].references, Names({"TestNames"}));
    // N2 has no type attribute; its letter N alone makes it a real number.
    EXPECT_EQ(o->fields[4].type, IddFieldType::Real);
    EXPECT_EQ(o->FieldName(7), "Member 3 Name");
    EXPECT_EQ(o->FieldName(8), "Member 3 Share");
    EXPECT_EQ(o->FirstGroupIndex(7), 3u);
}

// Counts and numbers from a damaged dictionary stay within what the object
// lists: no group larger than its fields, no numbering past the largest
// number.
TEST(Dictionary, DamagedCountsStayBounded) {
    const Idd idd = Idd::Parse(
        "Test:Huge,\n"
        "  \\extensible:2000000000\n"
        "  \\min-fields 99999999999999999999\n"
        "  A1, \\field Name\n"
        "  A2; \\field Member 18446744073709551615 Name\n"
        "       \\begin-extensible\n");
    const auto* o = idd.Find("Test:Huge");
    ASSERT_NE(o, nullptr);
    // The group begins at the second of two fields, so one field is left for it and the two
    // thousand million asked for become 1. The minimum count does not fit an int and is read as 0.
    EXPECT_EQ(o->extensible, 1);
    EXPECT_EQ(o->minFields, 0);
    // The number in the name is the largest unsigned 64-bit value. Index 5 would need it plus 4,
    // which would wrap round to a small number, so the name is repeated unchanged. With a group of
    // one field, index 5 answers to index 1.
    EXPECT_EQ(o->FieldName(5), "Member 18446744073709551615 Name");
    EXPECT_EQ(o->FirstGroupIndex(5), 1u);
}

}  // namespace
