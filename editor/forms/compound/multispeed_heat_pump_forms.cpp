// The multi-speed air-to-air heat pump: the unit, its fan, a four-speed DX
// cooling coil and a four-speed DX heating coil (each on a page of its own
// fields and two pages of speeds, 1 and 2 then 3 and 4) and the supplemental
// heater. The speed blocks are written for speed 1 and repeated.
#include <QEvent>
#include <QObject>
#include <tuple>

#include "editor/forms/compound/compound_forms.h"
#include "editor/formkit/property_form.h"

namespace plenarium::forms::compound {

namespace {

// Positions in the page list of MultiSpeed, which has to keep the same order. The gaps are
// deliberate: speeds 3 and 4 go one page further than the constant says, so pages 4 and 7 are
// taken although no name stands for them.
constexpr int kUnit = 0, kFan = 1, kCooling = 2, kCoolingSpeeds = 3, kHeating = 5,
              kHeatingSpeeds = 6, kSupplemental = 8;

// The empty entry lets a user clear a size again after choosing autosize.
const std::vector<std::string> kSizeOrBlank = {"autosize", ""};
const std::vector<std::string> kFuels = {"Diesel",   "Electricity", "FuelOil#1", "FuelOil#2",
                                         "Gasoline", "NaturalGas",  "PropaneGas"};

// The greyed fan placement of a unit stored without one (older project
// files) shows "BlowThrough" once the values are in, so OK stores what the
// node's air path says; the engine stops on an empty placement.
class PlacementFill : public QObject {
public:
    // Making the form the parent hands ownership to Qt: the filter is deleted together with the
    // form, so nobody has to keep or free the pointer.
    explicit PlacementFill(TPropertyForm& form) : QObject(&form), form_(form) {
        form.installEventFilter(this);
    }

protected:
    // Qt calls this before the form itself handles the event, and for every event sent to the
    // form, so the work is limited to Show.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &form_ && e->type() == QEvent::Show) {
            QWidget* placement = form_.Control("SupplyAirFanPlacement");
            // Control may find no such widget, hence the null test. A stored DrawThrough is left
            // alone because only an empty text is replaced, which also makes it harmless that Show
            // arrives again when the form is hidden and reopened.
            if (placement && TPropertyForm::TextOf(placement).empty())
                TPropertyForm::SetTextOf(placement, "BlowThrough");
        }
        // The base class returns false, so the form still receives its Show event. Returning true
        // here would swallow it.
        return QObject::eventFilter(watched, e);
    }

private:
    // The reference stays valid because the form is also the parent that deletes this object.
    TPropertyForm& form_;
};

// A count of speeds, 2 to 4: a whole number, as the engine takes it.
FieldCheck Speeds() {
    // Starts from the whole-number check and adds both limits: 2, 3 and 4 pass, while 1, 5 and 2.5
    // do not. The upper limit matches the four speed blocks that MultiSpeed builds. Whether a
    // blank is accepted is left to the caller, and the unit page adds Required.
    FieldCheck c = Int();
    c.checkMin = c.checkMax = true;
    c.min = 2;
    c.max = 4;
    return c;
}

// A combo with no fixed items whose list comes from the curves of one class, so a row for a
// quadratic curve does not offer biquadratic ones.
FieldSpec Curve(std::string prop, std::string en, std::string cn, const char* curveClass,
                FieldCheck check, int page) {
    FieldSpec f = Sorted(Combo(
        Row(std::move(prop), std::move(en), std::move(cn), "", std::move(check), page), {},
        CurvesOf({curveClass})));
    // The star follows the check, so a curve row cannot be required without showing it. The flag
    // must be read from the finished row, since the check parameter was moved into it above.
    f.star = f.check.required;
    return f;
}

