// Thermal storage forms: the simple and detailed ice storages and the mixed
// and stratified chilled-water tanks.
#include <array>

#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

// Rows name these pages by position: 0 for the primary data, 1 for the nodes. The detailed ice
// storage and both water tanks use the list; the simple ice storage passes no pages.
const std::vector<PageSpec> kPages = {{"Primary Info", "基本属性"}, {"Link Node", "连接点信息"}};
// The engine's keys in place of "schedule", "zone", "outdoor".
const std::vector<std::string> kAmbientIndicators = {"Schedule", "Zone", "Outdoors"};

// The row starts with an empty check, so a schedule is optional unless the caller sets one
// afterwards, as IceDetailed does for its availability schedule.
FieldSpec Schedule(std::string prop, std::string en, std::string cn, int page = 0) {
    return Sorted(ScheduleList(Row(std::move(prop), std::move(en), std::move(cn), "", {}, page)));
}

// An optional node: no star and no check, unlike the RequiredNode rows of the ice storages. The
// page has no default, so the caller must name it.
FieldSpec Node(std::string prop, std::string en, std::string cn, int page) {
    return Row(std::move(prop), std::move(en), std::move(cn), "", {}, page);
}

// One panel; its English OK button reads "Ok". The type's empty check is the
// legacy one: it speaks even while Cancel has the focus and holds nothing back.
FormDescription IceSimple() {
    FormDescription d = Head("TFrmThermalStorage_Ice_Simple", "DThermalStorage_Ice_Simple",
                             "ThermalStorage Ice Simple", "普通蓄冰槽");
    d.okCaption = {"Ok", "确定"};
    // The page argument of the two node rows is 0 because this form has a single panel.
    // IceDetailed borrows both rows by property name, so a rename here must be repeated there.
    Append(d,
           {
               Star(Row("IceStorageName", "Ice Storage Name", "蓄冰槽名称", "", NameCheck())),
               // The engine's keys in place of "IOC Internal" and "IOC External".
               Star(Combo(Row("IceStorageType", "Ice Storage Type", "蓄冰槽类型", "",
                              LegacyName("蓄冰槽类型不能为空")),
                          {"IceOnCoilInternal", "IceOnCoilExternal"})),
               Star(Row("IceStorageCapacity", "Ice Storage Capacity", "蓄冰槽容量", "GJ",
                        Required(Float()))),
               RequiredNode("PlantLoopInletNode", "Plant Loop Inlet Node", "冷热源环路进水点", 0),
               RequiredNode("PlantLoopOutletNode", "Plant Loop Outlet Node", "冷热源环路出水点", 0),
           });
    return d;
}

FormDescription IceDetailed(const FormDescription& simple) {
    FormDescription d = Head("TFrmThermalStorage_IceDetailed", "DThermalStorage_IceDetailed",
                             "ThermalStorage:Ice:Detailed", "详细参数蓄冰槽名称", kPages);
    // Despite its name, this helper sets no text check: the curve types and names it builds may be
    // left empty. It passes no page, so its rows stay on the first one.
    auto text = [](std::string prop, std::string en, std::string cn) {
        return Row(std::move(prop), std::move(en), std::move(cn), "", {});
    };
    // Float() has no lower bound, so negative numbers pass in these rows. A row that needs a limit
    // is written out with its own check, as the capacity is.
    auto number = [](std::string prop, std::string en, std::string cn, std::string unit) {
        return Row(std::move(prop), std::move(en), std::move(cn), std::move(unit), Float());
    };
    FieldSpec schedule = Star(Schedule("DetailedIceStorageAvailabilityScheduleName",
                                       "Detailed Ice Storage Availability Schedule Name",
                                       "详细的冰蓄冷系统运行时间表"));
    // Schedule() leaves the check empty, which would let the starred field pass without a value.
    // The check is therefore replaced before the row is copied into the list below; a change made
    // after that Append would not reach the form.
    schedule.check = Text(true);
    // The capacity has the same property, captions and unit as in the simple storage, but is not
    // borrowed because its check differs: here a negative number is refused, there any number is
    // accepted.
    Append(d, {
                  Star(Row("DetailedIceStorageSystemName", "Detailed Ice Storage System Name",
                           "详细的冰蓄冷系统名称", "", NameCheck())),
                  schedule,
                  Star(Row("IceStorageCapacity", "Ice Storage Capacity", "蓄冰槽容量", "GJ",
                           Required(FloatMin(0)))),
                  text("DischargingCurveFitType", "Discharging curve fit type", "释冷曲线拟合类型"),
                  text("DischargingCurveFitName", "Discharging curve fit name", "释冷曲线拟合名称"),
                  text("ChargingCurveFitType", "Charging curve fit type", "充冷曲线拟合类型"),
                  text("ChargingCurveFitName", "Charging curve fit name", "充冷曲线拟合名称"),
                  number("TimeStepOfTheCurveFitData", "time step of the curve fit data",
                         "曲线拟合数据的时间步长", "hr"),
                  number("ParasiticElectricLoadDuringDischarging",
                         "Parasitic electric load during discharging", "释冷时的附加电负荷",
                         "dimensionless"),
                  number("ParasiticElectricLoadDuringCharging",
                         "Parasitic electric load during charging", "充冷时的附加电负荷",
                         "dimensionless"),
                  number("TankLossCoefficient", "Tank loss coefficient", "蓄冰槽的损失系数",
                         "dimensionless"),
                  Row("FreezingMeltingTemperatureOfStorageMedium",
                      "Freezing/Melting Temperature of Storage Medium", "蓄冰槽的结冰/融冰温度",
                      "C", FloatMin(0)),
              });
    // The two rows are on page 0 in the simple storage; the 1 puts the copies on this form's node
    // page. Their star and required check come along unchanged.
    Append(d, RowsFrom(simple, {"PlantLoopInletNode", "PlantLoopOutletNode"}, 1));
    return d;
}

