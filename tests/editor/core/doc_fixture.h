#pragma once
// Small documents for the core tests: devices with ports and data, compound
// units, connectors and links, built without the canvas.
#include <memory>
#include <string>
#include <vector>

#include "editor/core/document.h"

namespace plenarium::testing {

// Test data classes: a plain device and a compound unit whose sub-component
// names are a fan (shared with SupplyFanName) and a coil.
inline const ClassCatalog& TestCatalog() {
    static const ClassCatalog catalog = [] {
        ClassCatalog c;
        c.Add({.name = "DTestDevice",
               .base = "TDeviceData",
               .nameProp = "DeviceName",
               .props = {{"DeviceName"}, {"InletNode"}, {"OutletNode"}, {"ControlNode"}}});
        c.Add({.name = "DTestUnit",
               .base = "TDeviceData",
               .nameProp = "UnitName",
               .props = {{"UnitName"},
                         {"AirInletNode"},
                         {"AirOutletNode"},
                         {"FanName"},
                         {"SupplyFanName"},
                         {"CoilName"}},
               .shared = {{"FanName", "SupplyFanName"}},
               .subNameProps = {"FanName", "CoilName"},
               .subIdfTypes = {"Fan:ConstantVolume", "Coil:Heating:Water"}});
        return c;
    }();
    return catalog;
}

// A device of node class `cls` named `name`, with one inlet and one outlet
// holding the given node names.
inline TGraphNode* AddDevice(TGraphDocument& doc, const std::string& cls, const std::string& name,
                             const std::string& inletNode = "",
                             const std::string& outletNode = "") {
    auto data = std::make_unique<TDeviceData>(*TestCatalog().Find("DTestDevice"));
    data->SetName(name);
    data->SetProp("InletNode", inletNode);
    data->SetProp("OutletNode", outletNode);
    auto node = std::make_unique<TGraphNode>(&doc, cls, std::move(data));
    node->Text = name;
    node->Inlets.push_back({.PortName = "InletNode", .Medium = mdAir});
    node->Outlets.push_back({.PortName = "OutletNode", .Medium = mdAir});
    return doc.Objects.Add(std::move(node));
}

// A compound unit named `name` with sub-components `<name>_Fan` and `<name>_Coil`.
inline TGraphNode* AddUnit(TGraphDocument& doc, const std::string& name) {
    auto data = std::make_unique<TDeviceData>(*TestCatalog().Find("DTestUnit"));
    data->SetName(name);
    data->SetProp("FanName", name + "_Fan");
    data->SetProp("CoilName", name + "_Coil");
    data->SetProp("AirInletNode", name + "_In");
    data->SetProp("AirOutletNode", name + "_Out");
    auto node = std::make_unique<TGraphNode>(&doc, "TTestUnit", std::move(data));
    node->Text = name;
    node->Inlets.push_back({.PortName = "AirInletNode", .Medium = mdAir});
    node->Outlets.push_back({.PortName = "AirOutletNode", .Medium = mdAir});
    return doc.Objects.Add(std::move(node));
}

// A connector of class `cls` whose ports hold the node names themselves.
inline TGraphNode* AddConnector(TGraphDocument& doc, const std::string& cls,
                                const std::vector<std::string>& inlets,
                                const std::vector<std::string>& outlets) {
    auto node = std::make_unique<TGraphNode>(&doc, cls, nullptr);
    for (const auto& n : inlets) node->Inlets.push_back({.PortName = n, .Medium = mdAir});
    for (const auto& n : outlets) node->Outlets.push_back({.PortName = n, .Medium = mdAir});
    return doc.Objects.Add(std::move(node));
}

inline TGraphLink* AddLink(TGraphDocument& doc, TGraphNode* from, TGraphNode* to) {
    auto link = std::make_unique<TGraphLink>(&doc, "TAirLink");
    link->FromNode = from;
    link->ToNode = to;
    link->Points = {{0, 0}, {16, 0}};
    from->Outlets[0].Link = link.get();
    to->Inlets[0].Link = link.get();
    return doc.Objects.Add(std::move(link));
}

// A non-drawn object of a transcribed class added to its list, with a name.
inline TSystemData* AddSystem(TGraphDocument& doc, Group g, const std::string& cls,
                              const std::string& name) {
    auto obj = CreateSystemData(cls, nullptr);
    obj->SetName(name);
    return doc.List(g).Add(std::move(obj));
}

}  // namespace plenarium::testing