// A combo of fixed items without a check, so it may stay blank. Pass false for sorted where the
// written order matters, as with Yes before No, which sorting would turn round.
FieldSpec Choice(std::string prop, std::string en, std::string cn, std::vector<std::string> items,
                 int page, bool sorted = true) {
    FieldSpec f = Combo(Row(std::move(prop), std::move(en), std::move(cn), "", {}, page),
                        std::move(items));
    f.sorted = sorted;
    return f;
}

// These rows give no page number and so land on the first page, kUnit. The Copy rows repeat values
// entered on the other pages: CName on the cooling page, for example, is mirrored to
// CoolingCoilName here, so renaming a property means changing its Mirror partner as well.
std::vector<FieldSpec> UnitPage() {
    // Serves the nine flow rows of this page, with the star and the required check both driven by
    // the same flag.
    auto flow = [](std::string prop, std::string en, std::string cn, const char* unit,
                   bool required) {
        FieldSpec f = Combo(Row(std::move(prop), std::move(en), std::move(cn), unit,
                                required ? Required(FloatMin(0)) : FloatMin(0)),
                            kSizeOrBlank);
        f.star = required;
        return f;
    };
    // The coil and fan names, types and unit nodes are Copy rows; the controls, limits and heat
    // recovery settings are entered here. The lower limit of 0.01 for the heat recovery
    // temperature shuts out zero, and the two speed counts wrap Speeds in Required, which the
    // matching rows on the coil pages do not.
    std::vector<FieldSpec> rows = {
        Star(Row("NameOfMultispeedHeatPump", "Name of multispeed heat pump", "多速热泵名称", "",
                 NameCheck())),
        Star(ScheduleCombo(Row("AvailabilityScheduleName", "Availability schedule name",
                               "运行时间表", "", Text(true)))),
        Copy("HeatPumpAirInletNodeName", "Heat pump air inlet node name", "热泵进风点"),
        Copy("HeatPumpAirOutletNodeName", "Heat pump air outlet node name", "热泵出风点"),
        // Picked from the building's zones, or typed.
        Sorted(Combo(Row("ControllingZoneOrThermostatLocation",
                         "Controlling zone or thermostat location", "控制热区或温控器位置", "", {}),
                     {}, Picker(ListSource::Zones))),
        Copy("SupplyAirFanType", "Supply air fan type", "送风风机类型"),
        Copy("SupplyAirFanName", "Supply air fan name", "送风风机名称"),
        // The engine's keys; the fan always blows through the coils.
        Star(Disabled(Sorted(Combo(Row("SupplyAirFanPlacement", "Supply air fan placement",
                                       "送风风机位置", "", Text(true)),
                                   {"BlowThrough", "DrawThrough"})))),
        Star(Row("SupplyAirFanOperatingModeScheduleName",
                 "Supply air fan operating mode schedule name", "送风风机运行模式时间表名", "",
                 {})),
        Copy("HeatingCoilType", "Heating coil type", "加热盘管类型"),
        Copy("HeatingCoilName", "Heating coil name", "加热盘管名称"),
        Row("MinimumOutdoorDryBulbTemperatureForCompressorOperation",
            "Minimum outdoor dry-bulb temperature for compressor operation",
            "压缩机运行的最小室外干球温度", "C", FloatRange(-20, -8)),
        Copy("CoolingCoilType", "Cooling coil type", "冷盘管类型"),
        Copy("CoolingCoilName", "Cooling coil name", "冷盘管名称"),
        Copy("SupplementalHeatingCoilType", "Supplemental heating coil type", "补充冷盘管类型"),
        Copy("SupplementalHeatingCoilName", "Supplemental heating coil name", "补充冷盘管名称"),
        Combo(Row("MaximumSupplyAirTemperatureFromSupplementalHeater",
                  "Maximum supply air temperature from supplemental heater",
                  "热泵补充加热器的最大送风温度", "C", Float()),
              kSizeOrBlank),
        // At most 21, as the engine takes it.
        Row("MaximumOutdoorDryBulbTemperatureForSupplementalHeaterOperation",
            "Maximum outdoor dry-bulb temperature for supplemental heater operation",
            "补充加热器运行时的最大室外干球温度", "C", AtMost(21)),
        Row("AuxiliaryOnCycleElectricPower", "Auxiliary On-Cycle Electric Power",
            "循环开启时的辅助电耗", "W", FloatMin(0)),
        Row("AuxiliaryOffCycleElectricPower", "Auxiliary Off-Cycle Electric Power",
            "循环关闭时的辅助电耗", "W", FloatMin(0)),
        Row("DesignHeatRecoveryWaterFlowRate", "Design Heat Recovery Water Flow Rate",
            "设计热回收水流量", "m3/s", FloatMin(0)),
        Row("MaximumTempForHeatRecovery", "Maximum Temp for Heat Recovery", "热回收最小温度", "C",
            FloatRange(0.01f, 100)),
        Row("HeatRecoveryWaterInletNodeName", "Heat recovery water inlet node name", "热回收进水点",
            "", {}),
        Row("HeatRecoveryWaterOutletNodeName", "Heat recovery water outlet node name",
            "热回收出水点", "", {}),
        flow("SupplyAirVolumetricFlowRateWhenNoCoolingOrHeatingIsNeeded",
             "Supply air volumetric flow rate when no cooling or heating is needed",
             "非供冷和供热时的风量", "", false),
        Star(Row("NumberOfSpeedsForHeating", "Number of speeds for heating", "供热时的速度级数", "",
                 Required(Speeds()))),
        Star(Row("NumberOfSpeedsForCooling", "Number of speeds for cooling", "制冷时的速度级数", "",
                 Required(Speeds())))};
    // The flag does two jobs: it makes the four heating flows required and the cooling ones
    // optional, and it also picks the word heating or cooling for the English caption. Changing it
    // for one mode would therefore put the wrong word in that mode's captions.
    for (const auto& [mode, cn, required] :
         {std::tuple{"Heating", "供热", true}, std::tuple{"Cooling", "制冷", false}}) {
        for (int n = 1; n <= 4; ++n) {
            const std::string i = std::to_string(n);
            // Cooling at n = 3 gives the property
            // SupplyAirVolumetricFlowRateDuringCoolingOperationSpeed3 and the caption 制冷时的风量(速度3).
            // The std::string wrappers are needed because two char pointers cannot be joined with
            // +.
            rows.push_back(flow(std::string("SupplyAirVolumetricFlowRateDuring") + mode +
                                    "OperationSpeed" + i,
                                std::string("Supply air volumetric flow rate during ") +
                                    (required ? "heating" : "cooling") + " operation, Speed " + i,
                                std::string(cn) + "时的风量(速度" + i + ")", "m3/s", required));
        }
    }
    return rows;
}

