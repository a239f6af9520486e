// Unitary systems of the air loop: the single-speed air-to-air heat pump and
// the water-to-air heat pump, each with a constant-volume or an on/off fan,
// and the cooling-only DX system. A heat pump blows through its coils: fan,
// cooling coil, heating coil, supplemental heater; the coil pages are those
// of the zone units.
#include "editor/forms/compound/compound_forms.h"

namespace plenarium::forms::compound {

namespace {

// Page numbers of the two heat pumps, in the order of the page titles they hand to Head: 0 is
// "Primary Info", 4 is "S Heating Coil". Moving a title means moving its constant too, since the
// page builders, TwoColumns and the on/off form's new fan title go by these numbers. The cool-only
// form has its own two pages and does not use them.
constexpr int kUnit = 0, kFan = 1, kCooling = 2, kHeating = 3, kSupplemental = 4;

// A greyed type combo showing the stored type; `keys` are the engine's.
FieldSpec TypeCopy(std::string prop, std::string en, std::string cn,
                   std::vector<std::string> keys) {
    // The row has an empty unit and an empty check, so the star comes from Star alone and not from
    // a required check. The property name has to match the form's data, while the keys fill the
    // combo's items.
    return Star(Disabled(SimpleCombo(
        Combo(Row(std::move(prop), std::move(en), std::move(cn), "", {}), std::move(keys)))));
}

// A sub-object's name repeated greyed on the unit's page.
FieldSpec NameCopyOf(std::string prop, std::string en, std::string cn) {
    // Differs from TypeCopy in having no keys to list. The air-to-air page uses it for its fan and
    // coil names, where the water-to-air page uses plain Copy rows.
    return Star(Disabled(SimpleCombo(Row(std::move(prop), std::move(en), std::move(cn), "", {}))));
}

// The zone whose thermostat controls the unit: picked from the building's
// zones, or typed.
FieldSpec ControllingZone() {
    // The fixed item list is empty because the choices come from the zone picker. Text(true) is
    // the row's check and Star its mark; the two are set separately, so a change to one needs the
    // same change to the other. Both heat pumps share this row and thus its property name.
    return Star(
        Combo(Row("ControllingZoneOrThermostatLocation", "Controlling zone or thermostat location",
                  "控制热区或温控器位置", "", Text(true)),
              {}, Picker(ListSource::Zones)));
}

// The fan's inlet is the unit's air inlet and typed on the fan's page; the
// supplemental heater's outlet is the unit's air outlet.
void ChainTheUnitPorts(FormDescription& d) {
    // Needs the fan page and the supplemental heater page already appended, as it looks their rows
    // up by name. The reference points at a row of the form, so no rows should be added while it
    // is in use.
    FieldSpec& inlet = FieldNamed(d, "FanInletNode");
    inlet.disabled = false;
    // Assigning the list replaces whatever targets the fan page had set, so the unit's inlet copy
    // becomes the one target. The unit page must therefore have a row named
    // HeatPumpAirInletNodeName; both heat pumps add it as a Copy.
    inlet.mirrors = {"HeatPumpAirInletNodeName"};
    FieldNamed(d, "SHeatingCoilAirOutletNode").mirrors = {"HeatPumpAirOutletNodeName"};
    // The setpoint node keeps its star although its check is emptied, so here the star does not
    // follow from a required check.
    Patch(d, {"SHeatingCoilTempSetpointNode"}, [](FieldSpec& f) {
        f.check = {};
        f.star = true;
    });
}

// The DX cooling coil's page as these classes name it: the longer cut of
// the ratio's name and the temperature curve's caption ending in "型".
void DxCoolingAsUnitary(FormDescription& d) {
    // After this assignment the row answers to the name ending in "Laten" and no longer to the one
    // ending in "Lat". Later lookups must use the longer name, and the function is meant to run
    // once per form, after the DX cooling page has been appended.
    FieldNamed(d, "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLat").prop =
        "CoolingRatioofInitialMoistureEvaporationRateandSteadyStateLaten";
    Patch(d, {"CoolingAvailabilityScheduleName"}, SetCheck(Text(true)));
    Patch(d, {"CoolingTotalCoolingCapacityFunctionofTemperatureCurveName"},
          SetLabel("Total Cooling Capacity Function of Temperature Curve Name",
                   "冷凝总制冷量关于温度的函数曲线型"));
}

// Builds the form page by page: append a shared page, then patch the rows that differ here,
// because a patch finds its rows by name. Each component's page is given the air inlet row of the
// next one: fan to CoolingAirInletNodeName, cooling coil to HeatingAirInletNodeName, heating coil
// to SHeatingCoilAirInletNode. ChainTheUnitPorts then ties the two ends of that chain to the
// unit's own inlet and outlet.
FormDescription AirToAir() {
    FormDescription d = Head("TFrmUnitarySystem_HeatPump_AirToAir_FanCon",
                             "DUnitarySystem_HeatPump_AirToAir_FanCon",
                             "UnitarySystem:HeatPump:AirToAir(Fan:ConstantVolume)",
                             "空气-空气单元式热泵系统(定风量风机)",
                             {{"Primary Info", "基本属性"},
                              {"Fan:ConstantVolume", "定风量风机"},
                              {"Cooling Coil", "冷盘管"},
                              {"Heating Coil:Electric", "热盘管"},
                              {"S Heating Coil", "补充电热盘管"}});
    // The form is set to open on page 3, the heating coil, and not on the unit's page. The on/off
    // form does not reset this.
    d.openPage = kHeating;
    d.maximizeBox = true;
    d.width = 945;
    d.height = 685;
    auto flow = [](const char* prop, const char* en, const char* cn, FieldCheck check) {
        // Read before the check is moved into Row, so the star does not depend on a moved-from
        // object. Taking the star from the check keeps the two in step: the cooling and heating
        // flows pass Required(FloatMin(0)) and get a star, the flow for neither passes plain
        // FloatMin(0).
        const bool required = check.required;
        FieldSpec f = Combo(Row(prop, en, cn, "m3/s", std::move(check)), Autosize());
        f.star = required;
        return f;
    };
    // The name rows here are the ones the page builders below refer to by string:
    // SupplyAirFanName, CoolingCoilName, HeatingCoilName and SupplementalHeatingCoilName. A
    // renamed row has to be renamed in the matching builder call as well. The same holds for the
    // two air node copies, which ChainTheUnitPorts names.
    Append(d, {Star(Row("NameOfHeatPump", "Name of heat pump", "热泵名称", "", NameCheck())),
               Star(ScheduleCombo(Row("AvailabilityScheduleName", "Availability schedule name",
                                      "运行时间表", "", Text(true)))),
               flow("SupplyAirVolumetricFlowRateDuringCoolingOperation",
                    "Supply air volumetric flow rate during cooling operation", "供冷时送风量",
                    Required(FloatMin(0))),
               flow("SupplyAirVolumetricFlowRateDuringHeatingOperation",
                    "Supply air volumetric flow rate during heating operation", "供热时送风量",
                    Required(FloatMin(0))),
               flow("SupplyAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded",
                    "Supply air volumetric flow rate when no cooling or heating is needed",
                    "非供冷和供热时送风量", FloatMin(0)),
               // No 7.2 field takes it: not required.
               Combo(Row("FractionOfTheSupplyAirVolumetricFlow",
                         "Fraction of the supply air volumetric flow that goes through the "
                         "controlling zone",
                         "通过控制区的风量占总风量或设计风量的比例", "", FloatRange(0, 1)),
                     Autosize()),
               TypeCopy("SupplyAirFanType", "Supply air fan type", "送风风机类型",
                        {"Fan:OnOff", "Fan:ConstantVolume"}),
               NameCopyOf("SupplyAirFanName", "Supply air fan name", "送风风机名称"),
               TypeCopy("HeatingCoilType", "Heating coil type", "热盘管类型",
                        {"Coil:Heating:DX:SingleSpeed"}),
               NameCopyOf("HeatingCoilName", "Heating coil name", "热盘管名称"),
               TypeCopy(
                   "CoolingCoilType", "Cooling coil type", "冷盘管类型",
                   {"Coil:Cooling:DX:SingleSpeed", "CoilSystem:Cooling:DX:HeatExchangerAssisted"}),
               NameCopyOf("CoolingCoilName", "Cooling coil name", "冷盘管名称"),
               TypeCopy("SupplementalHeatingCoilType", "Supplemental heating coil type",
                        "补充加热盘管类型", {"Coil:Heating:Gas", "Coil:Heating:Electric"}),
               NameCopyOf("SupplementalHeatingCoilName", "Supplemental heating coil name",
                          "补充加热盘管名称"),
               Star(Sizable("MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater",
                            "Maximum supply air temperature from heat pump supplemental heater",
                            "补充加热盘管的最大送风温度", "C", Float(), kUnit)),
               Row("MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation",
                   "Maximum outdoor dry-bulb temperature for supplemental heater operation",
                   "补充加热盘管运行时最高送风温度", "C", AtMost(21)),
               // The engine's keys; the fan always blows through the coils.
               Disabled(Combo(Row("FanPlacement", "Fan placement", "风机位置", "", {}),
                              {"BlowThrough", "DrawThrough"})),
               Star(ScheduleCombo(Row("SupplyAirFanOperatingModeScheduleName",
                                      "Supply air fan operating mode schedule name",
                                      "送风风机运行模式时间表名", "", Text(true)))),
               Copy("HeatPumpAirInletNodeName", "Heat pump air inlet node name", "热泵进风点"),
               Copy("HeatPumpAirOutletNodeName", "Heat pump air outlet node name", "热泵出风点")});
    // The engine requires the zone: shown and required, as on the water-to-air unit.
    Append(d, {ControllingZone()});

    // The last argument is the cooling coil's inlet row, which the next call adds. The link is by
    // name, so the target need not exist yet at this point.
    Append(d, FanPage(kFan, NameCheck(), "SupplyAirFanName", "CoolingAirInletNodeName"));
    Append(d, DxCoolingCoilPage(kCooling, "CoolingCoilName", "HeatingAirInletNodeName"));
    // Has to follow the DX cooling page, whose rows it renames and relabels, and comes before the
    // patches that are particular to this form.
    DxCoolingAsUnitary(d);
    Patch(d, {"CoolingAirInletNodeName"}, SetCheck(Text(true)));
    // Leaves the two tank lists in their own order. The on/off form is made from this one and
    // turns sorting on again for both.
    Patch(d, {"CoolingSupplyWaterStorageTankName", "CoolingCondensateCollectionWaterStorageTankName"},
          [](FieldSpec& f) { f.sorted = false; });
    // The item shows until the list first opens.
    Patch(d, {"CoolingBasinHeaterOperatingScheduleName"}, SetChoices(Autosize()));

    Append(d, DxHeatingCoilPage(kHeating, "HeatingCoilName", "SHeatingCoilAirInletNode"));
    Patch(d,
          {"HeatingRatedTotalHeatingCapacity", "HeatingRatedAirFlowRate",
           "HeatingResistiveDefrostHeaterCapacity"},
          [](FieldSpec& f) {
              // Replaces the whole item list of the three rows and keeps it unsorted. The on/off
              // form sorts two of them again, the capacity and the defrost heater;
              // HeatingRatedAirFlowRate stays unsorted in both forms.
              f.choices = Autosize();
              f.sorted = false;
          });
    FieldNamed(d, "HeatingRatedTotalHeatingCapacity").unit = "";
    // With sorting off the items keep the order given here, ReverseCycle before Resistive. Sorted,
    // they would swap, because "Res" comes before "Rev"; that is the order the on/off form shows.
    Patch(d, {"HeatingDefrostStrategy"}, [](FieldSpec& f) {
        f.choices = {"ReverseCycle", "Resistive"};
        f.sorted = false;
    });
    Patch(d, {"HeatingDefrostControl"}, [](FieldSpec& f) {
        f.choices = {"Timed", "OnDemand"};
        f.sorted = false;
    });

    // Supplies the rows whose names start with SHeating, among them the inlet that the heating
    // coil's page refers to and the outlet and setpoint node that ChainTheUnitPorts edits. It must
    // therefore come before that call.
    Append(d, ElectricCoilPage(kSupplemental, "SHeating", "SupplementalHeatingCoilName",
                               Autosize()));
    ChainTheUnitPorts(d);
    // The two DX pages each name a row for the two-column layout, while the water-to-air form
    // gives TwoColumns just the page. Renaming either row means changing it here too.
    TwoColumns(d, kCooling, "CoolingCrankcaseHeaterCapacity");
    TwoColumns(d, kHeating, "HeatingDefrostStrategy");
    return d;
}

// The on/off fan: its captions, and six more lists in alphabetical order.
FormDescription AirToAirOnOff(const FormDescription& fanCon) {
    // Starts from the finished constant-volume form, so a change made in AirToAir reaches this one
    // unless it is overridden below. The class name, data object and captions are given anew; the
    // width of 945 and the opening page are left as they were.
    FormDescription d = Twin(fanCon, "TFrmUnitarySystem_HeatPump_AirToAir_FanOnF",
                             "DUnitarySystem_HeatPump_AirToAir_FanOnF",
                             "UnitarySystem:HeatPump:AirToAir(Fan:ONOff)",
                             "空气-空气单元式热泵系统(启停式风机)");
    // Replaces the title of page 1 and leaves the rows on that page alone.
    d.pages[kFan] = {"Fan:OnOff", "启停风机"};
    d.maximizeBox = false;
    d.height = 676;
    // The patch touches the sort flag and not the items, so the choices set in AirToAir stay. The
    // two lists after it get both new items and the flag.
    Patch(d,
          {"CoolingSupplyWaterStorageTankName", "CoolingCondensateCollectionWaterStorageTankName",
           "HeatingRatedTotalHeatingCapacity", "HeatingResistiveDefrostHeaterCapacity"},
          [](FieldSpec& f) { f.sorted = true; });
    Patch(d, {"HeatingDefrostStrategy"}, [](FieldSpec& f) {
        f.choices = {"Resistive", "ReverseCycle"};
        f.sorted = true;
    });
    Patch(d, {"HeatingDefrostControl"}, [](FieldSpec& f) {
        f.choices = {"OnDemand", "Timed"};
        f.sorted = true;
    });
    return d;
}

// Follows the same steps as AirToAir, but takes both coil pages from one call,
// WaterToAirCoilPages, which the zone unit's form shares. Adjustments for this form belong here
// after that call, since an edit in the shared builder would change the zone forms as well.
FormDescription WaterToAir() {
    FormDescription d = Head("TFrmUnitarySystem_HeatPump_WaterToAir_FanCon",
                             "DUnitarySystem_HeatPump_WaterToAir_FanCon",
                             "UnitarySystem:HeatPump:WaterToAir(Fan:ConstantVolume)",
                             "水-空气单元式热泵系统(定风量风机)",
                             {{"Primary Info", "基本属性"},
                              {"Fan:CV", "定风量风机"},
                              {"Cooling Coil", "冷盘管"},
                              {"Heating Coil:Electric", "热盘管"},
                              {"S Heating Coil", "补充电热盘管"}});
    // Joins the star and the required check for the two convergence tolerances, both numbers with
    // a lower bound of 0 and no unit.
    auto convergence = [](const char* prop, const char* en, const char* cn) {
        return Star(Row(prop, en, cn, "", Required(FloatMin(0))));
    };
    // The limits on cycling match those of the zone unit: rate 0 to 5, time constant 0 to 500,
    // on-cycle power fraction 0 to 0.05. A fraction of 0.03 lies within the range, 0.1 does not.
    // The fan delay has a lower bound and no upper one.
    Append(
        d,
        {Star(Row("HeatPumpName", "Heat pump Name", "热泵名称", "", NameCheck())),
         Star(ScheduleCombo(
             Row("AvailabilitySchedule", "Availability schedule", "运行时间表", "", Text(true)))),
         Copy("HeatPumpAirInletNodeName", "Heat pump air inlet node name", "热泵进风点"),
         Copy("HeatPumpAirOutletNodeName", "Heat pump air outlet node name", "热泵出风点"),
         UnitFlow("DesignAirFlowRateThroughTheHeatPump",
                  "Design air flow rate through the heat pump", "热泵设计风量", true),
         ControllingZone(),
         // No 7.2 field takes it: not required.
         Combo(Row("FractionOfTheTotalVolumeFlowThatGoesThroughTheControllingZone",
                   "Fraction of the total volume flow that goes through the controlling zone",
                   "通过控制区的风量占总风量或设计风量的比例", "", FloatRange(0, 1)),
               Autosize()),
         TypeCopy("SupplyAirFanType", "Supply air fan type", "送风风机类型", {"Fan:OnOff"}),
         Copy("SupplyAirFanName", "Supply air fan name", "送风风机名称"),
         TypeCopy("HeatingCoilType", "Heating coil type", "热盘管类型",
                  {"Coil:Heating:WaterToAirHeatPump:ParameterEstimation",
                   "Coil:Heating:WaterToAirHeatPump:EquationFit"}),
         Copy("HeatingCoilName", "Heating coil name", "热盘管名称"),
         convergence("HeatingConvergence", "Heating Convergence", "供热收敛公差"),
         TypeCopy("CoolingCoilType", "Cooling coil type", "冷盘管类型",
                  {"Coil:Cooling:WaterToAirHeatPump:ParameterEstimation",
                   "Coil:Cooling:WaterToAirHeatPump:EquationFit"}),
         Copy("CoolingCoilName", "Cooling coil name", "冷盘管名称"),
         convergence("CoolingCoilConvergence", "Cooling coil convergence", "供冷收敛公差"),
         Row("MaximumONOFFCyclingRate", "Maximum ON/OFF Cycling Rate", "最大启停循环频率", "S",
             FloatRange(0, 5)),
         Row("HeatPumpTimeConstant", "Heat Pump Time Constant", "热泵时间常数", "S",
             FloatRange(0, 500)),
         Row("FractionOfOnCyclePowerUse", "Fraction of On-Cycle Power Use ", "启停能耗比", "",
             FloatRange(0, 0.05f)),
         Row("HeatPumpFanDelayTime", "Heat pump fan delay time", "热泵风机延迟开启时间", "",
             FloatMin(0)),
         TypeCopy("SupplementalHeatingCoilType", "Supplemental heating coil type",
                  "补充加热盘管类型", {"Coil:Heating:Gas", "Coil:Heating:Electric"}),
         Copy("SupplementalHeatingCoilName", "Supplemental heating coil name", "补充加热盘管名称"),
         Star(Sizable("MaximumSupplyAirTemperatureFromHeatPumpSupplementalHeater",
                      "Maximum supply air temperature from heat pump supplemental heater",
                      "热泵补充加热器的最大送风温度", "C", Float(), kUnit)),
         Row("MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation",
             "Maximum outdoor dry-bulb temperature for supplemental heater operation",
             "补充加热器运行时的最大室外干球温度", "C", AtMost(21)),
         Row("NodeNameOfOutdoorDryBulbTemperatureSensor",
             "Node name of outdoor dry-bulb temperature sensor", "室外干球温度的感应点", "", {}),
         // The engine's keys; the fan always blows through the coils.
         Disabled(Sorted(Combo(Row("FanPlacement", "Fan placement", "风机位置", "", {}),
                               {"BlowThrough", "DrawThrough"}))),
         Sorted(
             Combo(Row("HeatPumpOperatingMode", "Heat pump operating mode", "热泵运行模式", "", {}),
                   {"ContFanCycComp", "CycFanCycComp"}))});
    // The water coil's inlet row is called CoolingCoilAirInletNodeName, not
    // CoolingAirInletNodeName as on the DX page. Using the DX name here would break the link from
    // fan to coil.
    Append(d, FanPage(kFan, NameCheck(), "SupplyAirFanName", "CoolingCoilAirInletNodeName"));
    // Gives the fan's flow a sorted list of two entries. The on/off form puts the standard
    // autosize choice back when the forms are registered.
    Patch(d, {"MaxFlowRate"}, [](FieldSpec& f) {
        f.choices = {"", "autosize"};
        f.sorted = true;
    });
    Append(d, WaterToAirCoilPages(kCooling, kHeating));
    // Overrides the items that the shared builder gave these three heating rows, so it has to come
    // after that call. The matching cooling rows keep the builder's choice.
    Patch(d,
          {"HeatingRatedAirVolumetricFlowRate", "HeatingRatedWaterVolumetricFlowRate",
           "HeatingRatedHeatingCapacity"},
          SetChoices({"autosize", ""}));
    Append(d, ElectricCoilPage(kSupplemental, "SHeating", "SupplementalHeatingCoilName",
                               Autosize()));
    ChainTheUnitPorts(d);
    d.width = 934;
    d.height = 623;
    // The fan page and the supplemental heater page are left out and keep their layout.
    for (int page : {kUnit, kCooling, kHeating}) TwoColumns(d, page);
    return d;
}

// The cooling-only system: the coil's air nodes are the system's, typed on
// the coil's page.
FormDescription CoolOnly() {
    // Has a single component, so the air path is short: the coil's inlet is typed and passed to
    // the system's inlet copy, and the coil's outlet is tied to the system's outlet copy. There is
    // no fan page and no heating page, and ChainTheUnitPorts is not called, as its rows do not
    // exist here.
    FormDescription d = Head("TFrmAirLoopHVAC_UnitaryCoolOnly_CoilHS",
                             "DAirLoopHVAC_UnitaryCoolOnly_CoilHS", "AirLoopHVAC:UnitaryCoolOnly",
                             "直膨冷盘管系统",
                             {{"Primary Info", "基本属性"}, {"Cooling Coil Info", "冷盘管属性"}});
    // For fixed key lists with no unit and no check, hence no star. Items are shown sorted, so the
    // order in which a caller lists them does not matter.
    auto choice = [](const char* prop, const char* en, const char* cn,
                     std::vector<std::string> items) {
        return Sorted(Combo(Row(prop, en, cn, "", {}), std::move(items)));
    };
    Append(d,
           {Star(Row("Name", "Name", "直膨冷盘管系统名称", "", NameCheck())),
            Star(ScheduleCombo(Row("AvailabilityScheduleName", "Availability Schedule Name",
                                   "运行时间表", "", Text(true)))),
            Copy("DXCoolingCoilSystemInletNodeName", "DX Cooling Coil System Inlet Node Name",
                 "直膨冷盘管系统进口点"),
            Copy("DXCoolingCoilSystemOutletNodeName", "DX Cooling Coil System Outlet Node Name",
                 "直膨冷盘管系统出口点"),
            Star(Row("DXCoolingCoilSystemSensorNodeName", "DX Cooling Coil System Sensor Node Name",
                     "直膨冷盘管系统控制点", "", Text(true))),
            Copy("CoolingCoilObjectType", "Cooling Coil Object Type", "冷盘管类型"),
            Copy("CoolingCoilName", "Cooling Coil Name", "冷盘管名称"),
            choice("DehumidificationControlType", "Dehumidification Control Type", "除湿控制器类型",
                   {"CoolReheat", "Multimode", "None"}),
            choice("RunonSensibleLoad", "Run on Sensible Load", "根据显热负荷运行", {"No", "Yes"}),
            choice("RunonLatentLoad", "Run on Latent Load", "根据潜热负荷运行", {"No", "Yes"})});
    // The coil is page 1 of this form, written as a number because kCooling is 2. Where the heat
    // pump names the next coil's inlet, this call names the system's outlet, as nothing follows
    // the coil.
    Append(d, DxCoolingCoilPage(1, "CoolingCoilName", "DXCoolingCoilSystemOutletNodeName"));
    DxCoolingAsUnitary(d);
    // No fan feeds this coil, so nothing else would fill its inlet. The row is opened for typing,
    // must hold text, and passes its value to the system's inlet row.
    Patch(d, {"CoolingAirInletNodeName"}, [](FieldSpec& f) {
        f.disabled = false;
        f.check = Text(true);
        f.mirrors = {"DXCoolingCoilSystemInletNodeName"};
    });
    Patch(d, {"CoolingCondenserType"}, [](FieldSpec& f) { f.sorted = true; });
    // The item only: no list fills it.
    Patch(d, {"CoolingBasinHeaterOperatingScheduleName"}, [](FieldSpec& f) {
        f.choices = Autosize();
        f.list = {};
    });
    d.width = 916;
    d.height = 582;
    TwoColumns(d, 1, "CoolingCrankcaseHeaterCapacity");
    return d;
}

}  // namespace

void RegisterUnitarySystemForms(FormCatalog& forms) {
    // Kept in a local because it is used twice, as the base of the on/off form and as a form of
    // its own. Both are complete before they are added.
    const FormDescription airToAir = AirToAir();
    Add(forms, AirToAirOnOff(airToAir));
    Add(forms, airToAir);

    const FormDescription waterToAir = WaterToAir();
    // Apart from its names and captions this form differs from the constant-volume one in a single
    // row, the fan's MaxFlowRate. The size and the coil pages carry over.
    FormDescription onOff = Twin(waterToAir, "TFrmUnitarySystem_HeatPump_WaterToAir_FanOnF",
                                 "DUnitarySystem_HeatPump_WaterToAir_FanOnF",
                                 "UnitarySystem:HeatPump:WaterToAir(Fan:OnOFF)",
                                 "水-空气单元式热泵系统(启停式风机)");
    // Undoes the two-entry sorted list that WaterToAir set. The edit is made on the twin, so the
    // constant-volume form, which is const, keeps its own list.
    Patch(onOff, {"MaxFlowRate"}, [](FieldSpec& f) {
        f.choices = Autosize();
        f.sorted = false;
    });
    Add(forms, onOff);
    Add(forms, waterToAir);

    Add(forms, CoolOnly());
}

}  // namespace plenarium::forms::compound
