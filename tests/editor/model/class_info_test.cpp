#include "editor/model/class_info.h"

#include <gtest/gtest.h>

#include "editor/model/data_objects.h"

using namespace plenarium;

namespace {

// A compound data class with a pair and a triple of shared values.
ClassSpec CompoundSpec() {
    return {
        .name = "DTestUnit",
        .base = "TDeviceData",
        .nameProp = "UnitName",
        .props = {{"UnitName"},
                  {"FanName"},
                  {"SupplyFanName"},
                  {"AirInletNode"},
                  {"MixedAirNode"},
                  {"FanInletNode", "Inlet"},
                  {"CoilOutletNode"},
                  {"CoilName"}},
        .shared = {{"FanName", "SupplyFanName"}, {"AirInletNode", "MixedAirNode", "FanInletNode"}},
        .subNameProps = {"FanName", "CoilName"},
        .subIdfTypes = {"Fan:ConstantVolume", "Coil:Heating:Water"}};
}

}  // namespace

TEST(ClassInfo, PropertiesByNameIgnoringCase) {
    ClassCatalog catalog;
    const ClassInfo& info = catalog.Add(CompoundSpec());
    TDeviceData d(info);

    EXPECT_EQ(PropCount(d), 8);  // both names of each shared value count
    ASSERT_EQ(PropList(d).size(), 8u);
    EXPECT_EQ(PropList(d)[2].name, "SupplyFanName");

    d.SetProp("coilname", "C1");
    EXPECT_EQ(d.GetProp("COILNAME"), "C1");
    EXPECT_EQ(d.PropAt(7), "C1");
    EXPECT_TRUE(d.HasProp("unitNAME"));
    EXPECT_EQ(d.FindProp("NoSuchProp"), nullptr);
    EXPECT_EQ(&catalog.Find("dtestunit")->props, &info.props);
    EXPECT_EQ(catalog.Find("DTestUnitX"), nullptr);

    try {
        d.GetProp("NoSuchProp");
        FAIL();
    } catch (const PropertyNotFound& e) {
        EXPECT_STREQ(e.what(), "Property NoSuchProp does not exist");
    }
    EXPECT_THROW(d.SetProp("", "x"), PropertyNotFound);
}

TEST(ClassInfo, SharedValuesAreOneStoredText) {
    ClassCatalog catalog;
    TDeviceData d(catalog.Add(CompoundSpec()));

    // One default for the whole triple, whichever name declared it.
    EXPECT_EQ(d.GetProp("AirInletNode"), "Inlet");
    EXPECT_EQ(d.GetProp("MixedAirNode"), "Inlet");

    d.SetProp("supplyfanname", "U1_Fan");
    EXPECT_EQ(d.GetProp("FanName"), "U1_Fan");
    d.SetProp("MixedAirNode", "N2");
    EXPECT_EQ(d.GetProp("AirInletNode"), "N2");
    EXPECT_EQ(d.GetProp("FanInletNode"), "N2");
    EXPECT_EQ(d.GetProp("CoilOutletNode"), "");  // neighbours untouched
    EXPECT_EQ(d.Info().slotCount, 5);

    d.SetName("U1");
    EXPECT_EQ(d.Name(), "U1");
    EXPECT_EQ(d.GetProp("UnitName"), "U1");
}

TEST(ClassInfo, InconsistentDescriptorsAreRefused) {
    const std::vector<ClassSpec> bad = {
        {.name = "D1", .base = "TDeviceData", .props = {{"A"}, {"a"}}},
        {.name = "D2", .base = "TDeviceData", .nameProp = "Name", .props = {{"A"}}},
        {.name = "D3", .base = "TDeviceData", .props = {{"A"}, {"B"}}, .shared = {{"A", "C"}}},
        {.name = "D4",
         .base = "TDeviceData",
         .props = {{"A", "1"}, {"B", "2"}},
         .shared = {{"A", "B"}}},
        {.name = "D5",
         .base = "TDeviceData",
         .props = {{"A"}, {"B"}, {"C"}},
         .shared = {{"A", "B"}, {"B", "C"}}},
        {.name = "D6", .base = "TDeviceData", .props = {{"A"}}, .subNameProps = {"A"}},
        {.name = "D7",
         .base = "TDeviceData",
         .props = {{"A"}},
         .subNameProps = {"B"},
         .subIdfTypes = {"Fan:OnOff"}},
    };
    for (const ClassSpec& spec : bad) {
        ClassCatalog catalog;
        EXPECT_THROW(catalog.Add(spec), std::logic_error) << spec.name;
    }

    ClassCatalog catalog;
    catalog.Add({.name = "DSame", .base = "TDeviceData"});
    EXPECT_THROW(catalog.Add({.name = "dsame", .base = "TDeviceData"}), std::logic_error);
}

TEST(SystemData, TableCells) {
    ClassCatalog catalog;
    const ClassInfo& info = catalog.Add({.name = "TTestList",
                                         .base = "TSystemData",
                                         .kind = DataKind::System,
                                         .props = {{"Name"}},
                                         .columns = {"Type", "Name"}});
    TSystemData s(info);
    EXPECT_TRUE(s.HasTable());
    EXPECT_EQ(s.RowCount(), 0);
    s.Cells = {"a", "b", "c", "d", "e"};  // a partial last row does not count
    EXPECT_EQ(s.RowCount(), 2);
    EXPECT_EQ(s.Cell(1, 0), "c");
    EXPECT_EQ(s.Cell(2, 0), "");
    EXPECT_EQ(s.Cell(0, 2), "");
    EXPECT_EQ(s.Cell(-1, 0), "");
    EXPECT_EQ(s.Name(), "");  // no name property
}