// The leading C keeps these properties apart from those of the heating coil, which start with H,
// since both coils live in one form description.
std::vector<FieldSpec> CoolingPage() {
    const int p = kCooling;
    // The name check is given HName, and the heating page gives CName in return, so renaming
    // either property touches both pages. The inlet node is disabled because its value follows
    // from the fan page, and the outlet node is mirrored on to the heating coil's inlet.
    return {
        Star(Mirror(Row("CName", "Name", "名称", "", DxCoilName("HName"), p), "CoolingCoilName")),
        Star(ScheduleCombo(
            Row("CAvailabilitySchedule", "Availability Schedule", "可用时间表", "", Text(true), p))),
        Choice("CCondenserType", "Condenser Type", "冷凝器类型", {"AirCooled", "EvaporativelyCooled"},
               p),
        Sorted(Combo(Row("CSupplyWaterStorageTankName", "Supply Water Storage Tank Name",
                         "供水储水器名称", "", {}, p),
                     {}, WaterTanks())),
        Sorted(Combo(Row("CCondensateCollectionWaterStorageTankName",
                         "Condensate Collection Water Storage Tank Name", "冷凝回收用储水器名称",
                         "", {}, p),
                     {}, WaterTanks())),
        Choice("CApplyPartLoadFractiontoSpeedsgreaterthan1",
               "Apply Part Load Fraction to Speeds greater than 1",
               "当速度大于速度1时部分负荷率是否适用", {"Yes", "No"}, p, false),
        Choice("CApplyLatentDegradationtoSpeedsgreaterthan1",
               "Apply Latent Degradation to Speeds greater than 1",
               "当速度大于速度2时潜热退化是否适用", {"Yes", "No"}, p, false),
        Row("CCrankcaseHeaterCapacity", "Crankcase Heater Capacity", "曲柄轴箱加热器容量", "W",
            FloatMin(0), p),
        Row("CMaximumOutdoorDrybulbTemperatureforCrankcaseHeaterOperation",
            "Maximum Outdoor Dry-bulb Temperature for Crankcase Heater Operation",
            "曲柄轴箱加热器运行时的最大室外干球温度", "℃", FloatMin(0), p),
        Row("CBasinHeaterCapacity", "Basin Heater Capacity ", "水槽加热器容量", "W/K", FloatMin(0),
            p),
        Row("CBasinHeaterSetpointTemperature", "Basin Heater Setpoint Temperature",
            "水槽加热器定位点的温度", "℃", FloatMin(2), p),
        // Typed: no list fills it.
        Choice("CBasinHeaterOperatingScheduleName", "Basin Heater Operating Schedule Name",
               "水槽加热器运行时间表", {}, p),
        Choice("CFuelType", "Fuel Type", "燃料类型", kFuels, p),
        Row("CNumberofspeeds", "Number of speeds", "速度级数的数量", "", Speeds(), p),
        Star(Disabled(Row("CAirInletNode", "Air Inlet Node", "盘管进风点", "", Text(true), p))),
        Star(Mirror(Row("CAirOutletNode", "Air Outlet Node", "盘管出风点", "", Text(true), p),
                    "HAirInletNodeName")),
        Row("CCondenserAirInletNodeName", "Condenser Air Inlet Node Name", "冷凝器空气进口点", "",
            {}, p)};
}

