// Zone equipment connection: the zone node (ZoneHVAC:EquipmentConnections),
// its data and its node class. Its zone list is unpublished and kept in
// TDeviceData::ZoneNames.
#include "editor/model/families.h"
#include "editor/model/node_families.h"

namespace plenarium {

void RegisterZoneEquipment(ClassCatalog& c) {
    c.Add({.name = "DControlledZoneEquipConfiguration",
           .base = "TDeviceData",
           .kind = DataKind::Device,
           .nameProp = "ZoneGroupName",
           .props = {{"ZoneGroupName"},
                     {"ZoneEquipmentListName"},
                     {"ZoneAirInletNodes"},
                     {"ZoneAirExhaustNodes"},
                     {"ZoneAirNodeName"},
                     {"ZoneReturnAirNodeName"}}});
}

// Supply-air inlets one grid unit right of the body at rows 1 to 3, all
// writing ZoneAirInletNodes; the return-air outlet one unit left at row 2.
// The house symbol is drawn the same way whatever the orientation.
void RegisterZoneEquipmentNodes(NodeClassCatalog& c) {
    using enum PortKind;
    c.Add({.name = "TControlledZoneEquipConfiguration",
           .namePrefix = "ZoneGroup",
           .toolbarButton = "TBZone",
           .width = 4_G,
           .height = 4_G,
           .ports = {{Inlet, 5_G, 1_G, "ZoneAirInletNodes", mdAir},
                     {Inlet, 5_G, 2_G, "ZoneAirInletNodes", mdAir},
                     {Inlet, 5_G, 3_G, "ZoneAirInletNodes", mdAir},
                     {Outlet, -1_G, 2_G, "ZoneReturnAirNodeName", mdAir}},
           .portColors = {kAirColor, kAirColor, kAirColor},
           .shape = "zone_house",
           .bodyColor = RGB(255, 255, 128),
           .appliesNewNodeLR = true});
}

}  // namespace plenarium
