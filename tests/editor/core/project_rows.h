#pragma once
// Drawn nodes for the project-file tests, created through the model's node
// rows. The connectors also have a stand-in row here, laid out by count with
// fixed port positions, for the golden annotated file.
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
        return c;
    }();
    return rows;
}

// Creates a node as the project reader does; with preferStandIn a connector
// takes its stand-in row. Usable as the reader's NodeMaker.
inline TGraphNode* MakeNode(TGraphDocument& doc, std::string_view cls, uint8_t mode,
                            const NewNodeValues& values, bool preferStandIn = false) {
    if (!(preferStandIn && StandInRows().Find(cls))) return CreateNode(doc, cls, mode, values);
    const RegisteredClass& reg = FindClass(cls);
    std::unique_ptr<TDeviceData> data;
    if (const ClassInfo* desc = reg.Descriptor()) data = std::make_unique<TDeviceData>(*desc);
    return CreateNode(doc, *StandInRows().Find(reg.name), std::move(data), mode, values);
}

// A node placed and idle; connectors turned (LR 0) with the given counts.
// preferStandIn: a connector's stand-in row (fixed port positions for golden
// files).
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
