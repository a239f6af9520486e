// Branch, member-list and loop forms.
#include "editor/forms/forms.h"
#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;

FieldCheck NoPage(FieldCheck c) {
    c.variant = CheckVariant::NoPage;
    return c;
}
FieldCheck NoPageText(bool required = false) { return NoPage(Text(required)); }
FieldCheck NoPageFloat(bool required = false) {
    FieldCheck c = NoPage(Float());
    c.required = required;
    return c;
}
FieldCheck NoPageMin(float min, bool required = false) {
    FieldCheck c = NoPage(FloatMin(min));
    c.required = required;
    return c;
}

FieldSpec Name(std::string prop, std::string en, std::string cn, std::string list) {
    return {.prop = std::move(prop),
            .labelEn = std::move(en),
            .labelCn = std::move(cn),
            .check = NameCheck(std::move(list))};
}

FieldSpec Combo(std::string prop, std::string en, std::string cn, FieldCheck check,
                std::vector<std::string> choices = {}, ListSource list = {}) {
    return {.prop = std::move(prop),
            .labelEn = std::move(en),
            .labelCn = std::move(cn),
            .control = C::Combo,
            .check = std::move(check),
            .choices = std::move(choices),
            .list = std::move(list)};
}

// A sorted node-name combo whose list drops down on a key.
FieldSpec NodeCombo(std::string prop, std::string en, std::string cn, FieldCheck check,
                    ListSource::Kind picker = ListSource::Nodes, bool dropOnKey = true) {
    FieldSpec f =
        Combo(std::move(prop), std::move(en), std::move(cn), std::move(check), {}, Picker(picker));
    f.sorted = true;
    if (dropOnKey) f.key = KeyMode::DropOnKey;
    return f;
}

FieldSpec Simple(FieldSpec f) {
    f.control = C::SimpleCombo;
    return f;
}

// A loop form's temperatures in "C", flow rates in "m3/s", volume in "m3",
// and the red star beside each required field.
FormDescription LoopLayout(FormDescription d, std::initializer_list<std::string_view> temperatures,
                           std::initializer_list<std::string_view> flows,
                           std::initializer_list<std::string_view> volumes) {
    for (auto [props, unit] : {std::pair{temperatures, "C"}, {flows, "m3/s"}, {volumes, "m3"}})
        Patch(d, props, [unit](FieldSpec& f) { f.unit = unit; });
    StarRequiredFields(d);
    return d;
}

FormDescription ListForm(std::string form, std::string data, std::string en, std::string cn,
                         FieldSpec name, std::vector<PageSpec> rows, std::vector<GridList> lists,
                         int poleWidth = 120) {
    return {.formClass = std::move(form),
            .dataClass = std::move(data),
            .captionEn = std::move(en),
            .captionCn = std::move(cn),
            .fields = {std::move(name)},
            .gridRows = std::move(rows),
            .gridPoleWidth = poleWidth,
            .gridLists = std::move(lists)};
}

GridList Of(GridList::Kind kind, std::string group = {}) {
    return {.kind = kind, .group = std::move(group)};
}
GridList Fixed(std::vector<std::string> items) {
    return {.kind = GridList::Fixed, .items = std::move(items)};
}

const std::vector<std::string> kZoneEquipmentTypes = {
    "ZoneHVAC:AirDistributionUnit",
    "AirTerminal:SingleDuct:Uncontrolled",
    "ZoneHVAC:EnergyRecoveryVentilator",
    "ZoneHVAC:FourPipeFanCoil",
    "ZoneHVAC:PackagedTerminalAirConditioner",
    "ZoneHVAC:PackagedTerminalHeatPump",
    "ZoneHVAC:WaterToAirHeatPump",
    "ZoneHVAC:WindowAirConditioner",
    "ZoneHVAC:Baseboard:RadiantConvective:Electric",
    "ZoneHVAC:Baseboard:RadiantConvective:Water",
    "ZoneHVAC:Baseboard:Convective:Electric",
    "ZoneHVAC:Baseboard:Convective:Water",
    "ZoneHVAC:HighTemperatureRadiant",
    "ZoneHVAC:LowTemperatureRadiant:VariableFlow",
    "ZoneHVAC:LowTemperatureRadiant:ConstantFlow",
    "ZoneHVAC:LowTemperatureRadiant:Electric",
    "ZoneHVAC:IdealLoadsAirSystem",
    "Fan:ZoneExhaust"};

