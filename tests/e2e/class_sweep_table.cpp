// The class sweep's table: every class of the editor's toolbar, the shipped
// template and the place it goes in, the fields and objects typed as IDF
// File and the input checker asked, and the output variable of its own that
// shows it working; or what IDF File says of a class the engine cannot run
// as drawn.
#include "class_sweep.h"

namespace e2e::sweep {

namespace {

// The curves of a water-cooled EIR chiller of the chiller dataset (McQuay
// WSC 471 kW), as its form imports them.
std::vector<Object> ChillerCurves() {
    const char* const biquadratic[] = {"Coeff1Constant",  "Coeff2X",         "Coeff3Xxx2",
                                       "Coeff4Y",         "Coeff5Yxx2",      "Coeff6XxY",
                                       "MinimumValueOfX", "MaximumValueOfX", "MinimumValueOfY",
                                       "MaximumValueOfY"};
    auto curve = [&](const char* name, std::vector<const char*> values) {
        Object o{"TCurve_Biquadratic", name};
        for (size_t k = 0; k < values.size(); ++k) o.props.emplace_back(biquadratic[k], values[k]);
        return o;
    };
    return {curve("WSC CAPFT", {"0.2521130", "0.01324053", "-0.008637329", "0.08581056",
                                "-0.004261176", "0.008661899", "7.22", "12.78", "12.78", "26.67"}),
            curve("WSC EIRFT", {"0.4475238", "-0.02588210", "-0.001459053", "0.04342595",
                                "-0.001000651", "0.001920106", "7.22", "12.78", "12.78", "26.67"}),
            {"TCurve_Quadratic",
             "WSC EIRFPLR",
             {{"Coeff1Constant", "0.2778889"},
              {"Coeff2X", "0.2338363"},
              {"Coeff3Xxx2", "0.4883748"},
              {"MinimumValueOfX", "0.10"},
              {"MaximumValueOfX", "1.15"}}}};
}

}  // namespace

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // ---- boilers
        {.cls = "TBoiler_Simple",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Central Boiler",
         .fields = {{"FuelType", "NaturalGas"}, {"TheoreticalBoilerEfficiency", "0.8"}},
         .output = "Boiler Heating Output Energy",
         .pending = "ja: autosizable blanks as autosize (the nominal capacity)"},
        // ---- chillers
        {.cls = "TChiller_Electric_Eir",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Chiller",
         .fields = {{"ReferenceCapacity", "autosize"},
                    {"ReferenceCOP", "5.89"},
                    {"CoolingCapacityFunctionOfTemperatureCurve", "WSC CAPFT"},
                    {"ElectricInputToCoolingOutputRatioFunctionOfTemperatureCurve", "WSC EIRFT"},
                    {"ElectricInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve",
                     "WSC EIRFPLR"}},
         .objects = ChillerCurves(),
         .output = "Chiller Electric Consumption",
         .pending = "ja: autosizable blanks as autosize (the evaporator and condenser flows)"},
        // ---- coils
        {.cls = "TCoil_Water_Cooling",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Main Cooling Coil 1",
         .fields = {{"AvailableSchedule", "CoolingCoilAvailSched"}},
         .output = "Total Water Cooling Coil Energy"},
        {.cls = "TCoil_Water_SimpleHeating",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Main Heating Coil 1",
         .fields = {{"AvailableSchedule", "FanAvailSched"}},
         .output = "Total Water Heating Coil Energy"},
        {.cls = "TCoil_Electric_Heating",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_HeatC",
         .fields = {{"AvailableSchedule", "ALWAYS_ON"}, {"CoilTempSetpointNode", "{new>0}"}},
         .output = "Heating Coil Energy",
         .pending = "ja: the electric heater's capacity as autosize; its setpoint node named"},
        // ---- cooling towers
        {.cls = "TCoolingTower_VariableSpeed",
         .from = "5ZoneWarmest",
         .where = Where::InPlaceOf,
         .at = "Central Tower",
         .fields = {{"DesignAirFlowRate", "autosize"},
                    {"DesignFanPower", "autosize"},
                    {"DesignWaterFlowRate", "autosize"}},
         .output = "Tower Fan Electric Consumption"},
        // ---- fans
        {.cls = "TFan_Simple_ConstVolume",
         .from = "SmallOffice",
         .where = Where::InPlaceOf,
         .at = "PSZ-AC:1_Fan",
         .fields = {{"AvailableSchedule", "HVACOperationSchd"}, {"DeltaPressure", "622"}},
         .output = "Fan Electric Consumption",
         .pending = "ja: every fan's maximum flow as autosize"},
        // ---- mixers and the outdoor-air mixer
        {.cls = "TMixer",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Heating Supply Mixer",
         .output = "System Node MassFlowRate",
         .key = "{new>0}"},
        {.cls = "TZoneMixer",
         .from = "HeatPumpAuto",
         .where = Where::InPlaceOf,
         .at = "Zone Return Air Mixer",
         .output = "System Node MassFlowRate",
         .key = "{new>0}"},
        // ---- pipes and ducts
        {.cls = "TPipe_Adiabatic",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Heating Supply Outlet",
         .output = "System Node MassFlowRate",
         .key = "{new<0}"},
        {.cls = "TDuct",
         .from = "SmallOffice",
         .where = Where::After,
         .at = "PSZ-AC:1_HeatC",
         .output = "System Node MassFlowRate",
         .key = "{new<0}"},
        // ---- pumps
        {.cls = "TPump_ConstantSpeed",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "HW Circ Pump",
         .output = "Pump Electric Consumption",
         .pending = "ja: autosizable blanks as autosize (the rated flow and power)"},
        {.cls = "TPump_VariableSpeed",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "HW Circ Pump",
         .output = "Pump Electric Consumption",
         .pending = "ja: autosizable blanks as autosize (the rated flow and power)"},
        // ---- air terminals
        {.cls = "TDirectAir",
         .from = "HeatPumpAuto",
         .where = Where::InPlaceOf,
         .at = "DirectAir",
         .fields = {{"ScheduleNameForOnOffSchedule", "FanAndCoilAvailSched"},
                    {"MaximumAirFlowRate", "autosize"}},
         .output = "Direct Air Sensible Heating Energy"},
        // ---- splitters
        {.cls = "TMySplitter",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Heating Supply Splitter",
         .output = "System Node MassFlowRate",
         .key = "{new<0}"},
        {.cls = "TZoneSplitter",
         .from = "HeatPumpAuto",
         .where = Where::InPlaceOf,
         .at = "Zone Supply Air Splitter",
         .output = "System Node MassFlowRate",
         .key = "{new<0}"},
        // ---- zone forced air units
        {.cls = "TPurchasedAir",
         .from = "PurchAirWithDaylighting",
         .where = Where::InPlaceOf,
         .at = "Air",
         .output = "Ideal Loads Total Heating Energy"},
        // ---- plenums
        {.cls = "TZoneReturnPlenum",
         .from = "5ZoneAirCooled",
         .where = Where::InPlaceOf,
         .at = "Return-Plenum-1",
         .output = "System Node MassFlowRate",
         .key = "{new>0}"},

    };
    return rows;
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.cls; }

}  // namespace e2e::sweep