// One cooling speed, written for speed 1.
std::vector<FieldSpec> CoolingSpeed() {
    // The page given here is the one for speeds 1 and 2; PlaceSpeeds moves the copies for speeds 3
    // and 4 to the next.
    const int p = kCoolingSpeeds;
    auto sized = [p](const char* prop, const char* en, const char* cn, const char* unit,
                     FieldCheck check) {
        FieldSpec f = Combo(Row(prop, en, cn, unit, std::move(check), p), Autosize());
        // Shows the star for the capacity, the sensible heat ratio and the rated air flow, whose
        // checks are wrapped in Required. The two evaporative condenser sizes have a plain lower
        // bound and get none.
        f.star = f.check.required;
        return f;
    };
    // With checked set to false the row receives an empty check, and Curve then leaves out the
    // star. The waste heat curve is the one row that uses this.
    auto curve = [p](const char* prop, const char* en, const char* cn, const char* cls,
                     bool checked = true) {
        return Curve(prop, en, cn, cls, checked ? Text(true) : FieldCheck{}, p);
    };
    // The captions carry no speed number because the same block serves all four speeds, and
    // PlaceSpeeds adds one where the form wants it. The sensible heat ratio accepts 0.5 to 1 and
    // can be autosized as well.
    return {
        sized("CSpeed1RatedTotalCoolingCapacity", "Rated Total Cooling Capacity", "额定总的制冷量",
              "W", Required(FloatMin(0))),
        sized("CSpeed1RatedSensibleHeatRatio", "Rated Sensible Heat Ratio", "额定显热比", "",
              Required(FloatRange(0.5f, 1))),
        Star(Row("CSpeed1RatedCOP", "Rated COP", "额定COP", "", Required(FloatMin(0)), p)),
        sized("CSpeed1RatedAirVolumeFlowRate", "Rated Air Volume Flow Rate", "额定空气流量", "m3/s",
              Required(FloatMin(0))),
        curve("CSpeed1TotalCoolingCapacityFunctionofTemperatureCurveName",
              "Total Cooling Capacity Function of Temperature Curve Name",
              "总制冷容量关于温度的函数曲线", "TCurve_Biquadratic"),
        curve("CSpeed1TotalCoolingCapacityFunctionofFlowFractionCurveName",
              "Total Cooling Capacity Function of Flow Fraction Curve Name",
              "总制冷容量关于流量比例的函数曲线", "TCurve_Quadratic"),
        curve("CSpeed1EnergyInputRatioFunctionofTemperatureCurveName",
              "Energy Input Ratio Function of Temperature Curve Name", "能量输入比关于温度的函数曲线",
              "TCurve_Biquadratic"),
        curve("CSpeed1EnergyInputRatioFunctionofFlowFractionCurveName",
              "Energy Input Ratio Function of Flow Fraction Curve Name",
              "能量输入比关于流量比例的函数曲线", "TCurve_Quadratic"),
        curve("CSpeed1PartLoadFractionCorrelationCurveName",
              "Part Load Fraction Correlation Curve Name", "部分负荷率相关曲线名称",
              "TCurve_Quadratic"),
        Row("CSpeed1NominalTimeforCondensateRemovaltoBegin",
            "Nominal Time for Condensate Removal to Begin", "冷凝水开始排出的名义时间", "s",
            FloatRange(0, 3000), p),
        Row("CSpeed1RatioofInitialMoistureEvaporationRateandSteadystateLaten",
            "Ratio of Initial Moisture Evaporation Rate and Steady-state Latent Capacity",
            "初始的湿度蒸发率和稳态潜热力的比值", "dimensionless", FloatRange(0, 5), p),
        Row("CSpeed1MaximumONOFFCyclingRate", "Maximum ON/OFF Cycling Rate", "最大启停变换率",
            "cycles/hr", FloatRange(0, 5), p),
        Row("CSpeed1LatentCapacityTimeConstant", "Latent Capacity Time Constant",
            "潜热容量时间常数", "s", FloatRange(0, 500), p),
        Star(Row("CSpeed1Ratedwasteheatfractionofpowerinput",
                 "Rated waste heat fraction of power input", "输入功率的额定废热比例",
                 "dimensionless", FloatRange(0, 1), p)),
        curve("CSpeed1WasteheatFunctionofTemperatureCurveName",
              "Waste heat Function of Temperature Curve Name", "废热关于温度的函数曲线",
              "TCurve_Biquadratic", false),
        Row("CSpeed1EvaporativeCondenserEffectiveness", "Evaporative Condenser Effectiveness",
            "蒸发冷凝器的效率", "dimensionless", FloatRange(0, 1), p),
        sized("CSpeed1EvaporativeCondenserAirFlowRate", "Evaporative Condenser Air Flow Rate",
              "蒸发冷凝器的空气流量", "m3/s", FloatMin(0)),
        sized("CSpeed1EvaporativeCondenserPumpRatedPowerConsumption",
              "Evaporative Condenser Pump Rated Power Consumption", "蒸发冷凝器泵的额定功耗", "W",
              FloatMin(0))};
}