FormDescription Branch() {
    return {.formClass = "TFrmBranch",
            .dataClass = "TBranch",
            .captionEn = "Edit Window For Branch",
            .captionCn = "Branch属性编辑窗口",
            .fields = {Name("BranchName", "Branch Name", "分支名称", "Branches"),
                       Combo("MaximumBranchFlowRate", "Max Flow Rate", "最大流量", NoPageMin(0),
                             {"autosize"}),
                       Combo("PressureDropCurveName", "Pressure Drop Curve Name", "压降曲线名称",
                             NoPageText(), {}, CurvesOf())},
            .gridRows = {{"Component Type", "组件类型"},
                         {"Component Name", "组件名称"},
                         {"InletNode", "进点"},
                         {"OutletNode", "出点"},
                         {"ControlType", "控制类型"}},
            .gridPoleWidth = 100,
            .gridLists = {Of(GridList::ComponentTypes), Of(GridList::ObjectsOfRow1Type, "Objects"),
                          Of(GridList::InletNodesOfRow2), Of(GridList::OutletNodesOfRow2),
                          Fixed({"ACTIVE", "PASSIVE", "SERIESACTIVE", "BYPASS"})}};
}

void AddListForms(FormCatalog& forms) {
    forms.Add(ListForm("TFrmBranchList", "TBranchList", "BranchList", "BranchList",
                       Name("BranchListName", "Branchlist Name", "分支名列表名称", "BranchLists"),
                       {{"Branch Name", "Branch Name"}}, {Of(GridList::Objects, "Branches")}, 100));
    forms.Add({.formClass = "TFrmConnectorList",
               .dataClass = "TConnectorList",
               .captionEn = "ConnectorList",
               .captionCn = "连接器列表",
               .cancelName = "ButtonCancel",
               .fields = {
                   Name("ConnectorListName", "ConnectorList Name", "连接器名称", "ConnectorLists"),
                   Combo("NameOfConnector1", "Connector1 Name", "连接器1名称", NoPageText(), {},
                         DrawnOf("TMySplitter")),
                   Combo("NameOfConnector2", "Connector2 Name", "连接器2名称", NoPageText(), {},
                         DrawnOf("TMixer")),
                   {.prop = "TypeOfConnector1",
                    .labelEn = "Connector1 Type",
                    .labelCn = "连接器1类型",
                    .control = C::Disabled,
                    .check = NoPageText()},
                   {.prop = "TypeOfConnector2",
                    .labelEn = "Connector2 Type",
                    .labelCn = "连接器2类型",
                    .control = C::Disabled,
                    .check = NoPageText()},
               }});
    forms.Add(ListForm("TFrmNodeList", "TNodeList", "NodeList", "结点列表",
                       Name("NodeListName", "Name", "结点列表名称名称", "NodeLists"),
                       {{"Node Name", "结点名称"}}, {Of(GridList::Nodes)}));
    forms.Add(
        ListForm("TFrmZoneEquipmentList", "TZoneEquipmentList", "ZoneEquipmentList", "温区设备列表",
                 Name("Name", "Equipmentlist Name", "设备列表名称", "EquipmentLists"),
                 {{"ZoneEquipment Type", "设备类型"},
                  {"Equipment Name", "设备名称"},
                  {"Cooling Priority", "制冷优先级"},
                  {"Heating Priority", "制热优先级"}},
                 {Fixed(kZoneEquipmentTypes), Of(GridList::ZoneEquipmentOfRow1Type, "Objects")}));
    const std::vector<GridList> schemeLists = {Of(GridList::GroupTypes, "Operations"),
                                               Of(GridList::ObjectsOfRow1Type, "Operations"),
                                               Of(GridList::Objects, "Schedules")};
    const std::vector<PageSpec> schemeRows = {{"Key_ControlScheme", "策略类型"},
                                              {"Scheme Name", "策略名称"},
                                              {"Scheme Schedule", "策略时间表"}};
    forms.Add(
        ListForm("TFrmPlantOperationSchemes", "TPlantOperationSchemes",
                 "CondenserEquipmentOperationSchemes", "冷却设备运行策略",
                 Name("PlantOperationSchemeName", "SchemeList Name", "运行策略名称", "Schemes"),
                 schemeRows, schemeLists));
    forms.Add(
        ListForm("TFrmCondenserOperationSchemes", "TCondenserOperationSchemes",
                 "CondenserEquipmentOperationSchemes", "冷却设备运行策略",
                 Name("CondenserOperationSchemeName", "SchemeList Name", "运行策略名称", "Schemes"),
                 schemeRows, schemeLists));
    forms.Add(ListForm("TFrmSystemAvailabilityManagerList", "TSystemAvailabilityManagerList",
                       "SystemAvailabilityManagerList", "系统运行管理器清单",
                       Name("Name", "Name", "清单名称", "SystemAvailabilityManagerLists"),
                       {{"AvailabilityManager Type", "运行管理器类型"},
                        {"AvailabilityManager Name", "运行管理器名称"}},
                       {Of(GridList::GroupTypes, "SystemAvailabilityManagers"),
                        Of(GridList::ObjectsOfRow1Type, "SystemAvailabilityManagers")}));
    forms.Add(ListForm(
        "TFrmControllerList", "TControllerList", "Controller List", "控制器列表",
        Name("Name", "Name", "控制列表名称", "ControllerLists"),
        {{"Controller Type", "控制器类型"}, {"Controller Name", "控制器名称"}},
        {Of(GridList::GroupTypes, "Controllers"), Of(GridList::ObjectsOfRow1Type, "Controllers")}));
    const std::vector<GridList> equipLists = {Of(GridList::DiagramTypes),
                                              Of(GridList::ObjectsOfRow1Type, "Objects")};
    const FieldSpec equipName =
        Name("EquipListName", "Name of equipment list", "设备列表名称", "EquipmentLists");
    forms.Add(ListForm("TFrmPlantEquipmentList", "TPlantEquipmentList", "Condenser EquipmentList",
                       "冷却水循环设备列表", equipName,
                       {{"Plant Equipment type", "设备类型"}, {"Equipment Name", "设备名字"}},
                       equipLists));
    forms.Add(ListForm("TFrmCondenserEquipmentList", "TCondenserEquipmentList",
                       "Condenser EquipmentList", "冷却水循环设备列表", equipName,
                       {{"Condenser Equipment type", "设备类型"}, {"Equipment Name", "设备名字"}},
                       equipLists));
    forms.Add(ListForm("TFrmAirLoopEquipmentList", "TAirLoopEquipmentList", "AirLoop EquipmentList",
                       "空气循环设备列表",
                       Name("Name", "Name of equipment list", "设备列表名称", "EquipmentLists"),
                       {{"Plant Equipment type", "设备类型"}, {"Equipment Name", "设备名字"}},
                       equipLists));
    forms.Add(ListForm(
        "TFrmRadiantSystemSurfaceGroup", "TRadiantSystemSurfaceGroup",
        "ZoneHVAC:LowTemperatureRadiant:SurfaceGroup", "辐射系统表面组",
        Name("NameOfThisListOfSurfaces", "SurfaceList Name", "辐射系统表面组名称", "SurfaceGroups"),
        {{"Surface Name", "表面名称"}, {"FlowFractionForSurface", "FlowFractionForSurface"}},
        {Of(GridList::Surfaces)}));
}

