#pragma once
// The parameter-estimation water-to-air heat pump coils. Their older layout
// numbers the parameters; after the compressor efficiency, what each one is
// depends on the compressor type and the source-side fluid. EnergyPlus 7.2
// has a field of its own for each of them.
#include <string_view>
#include <vector>

namespace solwick {

// Coil:Cooling:WaterToAirHeatPump:ParameterEstimation or its heating twin,
// letter case ignored.
bool IsEstimationCoil(std::string_view objectType);

// The 7.2 fields of the compressor's parameters, in the order the numbered
// parameters give them: Scroll the refrigerant volume flow rate, the volume
// ratio and the leak rate coefficient; Reciprocating the piston
// displacement, the suction/discharge pressure drop and the clearance
// factor; Rotary the piston displacement and the pressure drop. Letter case
// and blanks around the type ignored; empty for any other type.
std::vector<std::string_view> CompressorFields(std::string_view compressorType);

// The 7.2 fields of the source side's parameters, which follow the
// compressor's: the heat transfer coefficient for water, the two heat
// transfer resistances for any other fluid (an antifreeze).
std::vector<std::string_view> SourceSideFields(bool water);

// Whether the engine needs a value in `field`, one of the fields above. It
// reads a blank one as zero, which only the leak rate coefficient may be:
// on the others it stops, or runs on without end.
bool NeedsValue(std::string_view field);

// Whether the coil's source-side fluid is water: "Water" in any letter
// case, or no fluid given.
bool IsWaterFluid(std::string_view fluid);

// The editor's property that names the source-side fluid; it has no 7.2
// field (7.2 takes the fluid from the loop) and chooses the fields above.
inline constexpr std::string_view kSourceFluidProperty = "SourceSideFluidname";

}  // namespace solwick
