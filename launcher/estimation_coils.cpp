#include "launcher/estimation_coils.h"

#include "launcher/idf_text.h"

namespace solwick {

bool IsEstimationCoil(std::string_view objectType) {
    return SameTextNoCase(objectType, "Coil:Cooling:WaterToAirHeatPump:ParameterEstimation") ||
           SameTextNoCase(objectType, "Coil:Heating:WaterToAirHeatPump:ParameterEstimation");
}

std::vector<std::string_view> CompressorFields(std::string_view compressorType) {
    const std::string_view type = TrimBlanks(compressorType);
    if (SameTextNoCase(type, "Scroll"))
        return {"Refrigerant Volume Flow Rate", "Volume Ratio", "Leak Rate Coefficient"};
    if (SameTextNoCase(type, "Reciprocating"))
        return {"Compressor Piston Displacement", "Compressor Suction/Discharge Pressure Drop",
                "Compressor Clearance Factor"};
    if (SameTextNoCase(type, "Rotary"))
        return {"Compressor Piston Displacement", "Compressor Suction/Discharge Pressure Drop"};
    return {};
}

std::vector<std::string_view> SourceSideFields(bool water) {
    if (water) return {"Source Side Heat Transfer Coefficient"};
    return {"Source Side Heat Transfer Resistance1", "Source Side Heat Transfer Resistance2"};
}

bool NeedsValue(std::string_view field) { return !SameTextNoCase(field, "Leak Rate Coefficient"); }

bool IsWaterFluid(std::string_view fluid) {
    const std::string_view name = TrimBlanks(fluid);
    return name.empty() || SameTextNoCase(name, "Water");
}

}  // namespace solwick
