// Packaged terminal air conditioners (electric or hot-water heating coil,
// constant-volume or on/off fan) and packaged terminal heat pumps. The
// electric, constant-volume air conditioner is written in full; its three
// twins and the heat pump take its rows with their differences.
#include "editor/forms/compound/compound_forms.h"

namespace plenarium::forms::compound {

namespace {

// Builds the editor forms for four packaged terminal air conditioners and two heat pumps and adds
// them to a form catalogue. A form is a list of page captions plus a run of field rows tagged with
// a page index, so the constants below must keep the order of the captions given to Head. The
// electric, constant-volume air conditioner is assembled row by row; the other forms start from a
// finished description and patch it by property key. Mirrors tie pages together: a name or outlet
// node typed on a component's page also fills its reference on the unit page or the next
// component's inlet. A property key is therefore a link between rows, and renaming one means
// changing each patch, mirror and column break that names it.
constexpr int kUnit = 0, kFan = 1, kCooling = 2, kHeating = 3;

// The engine's keys; the fan always sits ahead of both coils, since the
// mirrors chain the nodes so, and the field cannot be changed.
FieldSpec FanPlacement(std::string prop) {
    return Disabled(Sorted(Combo(Row(std::move(prop), "Fan placement", "风机位置", "", {}),
                                 {"BlowThrough", "DrawThrough"})));
}

// The list has no fixed choices and offers just the curves of the one class passed in, so a
// biquadratic slot doesn't offer quadratic curves. Text(true) makes the field required; a form
// that may leave a curve blank has to clear that check afterwards, as the heat pump does for one
// of them.
FieldSpec Curve(std::string prop, std::string en, std::string cn, const char* curveClass,
                int page) {
    return Star(
        Sorted(Combo(Row(std::move(prop), std::move(en), std::move(cn), "", Text(true), page), {},
                     CurvesOf({curveClass}))));
}

// Unlike Curve, this row has neither a star nor a check, so a coil without a water tank can leave
// it empty.
FieldSpec Tank(std::string prop, std::string en, std::string cn, int page) {
    return Sorted(Combo(Row(std::move(prop), std::move(en), std::move(cn), "", {}, page), {},
                        WaterTanks()));
}

}  // namespace

// Takes the ordinary name check and adds the property key of a field whose value this name must
// not repeat. The two DX coil pages pass each other's name key, so a cooling coil called "Coil 1"
// conflicts with a heating coil called "Coil 1". It sits outside the unnamed namespace and so has
// external linkage, as do the two page builders below.
FieldCheck DxCoilName(const char* otherCoil) {
    FieldCheck c = NameCheck();
    c.unlike = {otherCoil};
    return c;
}

// Returns the rows of a DX cooling coil for the given page. nameCopy and outletCopy are the
// property keys of the fields that repeat this coil's name and its outlet node. The keys of the
// rows themselves are fixed, so a form can hold this page once; a second copy would give two rows
// the same key.
std::vector<FieldSpec> DxCoolingCoilPage(int page, std::string nameCopy, std::string outletCopy) {
    const int c = page;
    // Row order counts here: TwoColumns later breaks this page at the crankcase heater capacity,
    // and the heat pump copies the rows in this order. Some keys stop in mid-word while their
    // captions run on; rows are found by key, so the short spelling must be kept wherever one is
    // named. The inlet node is greyed because the fan's outlet fills it, while the outlet is typed
    // here and passed on through outletCopy.
    return {Star(Mirror(
                Row("UnitCoolingName", "Name", "盘管名称", "", DxCoilName("UnitHeatingName"), c),
                std::move(nameCopy))),
            Star(ScheduleCombo(Row("CoolingAvailabilityScheduleName", "Availability Schedule Name",
                                   "运行时间表", "", {}, c))),
            Star(Sizable("CoolingRatedTotalCoolingCapacity", "Rated Total Cooling Capacity",
                         "额定总制冷能力", "", Required(FloatMin(0)), c)),
            Star(Sizable("CoolingRatedSensibleHeatRatio", "Rated Sensible Heat Ratio", "额定显热比",
                         "", Required(FloatRange(0.5f, 1)), c)),
            Row("CoolingRatedCOP", "Rated COP", "额定COP", "", FloatMin(0), c),
            Star(Sizable("CoolingRatedAirFlowRate", "Rated Air Flow Rate", "额定的空气流量", "m3/s",
                         Required(Float()), c)),
            Row("CoolingRatedEvaporatorFanPowerPerVolumeFlowRate",
                "Rated Evaporator Fan Power Per Volume Flow Rate", "单位体积流量额定蒸发器风机功率",
                "W/(m3·s)", FloatRange(0, 1250), c),
            Row("CoolingNominalTimeforCondensateRemovaltoBegin",
                "Nominal Time for Condensate Removal to Begin", "冷凝水开始排出的名义时间", "",
                FloatRange(0, 3000), c),
            Row("CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLat",
                "Ratio of Initial Moisture Evaporation Rate and Steady State Latent Capacity",
                "初始湿度蒸发率和稳态潜热力比", "dimensionless", {}, c),
            Row("CoolingMaximumCyclingRate", "Maximum Cycling Rate", "最大的循环率", "cycles/hr",
                FloatRange(0, 5), c),
            Row("CoolingLatentCapacityTimeConstant", "Latent Capacity Time Constant",
                "潜热容量时间常数", "s", FloatRange(0, 500), c),
            Combo(Row("CoolingCondenserType", "Condenser Type", "冷凝类型", "", {}, c),
                  {"AirCooled", "EvaporativelyCooled"}),
            Row("CoolingEvaporativeCondenserEffectiveness", "Evaporative Condenser Effectiveness",
                "蒸发冷凝器的效率", "dimensionless", FloatRange(0, 1), c),
            Sizable("CoolingEvaporativeCondenserAirFlowRate", "Evaporative Condenser Air Flow Rate",
                    "蒸发冷凝器的空气流量", "m3/s", FloatMin(0), c),
            Sizable("CoolingEvaporativeCondenserPumpRatedPowerConsumption",
                    "Evaporative Condenser Pump Rated Power Consumption", "蒸发冷凝器泵的额定功耗",
                    "W", FloatMin(0), c),
            Row("CoolingCrankcaseHeaterCapacity", "Crankcase Heater Capacity", "曲柄轴箱加热器容量",
                "W", FloatMin(0), c),
            Row("CoolingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat",
                "Maximum Outdoor Dry-Bulb Temperature for Crankcase Heater Operation ",
                "曲柄轴箱最大室外干球温度", "℃", {}, c),
            Tank("CoolingSupplyWaterStorageTankName", "Supply Water Storage Tank Name",
                 "供水储水箱的名称", c),
            Tank("CoolingCondensateCollectionWaterStorageTankName",
                 "Condensate Collection Water Storage Tank Name", "冷凝水集水箱的名称", c),
            Row("CoolingBasinHeaterCapacity", "Basin Heater Capacity", "水槽加热器容量", "W/K",
                FloatMin(0), c),
            Row("CoolingBasinHeaterSetpointTemperature", "Basin Heater Setpoint Temperature",
                "水槽加热器定位点的温度", "℃", FloatMin(2), c),
            ScheduleCombo(Row("CoolingBasinHeaterOperatingScheduleName",
                              "Basin Heater Operating Schedule Name", "水槽加热器运行时间表", "",
                              {}, c)),
            Star(Disabled(
                Row("CoolingAirInletNodeName", "Air Inlet Node Name", "盘管进风点", "", {}, c))),
            Star(Mirror(Row("CoolingAirOutletNodeName", "Air Outlet Node Name", "盘管出风点", "",
                            Text(true), c),
                        std::move(outletCopy))),
            Row("CoolingCondenserAirInletNodeName", "Condenser Air Inlet Node Name",
                "冷凝空气进口点", "", {}, c),
            Curve("CoolingPartLoadFractionCorrelationCurveName",
                  "Part Load Fraction Correlation Curve Name", "部分负荷率相关性曲线",
                  "TCurve_Quadratic", c),
            Curve("CoolingTotalCoolingCapacityFunctionofTemperatureCurveName",
                  "Total Cooling Capacity Function of Temperature Curve Name",
                  "冷凝总制冷量关于温度的函数曲线", "TCurve_Biquadratic", c),
            Curve("CoolingTotalCoolingCapacityFunctionofFlowFractionCurveName",
                  "Total Cooling Capacity Function of Flow Fraction Curve Name",
                  "总制冷量关于流量比例的函数曲线", "TCurve_Quadratic", c),
            Curve("CoolingEnergyInputRatioFunctionofTemperatureCurveName",
                  "Energy Input Ratio Function of Temperature Curve Name",
                  "能量输入比关于温度的函数曲线", "TCurve_Biquadratic", c),
            Curve("CoolingEnergyInputRatioFunctionofFlowFractionCurveName",
                  "Energy Input Ratio Function of Flow Fraction Curve Name",
                  "能量输入比关于流量比例的函数曲线", "TCurve_Quadratic", c)};
}

// The heating counterpart of DxCoolingCoilPage, with the same meaning for nameCopy and outletCopy.
// In the heat pump the name goes to Heatingcoilname on the unit page and the outlet to the inlet
// of the supplemental heater, the next component in the air stream.
std::vector<FieldSpec> DxHeatingCoilPage(int page, std::string nameCopy, std::string outletCopy) {
    const int h = page;
    // Choices for the three rows that can be autosized: the heating capacity, the air flow rate
    // and the resistive defrost heater capacity. The blank entry lets the user clear a choice
    // already made from the list.
    const std::vector<std::string> sizeOrBlank = {"autosize", ""};
    // The defrost curve is built from a plain Combo instead of Curve, so it has no star, no
    // required check and no class filter, and its list isn't sorted. The remaining curves go
    // through Curve and are required. The inlet node is greyed and depends on the cooling coil's
    // outlet mirroring into HeatingAirInletNodeName, a link that HeatPump has to set up itself.
    return {Star(Mirror(
                Row("UnitHeatingName", "Name", "盘管名称", "", DxCoilName("UnitCoolingName"), h),
                std::move(nameCopy))),
            Star(ScheduleCombo(Row("HeatingAvailabilityScheduleName", "Availability Schedule Name",
                                   "可用时间表", "", Text(true), h))),
            Star(Combo(Row("HeatingRatedTotalHeatingCapacity", "Rated Total Heating Capacity ",
                           "额定总供热能力", "W", Required(FloatMin(0)), h),
                       sizeOrBlank)),
            Row("HeatingRatedCOP", "Rated COP", "额定COP", "", FloatMin(0), h),
            Star(Combo(Row("HeatingRatedAirFlowRate", "Rated Air Flow Rate", "额定的空气流量",
                           "m3/s", Required(FloatRange(0, 1250)), h),
                       sizeOrBlank)),
            // Every curve of the document, in its order.
            Combo(Row("HeatingDefrostEnergyInputRatioFunctionofTemperatureCurveName",
                      "Defrost Energy Input Ratio Function of Temperature Curve Name",
                      "除霜能量输入关于温度的函数曲线", "", {}, h),
                  {}, CurvesOf()),
            Row("HeatingMinimumOutdoorDryBulbTemperatureforCompressorOperation",
                "Minimum Outdoor Dry-Bulb Temperature for Compressor Operation",
                "压缩机运作的最小室外干球温度", "℃", FloatMin(-20), h),
            Row("HeatingMaximumOutdoorDryBulbTemperatureforDefrostOperation",
                "Maximum Outdoor Dry-Bulb Temperature for Defrost Operation",
                "除霜运行的最大室外干球温度", "℃", FloatRange(0, 7.22f), h),
            Row("HeatingCrankcaseHeaterCapacity", "Crankcase Heater Capacity", "曲柄轴箱加热器容量",
                "W", FloatMin(0), h),
            Row("HeatingMaximumOutdoorDryBulbTemperatureforCrankcaseHeaterOperat",
                "Maximum Outdoor Dry-Bulb Temperature for Crankcase Heater Operation",
                "曲柄轴箱加热器运行时的最大室外干球温度", "℃", {}, h),
            Sorted(Combo(Row("HeatingDefrostStrategy", "Defrost Strategy", "除霜策略", "", {}, h),
                         {"Resistive", "ReverseCycle"})),
            Sorted(Combo(Row("HeatingDefrostControl", "Defrost Control", "除霜控制", "", {}, h),
                         {"OnDemand", "Timed"})),
            Row("HeatingDefrostTimePeriodFraction", "Defrost Time Period Fraction", "除霜时长比例",
                "", FloatMin(0), h),
            Combo(Row("HeatingResistiveDefrostHeaterCapacity", "Resistive Defrost Heater Capacity",
                      "电阻加热除霜器的容量", "W", FloatMin(0), h),
                  sizeOrBlank),
            Curve("HeatingTotalHeatingCapacityFunctionofTemperatureCurveName",
                  "Total Heating Capacity Function of Temperature Curve Name",
                  "总供热量关于温度的函数曲线", "TCurve_Biquadratic", h),
            Curve("HeatingTotalHeatingCapacityFunctionofFlowFractionCurveName",
                  "Total Heating Capacity Function of Flow Fraction Curve Name",
                  "总供热量关于流量比例的函数曲线", "TCurve_Quadratic", h),
            Curve("HeatingEnergyInputRatioFunctionofTemperatureCurveName",
                  "Energy Input Ratio Function of Temperature Curve Name",
                  "能量输入比关于温度的函数曲线", "TCurve_Biquadratic", h),
            Curve("HeatingEnergyInputRatioFunctionofFlowFractionCurveName",
                  "Energy Input Ratio Function of Flow Fraction Curve Name",
                  "能量输入比关于流量比例的函数曲线", "TCurve_Quadratic", h),
            Curve("HeatingPartLoadFractionCorrelationCurveName",
                  "Part Load Fraction Correlation Curve Name", "部分负荷率相关性曲线",
                  "TCurve_Quadratic", h),
            Star(Disabled(Row("HeatingAirInletNodeName", "Air Inlet Node Name", "盘管进风点", "",
                              Text(true), h))),
            Star(Mirror(Row("HeatingAirOutletNodeName", "Air Outlet Node Name", "盘管出风点", "",
                            Text(true), h),
                        std::move(outletCopy)))};
}

namespace {

// Keys of the six air flow rows on the unit page, in the order AirConditioner lists them, which
// lets HeatPump fetch them in one call. They must match the keys there letter for letter. The
// vector is filled during static initialization, so the forms must not be built from another
// file's static initializer, which might run earlier.
const std::vector<std::string> kUnitFlows = {
    "Supplyairvolumetricflowrateduringcoolingoperation",
    "Supplyairvolumetricflowrateduringheatingoperation",
    "Supplyairvolumetricflowratewhennocoolingorheatingisneeded",
    "Outsideairvolumetricflowrateduringcoolingoperation",
    "Outsideairvolumetricflowrateduringheatingoperation",
    "Outsideairvolumetricflowratewhennocoolingorheatingisneeded"};

// Writes out the form from which the other five are derived directly or by way of another, so a
// change here reaches them unless a later patch overrides it. Its five captions give pages 0 to 4,
// and the rows are appended page by page in that order.
FormDescription AirConditioner() {
    FormDescription d = Head("TFrmZoneHVAC_PackagedTerminalAirConditioner_FCVCHE",
                             "DZoneHVAC_PackagedTerminalAirConditioner_FCVCHE",
                             "ZoneHVAC:PackagedTerminalAirConditioner(Fan:CV_HeatingCoil:Electric)",
                             "整体式空调器(定风量风机_电热盘管)",
                             {{"Primary Info", "基本属性"},
                              {"Fan:ConstVolume", "定风量风机"},
                              {"Cooling Coil", "冷盘管"},
                              {"Heating Coil:Electric", "电热盘管"},
                              {"OA Mixer", "新风混合箱"}});
    // Rows made with Copy are greyed and get their text from elsewhere. For example, the name
    // typed into UnitCoolingName on the cooling coil page appears here under Coolingcoilname.
    // Giving such a row another key without changing the mirror that feeds it would leave it
    // empty.
    Append(
        d,
        {Star(Row("Airconditionername", "Air conditioner name", "空调器名称", "", NameCheck())),
         Star(ScheduleCombo(Row("Availabilityschedulename", "Availability schedule name",
                                "运行时间表", "", Text(true)))),
         Copy("Airinletnodename", "Air inlet node name", "进风点"),
         Copy("Airoutletnodename", "Air outlet node name", "出风点"),
         // Greyed like every other reference to a sub-object: the mixer is
         // named on its own page, where its name is checked.
         Copy("Outsideairmixername", "Outside air mixer name", "外部风箱名称"),
         UnitFlow("Supplyairvolumetricflowrateduringcoolingoperation",
                  "Supply air volumetric flow rate during cooling operation", "供冷工况下的送风量",
                  true),
         UnitFlow("Supplyairvolumetricflowrateduringheatingoperation",
                  "Supply air volumetric flow rate during heating operation", "供热工况下的送风量",
                  true),
         UnitFlow("Supplyairvolumetricflowratewhennocoolingorheatingisneeded",
                  "Supply air volumetric flow rate when no cooling or heating is needed",
                  "非供热与供冷时的送风量", false),
         UnitFlow("Outsideairvolumetricflowrateduringcoolingoperation",
                  "Outside air volumetric flow rate during cooling operation", "供冷工况下的新风量",
                  true),
         UnitFlow("Outsideairvolumetricflowrateduringheatingoperation",
                  "Outside air volumetric flow rate during heating operation", "供热工况下的新风量",
                  true),
         UnitFlow("Outsideairvolumetricflowratewhennocoolingorheatingisneeded",
                  "Outside air volumetric flow rate when no cooling or heating is needed",
                  "非供热与供冷时的新风量", false),
         Copy("Supplyairfantype", "Supply air fan type", "送风风机类型"),
         Copy("Supplyairfanname", "Supply air fan name", "送风风机名称"),
         Copy("Heatingcoiltype", "Heating coil type", "热盘管类型"),
         Copy("Heatingcoilname", "Heating coil name", "热盘管名称"),
         Copy("Coolingcoiltype", "Cooling coil type", "冷盘管类型"),
         Copy("Coolingcoilname", "Cooling coil name", "冷盘管名称"), FanPlacement("Fanplacement"),
         ScheduleCombo(Row("Supplyairfanoperatingmodeschedulename",
                           "Supply air fan operating mode schedule name",
                           "送风风机运行模式时间表名", "", {}))});
    // This call and the next lay out the air path: the fan's outlet fills the cooling coil's
    // inlet, and the cooling coil's outlet fills the heating coil's. A component put between them
    // needs both neighbouring mirrors redirected.
    Append(d, FanPage(kFan, NameCheck(), "Supplyairfanname", "CoolingAirInletNodeName"));
    Append(d, DxCoolingCoilPage(kCooling, "Coolingcoilname", "HeatingCoilAirInletNode"));
    // The prefix keeps this page's keys apart from those of other coils. The cooling coil above
    // sends its outlet to HeatingCoilAirInletNode, a key that begins with the same prefix, so the
    // two strings have to change together.
    Append(d, ElectricCoilPage(kHeating, "Heating", "Heatingcoilname", Autosize()));
    // The mixer is the fifth page here, index 4. The heat pump puts a supplemental heater at 4 and
    // moves its mixer to 5, which is why the shared constants stop at the heating coil.
    Append(d, MixerPage(4, "Outsideairmixername", "Airinletnodename"));
    d.width = 909;
    d.height = 637;
    // The column break is given by property key, not by position, so rows can be added above it
    // without touching this call, but the named row has to stay on the cooling page.
    TwoColumns(d, kCooling, "CoolingCrankcaseHeaterCapacity");
    return d;
}

// Derives an air conditioner under new identities. The variant is appended to both class names, so
// "FOFCHE" gives a form and a document class that each end in _FOFCHE. The two must share a
// suffix, which is why it is passed once. The base is left unchanged.
FormDescription AcTwin(const FormDescription& base, const std::string& variant, std::string en,
                       std::string cn) {
    return Twin(base, "TFrmZoneHVAC_PackagedTerminalAirConditioner_" + variant,
                "DZoneHVAC_PackagedTerminalAirConditioner_" + variant, std::move(en), std::move(cn));
}

// The on/off fan: its own fan page caption, and the cooling coil's schedule required.
FormDescription OnOffAirConditioner(const FormDescription& cv, const std::string& variant,
                                    std::string en, std::string cn) {
    // It touches just the fan caption and one cooling coil row, neither of which depends on the
    // heating coil, so the same function serves the electric and the hot-water form.
    FormDescription d = AcTwin(cv, variant, std::move(en), std::move(cn));
    d.pages[kFan] = {"Fan:OnOff", "启停风机"};
    Patch(d, {"CoolingAvailabilityScheduleName"}, SetCheck(Text(true)));
    return d;
}

// The hot-water coil in place of the electric one; the greyed copies of
// the unit's air nodes and of the cooling coil's inlet are checked too.
FormDescription HotWaterAirConditioner(const FormDescription& electric) {
    // Copies the electric form, then exchanges the heating page's caption and rows; the unit,
    // cooling and mixer rows stay, apart from the checks patched below.
    FormDescription d = AcTwin(electric, "FCVCHW",
                             "ZoneHVAC:PackagedTerminalAirConditioner(Fan:CV_HeatingCoil:Water)",
                             "整体式空调器(定风量风机_水热盘管)");
    d.pages[kFan] = {"Fan:OnOff", "定风量风机"};
    d.pages[kHeating] = {"Heating Coil:Water", "水热盘管"};
    Patch(d,
          {"Airinletnodename", "Airoutletnodename", "CoolingAvailabilityScheduleName",
           "CoolingAirInletNodeName"},
          SetCheck(Text(true)));
    // The caption set above and these rows are separate data, so both have to be replaced. The
    // cooling coil's outlet still mirrors into HeatingCoilAirInletNode, so the new page must have
    // a field with that key for the air path to stay joined.
    ReplacePage(d, kHeating, HotWaterCoilPage(kHeating, "Airoutletnodename"));
    d.width = 912;
    d.height = 643;
    return d;
}

// The heat pump: the air conditioner's rows where they agree, a DX heating
// coil and an electric supplemental heater in place of the electric coil.
FormDescription HeatPump(const FormDescription& ac) {
    // The supplemental heater takes index 4 and pushes the mixer to 5. These must agree with the
    // six captions passed to Head below.
    constexpr int kSupplemental = 4, kMixer = 5;
    FormDescription d = Head("TFrmZoneHVAC_PackagedTerminalHeatPump_FanCon",
                             "DZoneHVAC_PackagedTerminalHeatPump_FanCon",
                             "PACKAGEDTERMINAL:HEATPUMP:AIRTOAIR(Fan:ConstantVolume)",
                             "整体式空气－空气热泵末端(定风量风机)",
                             {{"Primary Info", "基本属性"},
                              {"Fan:ConstantVolume", "定风量风机"},
                              {"Cooling Coil", "冷盘管"},
                              {"Heating Coil:Electric", "热盘管"},
                              {"S Heating Coil", "补充电热盘管"},
                              {"OA Mixer", "新风混合箱"}});
    // This form starts from Head and not from Twin, so it inherits no settings from the air
    // conditioner and states its own.
    d.sizeable = true;
    d.width = 953;
    d.height = 658;
    // Fetches rows of the air conditioner by key and places them on the given page. A new caption,
    // unit or check on such a row in AirConditioner therefore shows up here too, unless it is
    // patched below.
    auto same = [&ac](std::vector<std::string> props, int page) {
        return RowsFrom(ac, props, page);
    };
    auto tolerance = [](const char* prop, const char* en, const char* cn) {
        return Row(prop, en, cn, "dimensionless", FloatMin(0));
    };
    // The unit page is built in short runs because borrowed rows alternate with the heat pump's
    // own. Appending sets the order: each convergence tolerance has to come straight after the
    // type and name of the coil it belongs to.
    Append(d, {Star(Row("Heatpumpname", "Heat pump name", "热泵名称", "", NameCheck()))});
    Append(d, same({"Availabilityschedulename", "Airinletnodename", "Airoutletnodename",
                    "Outsideairmixername"},
                   kUnit));
    Append(d, same(kUnitFlows, kUnit));
    Append(d, same({"Supplyairfantype", "Supplyairfanname", "Heatingcoiltype", "Heatingcoilname"},
                   kUnit));
    Append(d, {tolerance("Heatingconvergencetolerance", "Heating convergence tolerance",
                         "供热收敛公差"),
               Row("Minimumoutdoordrybulbtemperatureforcompressoroperation",
                   "Minimum outdoor dry-bulb temperature for compressor operation",
                   "压缩机开始运行的最小室外干球温度", "C", FloatMin(-20))});
    Append(d, same({"Coolingcoiltype", "Coolingcoilname"}, kUnit));
    Append(
        d,
        {tolerance("Coolingconvergencetolerance", "Cooling convergence tolerance", "供冷收敛公差"),
         Copy("Supplementalheatingcoiltype", "Supplemental heating coil type", "补充加热盘管类型"),
         Copy("Supplementalheatingcoilname", "Supplemental heating coil name", "补充加热盘管名称"),
         Sizable("Maximumsupplyairtemperaturefromsupplementalheater",
                 "Maximum supply air temperature from supplemental heater",
                 "补充加热器的最大送风温度", "C", Float(), kUnit),
         Row("Maximumoutdoordrybulbtemperatureforsupplementalheateroperation",
             "Maximum outdoor dry-bulb temperature for supplemental heater operation",
             "补充加热器运行的最大室外干球温度", "C", Float()),
         FanPlacement("Fanplacement"),
         // The fixed items show until the list first opens.
         Sorted(Combo(Row("SupplyAirFanOperatingModeScheduleName", "Heat pump operating mode",
                          "热泵运行模式", "", {}),
                      {"ContFanCycComp", "CycFanCycComp"}, Schedules()))});
    // The borrowed row keeps its key and its mirror; just the Chinese caption differs. SetLabel
    // takes both languages, so the English one is repeated unchanged.
    Patch(d, {"Outsideairmixername"}, SetLabel("Outside air mixer name", "新风混合箱名称"));

    // The empty check means the fan's name isn't checked on this form, whereas the air conditioner
    // passes NameCheck for it.
    Append(d, FanPage(kFan, {}, "Supplyairfanname", "CoolingAirInletNodeName"));

    // Gathers the keys from the air conditioner's cooling page instead of listing them, so a row
    // added to DxCoolingCoilPage reaches the heat pump without a change here. The rows arrive with
    // the air conditioner's mirrors and checks, which is why the patches below must come after the
    // append.
    std::vector<std::string> cooling;
    for (const FieldSpec& f : ac.fields)
        if (f.page == kCooling) cooling.push_back(f.prop);
    Append(d, same(cooling, kCooling));
    Patch(d, {"CoolingAvailabilityScheduleName", "CoolingAirInletNodeName"}, SetCheck(Text(true)));
    // A std::string, not "W": GCC 12 warns falsely (-Wrestrict) on the literal.
    FieldNamed(d, "CoolingRatedTotalCoolingCapacity").unit = std::string("W");
    // Switches off sorting for this one list on the heat pump; the air conditioner's row is a
    // separate copy and isn't affected.
    FieldNamed(d, "CoolingBasinHeaterOperatingScheduleName").sorted = false;
    // The borrowed mirror points at HeatingCoilAirInletNode, the inlet key of the electric coil
    // page. Here a DX coil follows, and its inlet is HeatingAirInletNodeName. The assignment
    // replaces the whole list, so the old target is dropped; without it the DX coil's greyed inlet
    // would stay blank.
    FieldNamed(d, "CoolingAirOutletNodeName").mirrors = {"HeatingAirInletNodeName"};
    Patch(d, {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName"},
          SetLabel("Total Cooling Capacity Function of Temperature Curve Name",
                   "冷凝总制冷量关于温度的函数曲线型"));
    // Removes the required check that Curve put on this row, so the heat pump accepts it blank.
    // The other curves on the page keep theirs.
    Patch(d, {"CoolingEnergyInputRatioFunctionofFlowFractionCurveName"}, SetCheck({}));

    // The electric coil page takes its size choices from the caller. The air conditioner passes
    // Autosize(), while the heat pump's supplemental heater uses the same autosize-or-blank pair
    // as the DX coil's own rows.
    const std::vector<std::string> sizeOrBlank = {"autosize", ""};
    Append(d, DxHeatingCoilPage(kHeating, "Heatingcoilname", "SHeatingCoilAirInletNode"));
    // This clears the whole check on the heating coil's name, including the rule that it differ
    // from the cooling coil's. The borrowed cooling coil row still carries its half of that rule,
    // so two equal names are still caught from that side.
    Patch(d, {"UnitHeatingName"}, SetCheck({}));

    // The prefix "SHeating" keeps these keys distinct from the DX coil's "Heating" ones on the
    // previous page. It also matches SHeatingCoilAirInletNode, to which the DX coil sends its
    // outlet.
    Append(d,
           ElectricCoilPage(kSupplemental, "SHeating", "Supplementalheatingcoilname", sizeOrBlank));
    Append(d, MixerPage(kMixer, "Outsideairmixername", "Airinletnodename"));
    // The heat pump's unit page has more rows than the air conditioner's, and it is broken into
    // columns as well, as is the DX heating page. Each break names a row that must remain on its
    // page.
    TwoColumns(d, kUnit, "Supplyairfanname");
    TwoColumns(d, kCooling, "CoolingCrankcaseHeaterCapacity");
    TwoColumns(d, kHeating, "HeatingDefrostStrategy");
    return d;
}

}  // namespace

// Builds each base before the forms derived from it, then adds six forms. The bases are const, so
// a derived form can't alter one that is registered later.
void RegisterPackagedTerminalForms(FormCatalog& forms) {
    // Serves three times as a base, for the hot-water form, the on/off form and the heat pump, and
    // is itself added last.
    const FormDescription fcvche = AirConditioner();
    const FormDescription fcvchw = HotWaterAirConditioner(fcvche);
    Add(forms, OnOffAirConditioner(
                   fcvche, "FOFCHE",
                   "ZoneHVAC:PackagedTerminalAirConditioner(Fan:OnOff_HeatingCoil:Electric)",
                   "整体式空调器(启停风机_电热盘管)"));
    // Starts from the hot-water form, so it gets its coil page from that step and its fan caption
    // from this one. Starting from fcvche would bring back the electric coil.
    Add(forms,
        OnOffAirConditioner(fcvchw, "FOFCHW",
                            "ZoneHVAC:PackagedTerminalAirConditioner(Fan:OnOff_HeatingCoil:Water)",
                            "整体式空调器(启停风机_水热盘管)"));
    Add(forms, fcvchw);

    // Taken from the electric form. HeatPump drops that form's heating page and reads just the
    // unit and cooling rows.
    const FormDescription pthp = HeatPump(fcvche);
    FormDescription onOff = Twin(pthp, "TFrmZoneHVAC_PackagedTerminalHeatPump_FanOnF",
                                 "DZoneHVAC_PackagedTerminalHeatPump_FanOnF",
                                 "PACKAGEDTERMINAL:HEATPUMP:AIRTOAIR(Fan:ONOFF)",
                                 "整体式空气－空气热泵末端(启停式风机)");
    onOff.pages[kFan] = {"Fan:OnOff", "启停风机"};
    // Empties the fixed items ContFanCycComp and CycFanCycComp for the on/off fan, leaving the
    // schedules as the list's source. The key is the heat pump's own spelling with capitals; the
    // air conditioner's similar row is written in lower case and is a different key.
    Patch(onOff, {"SupplyAirFanOperatingModeScheduleName"}, SetChoices({}));
    Add(forms, onOff);
    Add(forms, pthp);
    Add(forms, fcvche);
}

}  // namespace plenarium::forms::compound