// The rows both chilled-water tanks share, with the mixed tank's checks.
struct Shared {
    // The rows are default member initialisers, so `const Shared s;` yields a full set, built anew
    // in both tank builders. A row belongs here if caption, unit and check suit both tanks; rows
    // that differ, such as the minimum temperature, are written in the builders. Columns are not
    // fixed here: the stratified tank wraps some of these rows in Right().
    FieldSpec name = Star(Row("Name", "Name", "名称", "", NameCheck()));
    FieldSpec setpoint = Schedule("SetpointTemperatureScheduleName",
                                  "Setpoint Temperature Schedule Name", "定位点温度运行时间表");
    FieldSpec deadband = Row("DeadbandTemperatureDifference", "Deadband Temperature Difference",
                             "死区温差", "C", FloatMin(0));
    // The one ambient field that must be filled in. The schedule and zone rows that follow have no
    // check, and the form does not test whether the one matching the chosen indicator has a value.
    FieldSpec indicator =
        Star(Combo(Row("AmbientTemperatureIndicator", "Ambient Temperature Indicator",
                       "环境温度指示器", "", Text(true)),
                   kAmbientIndicators));
    FieldSpec ambientSchedule = Schedule("AmbientTemperatureScheduleName",
                                         "Ambient Temperature Schedule Name", "环境温度运行时间表");
    // The combo has no fixed items; its choices come from the picker for zones.
    FieldSpec ambientZone = Sorted(Combo(
        Row("AmbientTemperatureZoneName", "Ambient Temperature Zone Name", "温区名称", "", {}), {},
        Picker(ListSource::Zones)));
    FieldSpec recovery =
        Row("TankRecoveryTime", "Tank Recovery Time", "蓄冷槽恢复时间", "hr", FloatMin(0));
};

FieldSpec Effectiveness(std::string prop, std::string en, std::string cn, int page = 0) {
    // The range includes a lower and an upper limit, so a value such as 1.2 is refused. The source
    // side of the stratified tank does not use this helper, since its row has no upper limit.
    return Row(std::move(prop), std::move(en), std::move(cn), "", FloatRange(0, 1), page);
}

// A combo that offers `item` and checks a number of at least 0.
FieldSpec Sizable(std::string prop, std::string en, std::string cn, std::string unit,
                  std::string item, int page = 0) {
    // The item is a parameter because the mixed tank offers "autosize" and the stratified one
    // "autocalculate". It stands before the page in the argument list, so a row on the second page
    // must give both.
    return Combo(
        Row(std::move(prop), std::move(en), std::move(cn), std::move(unit), FloatMin(0), page),
        {std::move(item)});
}