FormDescription PlantLoop() {
    FieldSpec plantBranches = Combo("PlantSideBranchListName", "PlantSide BranchList Name",
                                    "供应侧分支列表", NoPageText(), {}, ListOf("BranchLists"));
    plantBranches.fillOnOpen = true;
    return {.formClass = "TFrmPlantLoop",
            .dataClass = "TPlantLoop",
            .captionEn = "Loop Property Edit",
            .captionCn = "Loop属性编辑",
            .cancelName = "ButtonCancel",
            .fields = {
                Name("LoopName", "Loop Name", "Loop名称", "Loops"),
                Combo("FluidType", "Fluid Type", "冷却类型", {}, {"Water", "Steam"}),
                Combo("PlantOperationSchemeListName", "Plant Operation SchemeList", "运行控制",
                      NoPageText(true), {}, ListOf("Schemes")),
                Simple(Combo("MaximumLoopTemp", "Maximum Loop Temp", "循环最高温度",
                             NoPageFloat(true))),
                Simple(Combo("MinimumLoopTemp", "Minimum Loop Temp", "循环最低温度",
                             NoPageFloat(true))),
                Combo("MaximumLoopVolumetricFlowRate", "Maximum Loop Volumetric Flow Rate",
                      "循环最大流量", NoPageMin(0, true), {"autosize"}),
                Simple(Combo("MinimumLoopVolumetricFlowRate", "Minimum Loop Volumetric Flow Rate",
                             "循环最小流量", NoPageFloat(), {"autosize"})),
                Combo("VolumeOfThePlantLoop", "Volume Of The Plant Loop", "循环容量", NoPageMin(0),
                      {"autocalculate"}),
                NodeCombo("LoopTempSetpointNodeName", "Loop Temp Setpoint Node Name",
                          "循环温度设定点", NoPageText(true), ListSource::Nodes, false),
                NodeCombo("PlantSideInletNodeName", "PlantSide InletNode Name", "供应侧输入点",
                          NoPageText()),
                NodeCombo("PlantSideOutletNodeName", "PlantSide OutletNode Name", "供应侧输出点",
                          NoPageText()),
                plantBranches,
                Combo("PlantSideConnectorListName", "PlantSide ConnectorList Name",
                      "供应侧连接器列表", {}, {}, ListOf("ConnectorLists")),
                Combo("DemandSideBranchListName", "DemandSide BranchList Name", "需求侧分支列表",
                      NoPageText(), {}, ListOf("BranchLists")),
                Combo("DemandSideConnectorListName", "DemandSide ConnectorList Name",
                      "需求侧连接器列表", {}, {}, ListOf("ConnectorLists")),
                Combo("LoadDistributionScheme", "Load Distribution Scheme", "负荷分配方法", {},
                      {"SEQUENTIAL", "OPTIMAL", "UNIFORM"}),
                Combo("SystemAvailabilityManagerList", "System AvailabilityManagerList",
                      "系统启停管理", {}, {}, ListOf("SystemAvailabilityManagerLists")),
                Combo("PlantLoopDemandCalculationScheme", "PlantLoop Demand Calculation Scheme",
                      "需求计算方法", {}, {"SingleSetPoint", "DualSetPointDeadband"}),
                Combo("CommonPipeSimulation", "Common Pipe Simulation", "共同管仿真", {},
                      {"CommonPipe", "TwoWayCommonPipe", "None"}),
                NodeCombo("DemandSideInletNodeName", "DemandSide InletNode Name", "需求侧输入点",
                          NoPageText()),
                NodeCombo("DemandSideOutletNodeName", "DemandSide OutletNode Name", "需求侧输出点",
                          NoPageText()),
                Combo("PressureSimulationType", "Pressure Simulation Type", "压力仿真类型", {},
                      {"PumpPowerCorrection", "LoopFlowCorrection", "None"}),
            }};
}

