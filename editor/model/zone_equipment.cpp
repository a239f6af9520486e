// Zone equipment connection: the data of the zone node
// (ZoneHVAC:EquipmentConnections). Its zone list is unpublished and kept in
// TDeviceData::ZoneNames.
#include "editor/model/families.h"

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

}  // namespace plenarium
