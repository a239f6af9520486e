// List objects, loops and branches: the non-drawn objects that tie the drawn
// components into systems. Classes whose object ends in a repeated group keep
// it as their table.
#include "editor/model/families.h"

namespace plenarium {

namespace {
// The kind passed by every registration in this file, local to it through the unnamed namespace.
constexpr DataKind S = DataKind::System;
}

// Registers each system class with the list its objects belong to, the property that holds its
// name and the prefix of its default name. Classes that share a list also share its name space, so
// list and namePrefix have to be chosen together. Single values go into props and repeated ones
// into columns; the connector list and the three loops have no columns. The property named by
// nameProp is always listed in props too, as its first entry.
void RegisterListsLoopsBranches(ClassCatalog& c) {
    // The table has a single column, so a list of three nodes is three rows of one cell.
    c.Add({.name = "TNodeList",
           .base = "TSystemData",
           .kind = S,
           .list = "NodeLists",
           .nameProp = "NodeListName",
           .namePrefix = "NodeList",
           .props = {{"NodeListName"}},
           .columns = {"Node_Id"}});
    // Holds branch names only; the components of a branch are in the table of TBranch. The loops
    // refer to such a list by name, the plant and condenser loops once for each of their two sides
    // and the air loop once.
    c.Add({.name = "TBranchList",
           .base = "TSystemData",
           .kind = S,
           .list = "BranchLists",
           .nameProp = "BranchListName",
           .namePrefix = "BranchList",
           .props = {{"BranchListName"}},
           .columns = {"BranchName"}});
    // A new connector list's default name is unique among the connector
    // lists, its own list, not among the equipment lists: made unique there,
    // every new one would be "ConnectorList1", and the engine stops on two
    // connector lists of one name.
    c.Add({.name = "TConnectorList",
           .base = "TSystemData",
           .kind = S,
           .list = "ConnectorLists",
           .nameProp = "ConnectorListName",
           .namePrefix = "ConnectorList",
           .props = {{"ConnectorListName"},
                     {"TypeOfConnector1", "Connector:Splitter"},
                     {"NameOfConnector1"},
                     {"TypeOfConnector2", "Connector:Mixer"},
                     {"NameOfConnector2"}}});

    // Equipment lists (base TEquipmentList): one name space, four prefixes.
    c.Add({.name = "TPlantEquipmentList",
           .base = "TEquipmentList",
           .kind = S,
           .list = "EquipmentLists",
           .nameProp = "EquipListName",
           .namePrefix = "P_EquipList",
           .props = {{"EquipListName"}},
           .columns = {"Key_PlantEquip", "EquipName"}});
    // Shares EquipmentLists with the plant class, so a condenser list cannot take a name that a
    // plant list already has. The key column has its own name, Key_CondenserEquip, while EquipName
    // is the same in both tables.
    c.Add({.name = "TCondenserEquipmentList",
           .base = "TEquipmentList",
           .kind = S,
           .list = "EquipmentLists",
           .nameProp = "EquipListName",
           .namePrefix = "C_EquipList",
           .props = {{"EquipListName"}},
           .columns = {"Key_CondenserEquip", "EquipName"}});
    // The name property changes here from EquipListName to Name, although the objects sit in the
    // same list. Code that walks EquipmentLists has to ask the class for its nameProp instead of
    // assuming one property.
    c.Add({.name = "TAirLoopEquipmentList",
           .base = "TEquipmentList",
           .kind = S,
           .list = "EquipmentLists",
           .nameProp = "Name",
           .namePrefix = "Air_EquipList",
           .props = {{"Name"}},
           .columns = {"Key_SystemComponent", "ComponentName"}});
    // Four columns instead of two: each row ranks its equipment separately for cooling and for
    // heating, so one unit can come first in one and second in the other. The type is in
    // ZoneEquipmentType and the name in TypeName.
    c.Add({.name = "TZoneEquipmentList",
           .base = "TEquipmentList",
           .kind = S,
           .list = "EquipmentLists",
           .nameProp = "Name",
           .namePrefix = "Zone_EquipList",
           .props = {{"Name"}},
           .columns = {"ZoneEquipmentType", "TypeName", "CoolingPriority", "HeatingPriority"}});

    // Each row pairs a controller type with a controller name. The air loop refers to the list
    // through its ControllerListName property.
    c.Add({.name = "TControllerList",
           .base = "TSystemData",
           .kind = S,
           .list = "ControllerLists",
           .nameProp = "Name",
           .namePrefix = "ControllerList",
           .props = {{"Name"}},
           .columns = {"ControllerType", "ControllerName"}});

    // Operation scheme lists (base TSchemeList, which gives the table).
    c.Add({.name = "TPlantOperationSchemes",
           .base = "TSchemeList",
           .kind = S,
           .list = "Schemes",
           .nameProp = "PlantOperationSchemeName",
           .namePrefix = "PO_Schemes",
           .props = {{"PlantOperationSchemeName"}},
           .columns = {"Key_ControlScheme", "SchemeName", "SchemeSchedule"}});
    // Has the same list and the same three columns as the plant schemes and differs in its name
    // property and prefix. The condenser loop refers to it through
    // CondenserOperationSchemeListName, the plant loop to its own through
    // PlantOperationSchemeListName.
    c.Add({.name = "TCondenserOperationSchemes",
           .base = "TSchemeList",
           .kind = S,
           .list = "Schemes",
           .nameProp = "CondenserOperationSchemeName",
           .namePrefix = "CO_Schemes",
           .props = {{"CondenserOperationSchemeName"}},
           .columns = {"Key_ControlScheme", "SchemeName", "SchemeSchedule"}});

    // The plant loop refers to this list through SystemAvailabilityManagerList, the air loop
    // through SystemAvailabilityManagerListName, and the condenser loop has no such property. A
    // rename has to cover both spellings.
    c.Add({.name = "TSystemAvailabilityManagerList",
           .base = "TSystemData",
           .kind = S,
           .list = "SystemAvailabilityManagerLists",
           .nameProp = "Name",
           .namePrefix = "SAM_List",
           .props = {{"Name"}},
           .columns = {"AvailabilityManagerType", "AvailabilityManagerName"}});

    // The column names contain spaces, unlike those of the classes above, and have to be written
    // that way wherever a cell is looked up by column name.
    c.Add({.name = "TAirLoopHVAC_SupplyPath",
           .base = "TSystemData",
           .kind = S,
           .list = "AirPaths",
           .nameProp = "Name",
           .namePrefix = "SupplyPath",
           .props = {{"Name"}, {"SupplyAirPathInletNodeName"}},
           .columns = {"Component Object Type", "Component Name"}});
    // Shares AirPaths and the column names with the supply path. The node property is the opposite
    // end: a supply path is given by its inlet node, a return path by its outlet node.
    c.Add({.name = "TAirLoopHVAC_ReturnPath",
           .base = "TSystemData",
           .kind = S,
           .list = "AirPaths",
           .nameProp = "Name",
           .namePrefix = "ReturnPath",
           .props = {{"Name"}, {"ReturnAirPathOutletNodeName"}},
           .columns = {"Component Object Type", "Component Name"}});

    // Loops (base TLoop, which publishes LoopName).
    c.Add({.name = "TPlantLoop",
           .base = "TLoop",
           .kind = S,
           .list = "Loops",
           .nameProp = "LoopName",
           .namePrefix = "PlantLoop",
           .props = {{"LoopName"},
                     {"FluidType", "Water"},
                     {"PlantOperationSchemeListName"},
                     {"LoopTempSetpointNodeName"},
                     {"MaximumLoopTemp"},
                     {"MinimumLoopTemp"},
                     {"MaximumLoopVolumetricFlowRate"},
                     {"MinimumLoopVolumetricFlowRate", "0"},
                     {"VolumeOfThePlantLoop", "autocalculate"},
                     {"PlantSideInletNodeName"},
                     {"PlantSideOutletNodeName"},
                     {"PlantSideBranchListName"},
                     {"PlantSideConnectorListName"},
                     {"DemandSideInletNodeName"},
                     {"DemandSideOutletNodeName"},
                     {"DemandSideBranchListName"},
                     {"DemandSideConnectorListName"},
                     {"LoadDistributionScheme", "SEQUENTIAL"},
                     {"SystemAvailabilityManagerList"},
                     {"PlantLoopDemandCalculationScheme", "SingleSetPoint"},
                     {"CommonPipeSimulation", "NONE"},
                     {"PressureSimulationType", "None"}}});
    // Close to the plant loop, but its property names cannot be derived from it by one rule. The
    // supply side is called CondenserSide, the demand nodes keep the plant loop's names, and the
    // demand branch and connector lists gain the prefix CondenserDemandSide. The load distribution
    // default Sequential equals the plant loop's SEQUENTIAL only when letter case is ignored.
    c.Add({.name = "TCondenserLoop",
           .base = "TLoop",
           .kind = S,
           .list = "Loops",
           .nameProp = "LoopName",
           .namePrefix = "CondenserLoop",
           .props = {{"LoopName"},
                     {"FluidType", "Water"},
                     {"CondenserOperationSchemeListName"},
                     {"CondenserLoopTemperatureSetpointNodeOrReference"},
                     {"MaximumLoopTemperature"},
                     {"MinimumLoopTemperature"},
                     {"MaximumLoopVolumetricFlowRate"},
                     {"MinimumLoopVolumetricFlowRate", "0"},
                     {"VolumeOfTheCondenserLoop", "autocalculate"},
                     {"CondenserSideInletNodeName"},
                     {"CondenserSideOutletNodeName"},
                     {"CondenserSideBranchListName"},
                     {"CondenserSideConnectorListName"},
                     {"DemandSideInletNodeName"},
                     {"DemandSideOutletNodeName"},
                     {"CondenserDemandSideBranchListName"},
                     {"CondenserDemandSideConnectorListName"},
                     {"LoadDistributionScheme", "Sequential"},
                     {"PressureSimulationType", "None"}}});
    // Has one branch list and one connector list where the other loops have two of each, and no
    // fluid type. The design flow starts as the word autosize, so code that reads this property
    // must expect text as well as a number. The loop volumes above start as autocalculate in the
    // same way.
    c.Add({.name = "TAirPrimaryLoop",
           .base = "TLoop",
           .kind = S,
           .list = "Loops",
           .nameProp = "LoopName",
           .namePrefix = "APLoop",
           .props = {{"LoopName"},
                     {"ControllerListName"},
                     {"SystemAvailabilityManagerListName"},
                     {"PrimaryAirDesignVolumetricFlowRate", "autosize"},
                     {"AirLoopBranchListName"},
                     {"AirLoopConnectorListName"},
                     {"ReturnairAirloopInletNode"},
                     {"ZoneEquipGroupOutLetNode"},
                     {"SupplyAirPathZoneEquipGroupInletNode"},
                     {"AirLoopOutletNodes"}}});

    // Name, flow rate and pressure curve are held once for the branch, and each component adds a
    // row of five cells: three components make 15 cells. A row carries both the inlet and the
    // outlet node of its component.
    c.Add({.name = "TBranch",
           .base = "TSystemData",
           .kind = S,
           .list = "Branches",
           .nameProp = "BranchName",
           .namePrefix = "Branch",
           .props = {{"BranchName"}, {"MaximumBranchFlowRate"}, {"PressureDropCurveName"}},
           .columns = {"ComType", "ComName", "InletNode", "OutletNode", "ControlType"}});
}

}  // namespace plenarium