// Counterpart of CoolingPage, with H in front of each property. The defrost rows exist on this
// page alone.
std::vector<FieldSpec> HeatingPage() {
    const int p = kHeating;
    // The inlet node is disabled because the cooling coil's outlet is mirrored into it, and the
    // outlet node here is mirrored on to the inlet of the supplemental heater. The defrost curve
    // is passed an empty check, so it may stay blank and shows no star.
    return {
        Star(Mirror(Row("HName", "Name", "盘管名称", "", DxCoilName("CName"), p),
                    "HeatingCoilName")),
        Star(ScheduleCombo(Row("HAvailabilityScheduleName", "Availability Schedule Name",
                               "可用时间表", "", Text(true), p))),
        Row("HMinimumOutdoorDrybulbTemperatureforCompressorOperation",
            "Minimum Outdoor Dry-bulb Temperature for Compressor Operation",
            "压缩机运行的最小室外干球温度", "℃", FloatMin(-20), p),
        Row("HCrankcaseHeaterCapacity", "Crankcase Heater Capacity", "曲柄轴箱加热器容量", "W",
            FloatMin(0), p),
        Row("HMaximumOutdoorDrybulbTemperatureforCrankcaseHeaterOperation",
            "Maximum Outdoor Dry-bulb Temperature for Crankcase Heater Operation",
            "曲柄轴箱加热器运行时的最大室外干球温度", "℃", FloatMin(0), p),
        Curve("HDefrostenergyinputratiomodifiercurve",
              "Defrost energy input ratio modifier curve (function of temperature)",
              "除霜能量输入率的修正曲线（温度的函数）", "TCurve_Biquadratic", {}, p),
        Row("HMaximumOutdoorDrybulbTemperatureforDefrostOperation",
            "Maximum Outdoor Dry-bulb Temperature for Defrost Operation",
            "除霜运行的最大室外干球温度", "℃", FloatRange(0, 7.22f), p),
        // The engine's keys.
        Choice("HDefrostStrategy", "Defrost Strategy", "除霜策略", {"Resistive", "ReverseCycle"}, p),
        Choice("HDefrostControl", "Defrost Control", "除霜控制", {"OnDemand", "Timed"}, p),
        Row("HDefrostTimePeriodFraction", "Defrost Time Period Fraction", "除霜时长比例", "",
            FloatMin(0), p),
        Combo(Row("HResistiveDefrostHeaterCapacity", "Resistive Defrost Heater Capacity",
                  "电阻加热除霜器的容量", "W", FloatMin(0), p),
              Autosize()),
        Choice("HApplyPartLoadFractiontoSpeedsgreaterthan1",
               "Apply Part Load Fraction to Speeds greater than 1",
               "当速度大于速度1时部分负荷率是否适用", {"Yes", "No"}, p, false),
        Choice("HFuelType", "Fuel Type", "燃料类型", kFuels, p),
        Row("HNumberofspeeds", "Number of speeds", "速度级数的数量", "", Speeds(), p),
        Star(Disabled(Row("HAirInletNodeName", "Air Inlet Node Name", "盘管进风点", "", Text(), p))),
        Star(Mirror(Row("HAirOutletNodeName", "Air Outlet Node Name", "盘管出风点", "", Text(), p),
                    "SHeatingCoilAirInletNode"))};
}