// Property, English caption and Chinese caption, in the order of Row's first three arguments. The
// position is the index passed to TankNode: 0 and 1 are inlet and outlet of the use side, 2 and 3
// those of the source side. Reordering the entries would swap rows in both tanks.
const std::array<std::array<const char*, 3>, 4> kTankNodes = {{
    {"UseSideInletNodeName", "Use Side Inlet Node Name", "用户侧输入点名称"},
    {"UseSideOutletNodeName", "Use Side Outlet Node Name", "用户侧输出点名称"},
    {"SourceSideInletNodeName", "Source Side Inlet Node Name", "供应侧输入点名称"},
    {"SourceSideOutletNodeName", "Source Side Outlet Node Name", "供应侧输出点名称"},
}};

// `k` must be 0 to 3, as the array index is not checked. TankNode(2, 1), for example, gives the
// source side inlet on the second page.
FieldSpec TankNode(int k, int page) {
    return Node(kTankNodes[k][0], kTankNodes[k][1], kTankNodes[k][2], page);
}

FormDescription ChilledWaterMixed() {
    FormDescription d =
        Head("TFrmThermalStorage_ChilledWater_Mixed", "DThermalStorage_ChilledWater_Mixed",
             "ThermalStorage:ChilledWater:Mixed", "混合型水蓄冷槽", kPages);
    const Shared s;
    // Everything but the four tank nodes is on the first page, including the outdoor air node,
    // which describes the surroundings and not a pipe connection. The minimum temperature may be
    // negative here and the cooling capacity may not; the stratified tank has these two checks the
    // other way round, so do not merge the rows into Shared.
    Append(d, {
                  s.name,
                  Row("TankVolume", "Tank Volume", "蓄冷槽体积", "m3", FloatMin(0)),
                  s.setpoint,
                  s.deadband,
                  Row("MinimumTemperatureLimit", "Minimum Temperature Limit", "温度下限", "C",
                      Float()),
                  Row("NominalCoolingCapacity", "Nominal Cooling Capacity", "名义制冷量", "W",
                      FloatMin(0)),
                  s.indicator,
                  s.ambientSchedule,
                  s.ambientZone,
                  Node("AmbientTemperatureOutdoorAirNodeName",
                       "Ambient Temperature Outdoor Air Node Name", "室外定点名称", 0),
                  Row("HeatGainCoefficientfromAmbientTemperature",
                      "Heat Gain Coefficient from Ambient Temperature", "环境得热系数", "W/K", {}),
                  Effectiveness("UseSideHeatTransferEffectiveness",
                                "Use Side Heat Transfer Effectiveness", "用户侧传热效率"),
                  Schedule("UseSideAvailabilityScheduleName", "Use Side Availability Schedule Name",
                           "用户侧运行时间表"),
                  Sizable("UseSideDesignFlowRate", "Use Side Design Flow Rate", "用户侧设计流量",
                          "m3/s", "autosize"),
                  Effectiveness("SourceSideHeatTransferEffectiveness",
                                "Source Side Heat Transfer Effectiveness", "供应侧传热效率"),
                  Schedule("SourceSideAvailabilityScheduleName",
                           "Source Side Availability Schedule Name", "供应侧运行时间表"),
                  Sizable("SourceSideDesignFlowRate", "Source Side Design Flow Rate",
                          "供应侧设计流量", "m3/s", "autosize"),
                  s.recovery,
                  TankNode(0, 1),
                  TankNode(1, 1),
                  TankNode(2, 1),
                  TankNode(3, 1),
              });
    return d;
}