FormDescription CondenserLoop() {
    FieldSpec demandBranches =
        Combo("CondenserDemandSideBranchListName", "Condenser Demand Side Branch List Name",
              "需求侧分支列表", NoPageText(true), {}, ListOf("BranchLists"));
    demandBranches.key = KeyMode::Block;
    const FieldCheck none;
    return {.formClass = "TFrmCondenserLoop",
            .dataClass = "TCondenserLoop",
            .captionEn = "Edit window for condenser loop",
            .captionCn = "冷却水循环属性编辑窗口",
            .fields = {
                Name("LoopName", "Loop name", "Loop名称", "Loops"),
                Combo("FluidType", "Fluid Type", "冷凝类型", NoPageText(true), {"Water"}),
                Combo("CondenserOperationSchemeListName", "Condenser Operation Scheme List Name",
                      "运行控制", NoPageText(true), {}, ListOf("Schemes")),
                Simple(Combo("MaximumLoopTemperature", "Maximum Loop Temperature", "循环最高温度",
                             NoPageFloat(true))),
                Simple(Combo("MinimumLoopTemperature", "Minimum Loop Tempperature", "循环最低温度",
                             NoPageMin(5, true))),
                Combo("MaximumLoopVolumetricFlowRate", "Maximum Loop Volumetric Flow_Rate",
                      "循环最大流量", NoPageMin(0, true), {"autosize"}),
                Simple(Combo("MinimumLoopVolumetricFlowRate", "Minimum Loop Volumetric Flow_Rate",
                             "循环最小流量", NoPageMin(0))),
                Combo("VolumeOfTheCondenserLoop", "Volume Of The Condenser Loop", "循环容量",
                      NoPageMin(0), {"Autocalculate"}),
                Combo("CondenserSideBranchListName", "Condenser Side Branch List Name",
                      "供应侧分支列表", NoPageText(true), {}, ListOf("BranchLists")),
                Combo("CondenserSideConnectorListName", "Condenser Side Connector List Name",
                      "供应侧连接器列表", NoPageText(true), {}, ListOf("ConnectorLists")),
                demandBranches,
                Combo("CondenserDemandSideConnectorListName",
                      "Condenser Demand Side Connector List Name", "需求侧连接器列表",
                      NoPageText(true), {}, ListOf("ConnectorLists")),
                Combo("LoadDistributionScheme", "Load Distribution Scheme", "负荷分配方法",
                      NoPageText(), {"SEQUENTIAL", "OPTIMAL"}),
                NodeCombo("CondenserSideInletNodeName", "Condenser Side Inlet Node Name",
                          "供应侧输入点", none),
                NodeCombo("CondenserSideOutletNodeName", "Condenser Side Outlet Node Name",
                          "供应侧输出点", none),
                NodeCombo("DemandSideInletNodeName", "Demand Side Inlet Node Name", "需求侧输入点",
                          none),
                NodeCombo("DemandSideOutletNodeName", "Demand Side Outlet Node Name",
                          "需求侧输出点", none),
                NodeCombo("CondenserLoopTemperatureSetpointNodeOrReference",
                          "Condenser Loop Temperature Setpoint Node Or Reference", "循环温度设定点",
                          none),
                Combo("PressureSimulationType", "Pressure Simulation Type", "压力仿真类型", {},
                      {"PumpPowerCorrection", "LoopFlowCorrection", "None"}),
            }};
}