// One heating speed, written for speed 1.
std::vector<FieldSpec> HeatingSpeed() {
    const int p = kHeatingSpeeds;
    // Curve returns a sorted combo, so the flag has to be cleared afterwards. Every curve made
    // here is required, the waste heat curve included, although the cooling coil leaves that one
    // optional.
    auto curve = [p](const char* prop, const char* en, const char* cn, const char* cls) {
        FieldSpec f = Curve(prop, en, cn, cls, Text(true), p);
        f.sorted = false;  // sorted from speed 3 on
        return f;
    };
    // Needs no check parameter, unlike its namesake in CoolingSpeed, because both rows that use it
    // are required with a lower bound of 0.
    auto sized = [p](const char* prop, const char* en, const char* cn, const char* unit) {
        return Star(Combo(Row(prop, en, cn, unit, Required(FloatMin(0)), p), Autosize()));
    };
    return {
        sized("HSpeed1RatedTotalHeatingCapacity", "Rated Total Heating Capacity", "额定总的供热量",
              ""),
        Star(Row("HSpeed1RatedCOP", "Rated COP", "额定COP", "", Required(FloatMin(0)), p)),
        sized("HSpeed1RatedAirFlowRate", "Rated Air Flow Rate", "额定空气流量", "m3/s"),
        curve("HSpeed1TotalHeatingCapacityFunctionofTemperatureCurveName",
              "Total Heating Capacity Function of Temperature Curve Name", "总供热容量的函数曲线",
              "TCurve_Biquadratic"),
        curve("HSpeed1TotalHeatingCapacityFunctionofFlowFractionCurveName",
              "Total Heating Capacity Function of Flow Fraction Curve Name", "总供热容量的函数曲线",
              "TCurve_Quadratic"),
        curve("HSpeed1EnergyInputRatioFunctionofTemperatureCurveName",
              "Energy Input Ratio Function of Temperature Curve Name", "能量输入比的函数曲线",
              "TCurve_Biquadratic"),
        curve("HSpeed1EnergyInputRatioFunctionofFlowFractionCurveName",
              "Energy Input Ratio Function of Flow Fraction Curve Name", "能量输入比的函数曲线",
              "TCurve_Quadratic"),
        curve("HSpeed1PartLoadFractionCorrelationCurveName",
              "Part Load Fraction Correlation Curve Name", "部分负荷相关性", "TCurve_Quadratic"),
        Star(Row("HSpeed1RatedWasteHeatFractionofPowerInput",
                 "Rated Waste Heat Fraction of Power Input", "输入功率的额定废热比例",
                 "dimensionless", Required(FloatRange(0, 1)), p)),
        curve("HSpeed1WasteHeatFunctionofTemperatureCurveName",
              "Waste Heat Function of Temperature Curve Name", "废热的函数曲线",
              "TCurve_Biquadratic")};
}

