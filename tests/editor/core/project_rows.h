#pragma once
// Drawn nodes for the project-file tests. A class whose node row the model
// has is created through it; the others get a stand-in row here (connectors
// laid out by count, the ground heat exchanger and a pump with a water inlet
// and outlet, a portless row for any other component class), with the real
// data descriptor.
#include <memory>
#include <string>
#include <string_view>

#include "editor/core/document.h"
#include "editor/core/linking.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "tests/editor/core/node_rows.h"

namespace plenarium::testing {

inline const NodeClassCatalog& StandInRows() {
    static const NodeClassCatalog rows = [] {
        using enum PortKind;
        NodeClassCatalog c;
        auto mixer = [&](std::string_view name, std::string_view base, uint8_t medium) {
            c.Add({.name = name,
                   .base = base,
                   .appliesNewNodeLR = true,
                   .naming = PortNaming::Mixer,
                   .multiSide = MultiSide::Inlets,
                   .multiMedium = medium,
                   .layout = &MixerLayout});
        };
        auto splitter = [&](std::string_view name, std::string_view base, uint8_t medium) {
            c.Add({.name = name,
                   .base = base,
                   .appliesNewNodeLR = true,
                   .naming = PortNaming::Splitter,
                   .multiSide = MultiSide::Outlets,
                   .multiMedium = medium,
                   .layout = &SplitterLayout});
        };
        mixer("TMixer", "TConnector", mdAnyWater);
        mixer("TZoneMixer", "TMixer", mdAir);
        mixer("TZoneReturnPlenum", "TConnector", mdAir);
        splitter("TMySplitter", "TConnector", mdAnyWater);
        splitter("TZoneSplitter", "TMySplitter", mdAir);
        splitter("TZoneSupplyPlenum", "TConnector", mdAir);
        c.Add({.name = "TGroundHeatExchanger_Vertical",
               .width = 4_G,
               .height = 2_G,
               .ports = {{Inlet, -1_G, 1_G, "GHEInletNode", mdAnyWater},
                         {Outlet, 5_G, 1_G, "GHEOutletNode", mdAnyWater}}});
        c.Add({.name = "TPump_ConstantSpeed",
               .width = 2_G,
               .height = 2_G,
               .ports = {{Inlet, -1_G, 1_G, "InletNode", mdAnyWater},
                         {Outlet, 3_G, 1_G, "OutletNode", mdAnyWater}}});
        // Zone equipment with an outdoor-air inlet and a supply-air outlet.
        c.Add({.name = "TZoneHVAC_EnergyRecoveryVentilator",
               .width = 2_G,
               .height = 2_G,
               .ports = {{Inlet, -1_G, 1_G, "Supplyairinletnodename", mdAir},
                         {Outlet, 3_G, 1_G, "Supplyairoutletnodename", mdAir}}});
        c.Add({.name = "TSingleDuct_VAV_NoReheat",
               .base = "TAirDistributionEquipment",
               .width = 2_G,
               .height = 2_G,
               .ports = {{Inlet, -1_G, 1_G, "UnitAirInletNode", mdAir},
                         {Outlet, 3_G, 1_G, "UnitAirOutletNode", mdAir}}});
        // Every other component class without a row: a plain box.
        for (const RegisteredClass* cls : Registry().Classes())
            if (cls->kind == RegKind::Node && !c.Find(cls->name))
                c.Add({.name = cls->name, .width = 2_G, .height = 2_G});
        return c;
    }();
    return rows;
}

// Creates a node as the project reader does (the real row when the model has
// one, else the stand-in); usable as the reader's NodeMaker.
inline TGraphNode* MakeNode(TGraphDocument& doc, std::string_view cls, uint8_t mode,
                            const NewNodeValues& values, bool preferStandIn = false) {
    if (FindNodeClassInfo(cls) && !(preferStandIn && StandInRows().Find(cls)))
        return CreateNode(doc, cls, mode, values);
    const RegisteredClass& reg = FindClass(cls);
    std::unique_ptr<TDeviceData> data;
    if (const ClassInfo* desc = reg.Descriptor()) data = std::make_unique<TDeviceData>(*desc);
    return CreateNode(doc, *StandInRows().Find(reg.name), std::move(data), mode, values);
}

// A node placed and idle; connectors turned (LR 0) with the given counts.
// preferStandIn: the stand-in row even when the model has one (fixed port
// positions for golden files).
inline TGraphNode* Place(TGraphDocument& doc, std::string_view cls, int left, int top,
                         int inNum = 2, int outNum = 2, bool preferStandIn = false) {
    const int lr = IsConnectorClass(cls) ? 0 : 1;
    TGraphNode* n = MakeNode(doc, cls, osLoading, {left, top, lr, inNum, outNum}, preferStandIn);
    n->SetLR(lr);
    n->SetBounds(left, top, n->Width, n->Height);
    n->SetState(osIdle);
    return n;
}

// A two-point link from an outlet to an inlet; AttachLinksToPorts joins it.
inline TGraphLink* Join(TGraphDocument& doc, TGraphNode* from, int outlet, TGraphNode* to,
                        int inlet, std::string_view cls = "TGraphLink") {
    const TNode& a = from->Outlets.at(outlet);
    const TNode& b = to->Inlets.at(inlet);
    TGraphLink* l = CreateLink(doc, cls, osLoading, {{a.X, a.Y}, {b.X, b.Y}});
    l->SetState(osIdle);
    return l;
}

inline TSystemData* AddObject(TGraphDocument& doc, std::string_view cls, std::string name,
                              std::vector<std::string> cells = {}) {
    std::unique_ptr<TSystemData> obj = CreateSystemData(cls, nullptr);
    obj->SetName(std::move(name));
    obj->Cells = std::move(cells);
    Group g = *GroupOfClass(FindClass(cls).name);
    return doc.List(g).Add(std::move(obj));
}

}  // namespace plenarium::testing