FormDescription AirPrimaryLoop() {
    const FieldCheck none;
    return {
        .formClass = "TFrmAirPrimaryLoop",
        .dataClass = "TAirPrimaryLoop",
        .captionEn = "Edit window for air primary loop",
        .captionCn = "空气循环属性设置窗口",
        .fields = {
            Name("LoopName", "Loop name", "Loop名称", "Loops"),
            // The fixed items are replaced at the first drop-down.
            Combo("ControllerListName", "Controller List Name", "控制器列表", NoPageText(),
                  {"Water", "Steam"}, ListOf("ControllerLists")),
            Combo("SystemAvailabilityManagerListName", "System Availability Manager List Name",
                  "系统起停管理", NoPageText(), {}, ListOf("SystemAvailabilityManagerLists")),
            Combo("AirLoopBranchListName", "Air Loop Branch List Name", "循环列表名称",
                  NoPageText(true), {"Autosize"}, ListOf("BranchLists")),
            Combo("AirLoopConnectorListName", "Air Loop Connector List Name", "气路连接器列表名称",
                  NoPageText(), {"Autosize"}, ListOf("ConnectorLists")),
            Combo("PrimaryAirDesignVolumetricFlowRate", "Primary Air Design Volumetric Flow Rate",
                  "最大设计流速", none, {"autosize"}),
            NodeCombo("ReturnairAirloopInletNode", "Return Airloop Inlet Node", "回风输入点", none),
            NodeCombo("ZoneEquipGroupOutLetNode", "Zone Equip Group OutLet Node",
                      "温区设备组输出点", none),
            NodeCombo("SupplyAirPathZoneEquipGroupInletNode",
                      "Supply Air Path Zone Equip Group Inlet Node", "送风侧温区设备输入点", none),
            NodeCombo("AirLoopOutletNodes", "AirLoop Outlet Nodes", "气路输出点", none,
                      ListSource::NodeOrNodeList),
        }};
}

}  // namespace

void RegisterBranchForms(FormCatalog& forms) {
    forms.Add(Branch());
    AddListForms(forms);
}

void RegisterLoopForms(FormCatalog& forms) {
    forms.Add(LoopLayout(PlantLoop(), {"MaximumLoopTemp", "MinimumLoopTemp"},
                         {"MaximumLoopVolumetricFlowRate", "MinimumLoopVolumetricFlowRate"},
                         {"VolumeOfThePlantLoop"}));
    forms.Add(LoopLayout(CondenserLoop(), {"MaximumLoopTemperature", "MinimumLoopTemperature"},
                         {"MaximumLoopVolumetricFlowRate", "MinimumLoopVolumetricFlowRate"},
                         {"VolumeOfTheCondenserLoop"}));
    forms.Add(LoopLayout(AirPrimaryLoop(), {}, {"PrimaryAirDesignVolumetricFlowRate"}, {}));
}

void RegisterSystemForms() {
    RegisterBranchForms(Forms());
    RegisterLoopForms(Forms());
    RegisterZoneEquipmentForms(Forms());
    RegisterScheduleForms(Forms());
    RegisterOperationForms(Forms());
    RegisterControllerForms(Forms());
    RegisterSetpointManagerForms(Forms());
    RegisterAvailabilityManagerForms(Forms());
    RegisterSizingForms(Forms());
    RegisterThermostatForms(Forms());
    RegisterCurveForms(Forms());
}

}  // namespace plenarium::forms