// Speeds 1 and 2 on the first speed page, 3 and 4 on the next; from speed 3
// on, `blankFrom3` combos offer an empty item and the heating curves are
// sorted; `digits` puts the speed after every caption.
std::function<void(FieldSpec&, int)> PlaceSpeeds(bool digits, bool heating) {
    // Captures both flags by value, because the returned function runs after this call has ended
    // and references to the parameters would then dangle.
    return [digits, heating](FieldSpec& f, int speed) {
        // Speeds 1 and 2 keep the page of the block. For 3 and 4 the cooling rows go from page 3
        // to 4 and the heating rows from 6 to 7, so the function must run exactly once on each
        // copy of a row.
        if (speed >= 3) {
            ++f.page;
            // For the cooling coil each combo with fixed items qualifies; for the heating coil it
            // is the air flow alone, found by the end of its name, as in HSpeed3RatedAirFlowRate.
            // Renaming that property would silently drop its blank item.
            const bool blank = !heating || f.prop.ends_with("RatedAirFlowRate");
            // Curve combos have no fixed items, and the test keeps an empty entry from being added
            // to them.
            if (blank && !f.choices.empty()) f.choices.push_back("");
            // Restores the sorting that HeatingSpeed switched off. Cooling curves need no such
            // step, as Curve already sorts them.
            if (heating && f.list.kind == ListSource::Curves) f.sorted = true;
        }
        // Speed 1 is numbered too: Rated COP becomes Rated COP1 in the first block and Rated COP4
        // in the last.
        if (digits) {
            f.labelEn += std::to_string(speed);
            f.labelCn += std::to_string(speed);
        }
    };
}

