/*
 * Supplies two catalogues, each built on first use, and helpers that turn their classes into nodes
 * on a document. RowDataCatalog holds the property sets, TestRows the drawn shape, ports and
 * naming, and NewRow joins them: it finds the row, builds the matching data object if the class
 * has one, and passes both to CreateNode. Rows refer to data by property name, so a name changed
 * in one catalogue must be changed in the other.
 */
#pragma once
// Node-class rows and data classes for the drawn-object tests: a coil with
// air, hot-water, chilled-water and any-water ports, a zone mixer and a
// splitter laid out by count, and a pipe with four directions.
#include <memory>
#include <string>

#include "editor/core/document.h"
#include "editor/core/node_factory.h"

namespace plenarium::testing {

inline const ClassCatalog& RowDataCatalog() {
    static const ClassCatalog catalog = [] {
        ClassCatalog c;
        // The set has no NoSuchProperty, although a coil port in TestRows names it, so the coil
        // also covers a port whose property is absent from its data.
        c.Add({.name = "DTestCoil",
               .base = "TDeviceData",
               .nameProp = "Name",
               .props = {{"Name"},
                         {"AirInletNode"},
                         {"AirOutletNode"},
                         {"HotWaterInletNode"},
                         {"ChilledWaterOutletNode"},
                         {"AnyWaterInletNode"},
                         {"BetweenNode"},
                         {"FanName"}}});
        c.Add({.name = "DTestPipe",
               .base = "TDeviceData",
               .nameProp = "Name",
               .props = {{"Name"}, {"Inlet"}, {"Outlet"}}});
        return c;
    }();
    return catalog;
}

// Mixer kinds: n inlets at (-1, k), the outlet at (3, n div 2), 2G wide,
// (n - 1)G high.
inline PortLayout MixerLayout(int inNum, int, int g) {
    // With inNum 4 and g 10 the box is 20 by 30, the inlets sit at y 0, 10, 20 and 30, and the
    // outlet at (30, 20). Dividing before multiplying keeps the outlet on a multiple of g. inNum
    // must be at least 1, since 0 gives a negative height.
    PortLayout lay{2 * g, (inNum - 1) * g, {}, {}};
    for (int k = 0; k < inNum; ++k) lay.inlets.push_back({-g, k * g});
    lay.outlets.push_back({3 * g, inNum / 2 * g});
    return lay;
}

// Takes the same three ints as MixerLayout so that either function fits a row's layout field; here
// the inlet count is the ignored one.
inline PortLayout SplitterLayout(int, int outNum, int g) {
    PortLayout lay{2 * g, (outNum - 1) * g, {}, {}};
    lay.inlets.push_back({-g, outNum / 2 * g});
    for (int k = 0; k < outNum; ++k) lay.outlets.push_back({3 * g, k * g});
    return lay;
}

inline const NodeClassCatalog& TestRows() {
    static const NodeClassCatalog rows = [] {
        using enum PortKind;
        NodeClassCatalog c;
        // 4G x 3G; air through left to right, hot water in at the bottom,
        // chilled water out at the top, an any-water inlet on the left.
        c.Add({.name = "TTestCoil",
               .namePrefix = "Coil",
               .width = 4_G,
               .height = 3_G,
               .ports = {{Inlet, -1_G, 1_G, "AirInletNode", mdAir},
                         {Inlet, 2_G, 4_G, "HotWaterInletNode", mdHotWater},
                         {Inlet, -1_G, 2_G, "AnyWaterInletNode", mdAnyWater},
                         {Inlet, 1_G, -1_G, "NoSuchProperty", mdAir},
                         {Outlet, 5_G, 1_G, "AirOutletNode", mdAir},
                         {Outlet, 3_G, -1_G, "ChilledWaterOutletNode", mdChilledWater},
                         {Internal, 0_G, 0_G, "BetweenNode"}},
               .subNames = {{"FanName", "_Fan"}}});
        // No width, height or ports are given here: the size and port positions depend on the port
        // count and come from the layout function.
        c.Add({.name = "TZoneMixer",
               .base = "TMixer",
               .namePrefix = "ZoneMixer",
               .penWidth = 3,
               .appliesNewNodeLR = true,
               .naming = PortNaming::Mixer,
               .multiSide = MultiSide::Inlets,
               .multiMedium = mdAir,
               .layout = &MixerLayout});
        c.Add({.name = "TMySplitter",
               .base = "TConnector",
               .namePrefix = "Splitter",
               .penWidth = 2,
               .appliesNewNodeLR = true,
               .naming = PortNaming::Splitter,
               .multiSide = MultiSide::Outlets,
               .multiMedium = mdAnyWater,
               .layout = &SplitterLayout});
        c.Add({.name = "TTestPipe",
               .base = "TPipe",
               .namePrefix = "Pipe",
               .width = 3_G,
               .height = 1_px,
               .ports = {{Inlet, -1_G, 0_G, "Inlet", mdAnyWater},
                         {Outlet, 4_G, 0_G, "Outlet", mdAnyWater}},
               .orientation = Orientation::Pipe});
        return c;
    }();
    return rows;
}

inline TGraphNode* NewRow(TGraphDocument& doc, std::string_view cls, NewNodeValues values,
                          uint8_t mode = osInserting) {
    // The lookup result is dereferenced at once, so cls must be the name of a class in TestRows.
    const NodeClassInfo& info = *TestRows().Find(cls);
    // Stays null for the mixer and splitter, which have no data class in RowDataCatalog.
    std::unique_ptr<TDeviceData> data;
    if (cls == "TTestCoil")
        data = std::make_unique<TDeviceData>(*RowDataCatalog().Find("DTestCoil"));
    else if (cls == "TTestPipe")
        data = std::make_unique<TDeviceData>(*RowDataCatalog().Find("DTestPipe"));
    TGraphNode* node = CreateNode(doc, info, std::move(data), mode, values);
    // A node made in inserting mode is set to idle before it is returned, so tests start from a
    // settled node; with another mode the state is left as CreateNode set it.
    if (mode == osInserting) node->SetState(osIdle);
    return node;
}

inline TGraphNode* NewCoil(TGraphDocument& doc, int left, int top) {
    return NewRow(doc, "TTestCoil", {left, top});
}

}  // namespace plenarium::testing