// Two columns on the first page; it opens on its node page.
FormDescription ChilledWaterStratified() {
    FormDescription d = Head("TFrmThermalStorage_ChilledWater_Stratified",
                             "DThermalStorage_ChilledWater_Stratified",
                             "ThermalStorage:ChilledWater:Stratified", "分层型水蓄冷槽", kPages);
    // This indexes kPages, so swapping the two pages there would also change the page the form
    // opens on.
    d.openPage = 1;
    const Shared s;
    // Ties the star to the check that enforces it. The field must be filled in, and 0 is still
    // accepted because the minimum is inclusive.
    auto must = [](std::string prop, std::string en, std::string cn, std::string unit) {
        return Star(Row(std::move(prop), std::move(en), std::move(cn), std::move(unit),
                        Required(FloatMin(0))));
    };
    // On the first page, the rows wrapped in Right() form the second column; a new ambient or
    // node-count row needs the wrapper too, or it joins the tank data on the left. The second page
    // goes through the use side first and then the source side, so its rows pass page 1
    // explicitly. "autocalculate" is offered for the use side inlet height and the source side
    // outlet height, while the other two heights are plain numbers.
    Append(
        d,
        {
            s.name,
            must("TankVolume", "Tank Volume", "蓄冷槽体积", "m3"),
            must("TankHeight", "Tank Height", "蓄冷槽高度", "m"),
            Combo(Row("TankShape", "Tank Shape", "蓄冷槽形状", "", {}),
                  {"VerticalCylinder", "HorizontalCylinder", "Other"}),
            Row("TankPerimeter", "Tank Perimeter", "蓄冷槽周长", "m", FloatMin(0)),
            s.setpoint,
            s.deadband,
            Row("TemperatureSensorHeight", "Temperature Sensor Height", "温度传感器高度", "m",
                FloatMin(0)),
            Row("MinimumTemperatureLimit", "Minimum Temperature Limit", "温度下限", "C",
                FloatMin(0)),
            Row("NominalCoolingCapacity", "Nominal Cooling Capacity", "名义制冷量", "W", Float()),
            Right(s.indicator),
            Right(s.ambientSchedule),
            Right(s.ambientZone),
            Right(Node("AmbientTemperatureOutsideAirNodeName",
                       "Ambient Temperature Outside Air Node Name", "室外定点名称", 0)),
            Right(Row("UniformSkinLossCoefficientperUnitAreatoAmbientTemperature",
                      "Uniform Skin Loss Coefficient per Unit Area to Ambient Temperature",
                      "单位面积外壁损失系数", "W/m2.K", {})),
            Right(s.recovery),
            Right(Combo(Row("InletMode", "Inlet Mode", "输入方式", "", {}), {"fixed", "seeking"})),
            // Required, though its row shows no star.
            Right(Row("NumberofNodes", "Number of Nodes", "点数", "", Required(FloatMin(1)))),
            Right(Row("AdditionalDestratificationConductivity",
                      "Additional Destratification Conductivity", "额外去层传导", "W/m.K",
                      FloatMin(0))),
            Right(Row("Node1to10AdditionalLossCoefficient", "Node 1-10 Additional Loss Coefficient",
                      "1-10点额外损失系数", "W/m2.K", Float())),
            TankNode(0, 1),
            TankNode(1, 1),
            Effectiveness("UseSideHeatTransferEffectiveness",
                          "Use Side Heat Transfer Effectiveness", "用户侧传热效率", 1),
            Schedule("UseSideAvailabilityScheduleName", "Use Side Availability Schedule Name",
                     "用户侧运行时间表", 1),
            Sizable("UseSideInletHeight", "Use Side Inlet Height", "用户侧入口高度", "m",
                    "autocalculate", 1),
            Row("UseSideOutletHeight", "Use Side Outlet Height", "用户侧出口高度", "m", FloatMin(0),
                1),
            Sizable("UseSideDesignFlowRate", "Use Side Design Flow Rate", "用户侧设计流量", "",
                    "autocalculate", 1),
            TankNode(2, 1),
            TankNode(3, 1),
            // No upper bound on this side.
            Row("SourceSideHeatTransferEffectiveness", "Source Side Heat Transfer Effectiveness",
                "供应侧传热效率", "", FloatMin(0), 1),
            Schedule("SourceSideAvailabilityScheduleName", "Source Side Availability Schedule Name",
                     "供应侧运行时间表", 1),
            Row("SourceSideInletHeight", "Source Side Inlet Height", "供应侧入口高度", "m",
                FloatMin(0), 1),
            Sizable("SourceSideOutletHeight", "Source Side Outlet Height", "供应侧出口高度", "m",
                    "autocalculate", 1),
            Sizable("SourceSideDesignFlowRate", "Source Side Design Flow Rate", "供应侧设计流量",
                    "", "autocalculate", 1),
        });
    return d;
}

}  // namespace

void RegisterThermalStorageForms(FormCatalog& forms) {
    // The simple storage is built before the others because IceDetailed copies its two node rows.
    // The water tanks take nothing from it and make their own Shared set.
    const FormDescription simple = IceSimple();
    forms.Add(IceDetailed(simple));
    forms.Add(simple);
    forms.Add(ChilledWaterMixed());
    forms.Add(ChilledWaterStratified());
}

}  // namespace plenarium::forms