// Builds both variants of the heat pump. The flag changes the class names, the titles, the caption
// of the fan page and whether speed captions carry numbers; the rows and their checks are the same
// for both.
FormDescription MultiSpeed(bool fanCon) {
    FormDescription d =
        Head(fanCon ? "TFrmUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon"
                    : "TFrmUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF",
             fanCon ? "DUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon"
                    : "DUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF",
             fanCon ? "UnitarySystem:MultiSpeedHeatPump:AirToAir(FanCV)"
                    : "UnitarySystem:MultiSpeedHeatPump:AirToAir(FanONOFF)",
             fanCon ? "多速空气-空气单元式热泵系统(定风量风机)"
                    : "多速空气-空气单元式热泵系统(启停式风机)",
             {{"Primary Property", "基本属性"},
              fanCon ? PageSpec{"FanCV", "定风量风机"} : PageSpec{"FanONOFF", "启停式风机"},
              {"CCoil:MultiSpeed", "多速冷盘管"},
              {"CCoil Speed1/2", "冷盘管速度1/2"},
              {"CCoil Speed3/4", "冷盘管速度3/4"},
              {"HCoil:MultiSpeed", "多速热盘管"},
              {"HCoil Speed1/2", "热盘管速度1/2"},
              {"HCoil Speed3/4", "热盘管速度3/4"},
              {"Supplemental HCoil", "补充盘管"}});
    d.minimizeBox = true;
    // Rows have to be appended before FieldNamed or Patch can address them by name, so each page
    // is added first and adjusted after.
    Append(d, UnitPage());

    // Passes the unit's fan name and the cooling coil's inlet as the partners of the fan page,
    // which joins the fan to the coil that follows it in the air path.
    Append(d, FanPage(kFan, NameCheck(), "SupplyAirFanName", "CAirInletNode"));
    // The unit needs a fan schedule, so the row that FanPage delivers is made required, and the
    // star is set by hand to match the new check.
    Patch(d, {"AvailableSchedule"}, [](FieldSpec& f) {
        f.check = Text(true);
        f.star = true;
    });
    // The reference is used up before the next Append, which may move the stored rows and leave it
    // dangling.
    FieldSpec& inlet = FieldNamed(d, "FanInletNode");
    inlet.disabled = false;
    // The fan inlet is where the air enters the unit, so it is typed here and mirrored to the
    // unit's inlet node. The assignment replaces any mirrors the row had before.
    inlet.mirrors = {"HeatPumpAirInletNodeName"};

    Append(d, CoolingPage());
    // The 18 rows of one speed become 72. All four speeds are built whatever number of speeds the
    // user enters.
    Append(d, RowsForEachSpeed(CoolingSpeed(), 4, PlaceSpeeds(fanCon, false)));
    Append(d, HeatingPage());
    // Ten rows for each speed make 40. The second argument of PlaceSpeeds selects the heating
    // rules for blank items and sorting.
    Append(d, RowsForEachSpeed(HeatingSpeed(), 4, PlaceSpeeds(fanCon, true)));

    // The supplemental heater comes last in the air path and takes the SHeating prefix. Its size
    // list includes the blank entry that Autosize is not passed for here.
    Append(d, ElectricCoilPage(kSupplemental, "SHeating", "SupplementalHeatingCoilName",
                               kSizeOrBlank));
    // Closes the chain of nodes: fan, cooling coil, heating coil, supplemental heater, then the
    // outlet of the unit. A changed node name at any joint needs the same change in its mirror.
    FieldNamed(d, "SHeatingCoilAirOutletNode").mirrors = {"HeatPumpAirOutletNodeName"};
    // Replaces the check of this row with an empty one, so the setpoint node may stay blank.
    Patch(d, {"SHeatingCoilTempSetpointNode"}, SetCheck({}));
    // The bare new does not leak, as the filter makes itself a child of the form. Each form that
    // is opened gets a filter of its own.
    d.special = [](TPropertyForm& form) { new PlacementFill(form); };
    d.width = 1011;
    d.height = 682;
    // Speeds 1 and 3 stand in the left column of their pages, 2 and 4 in the right.
    for (int page : {kUnit, kCoolingSpeeds, kCoolingSpeeds + 1, kHeatingSpeeds, kHeatingSpeeds + 1})
        TwoColumns(d, page);
    return d;
}

}  // namespace

// The first call registers the form with the constant volume fan, the second the one with the
// on/off fan.
void RegisterMultiSpeedHeatPumpForms(FormCatalog& forms) {
    Add(forms, MultiSpeed(true));
    Add(forms, MultiSpeed(false));
}

}  // namespace plenarium::forms::compound
