#include "heat_pump_systems.h"
#include "heat_pump_units.h"

namespace e2e {

void DrawWaterLoopHeatPumpSystem(Editor&) {}
std::string WaterLoopEquationFitCoils() { return {}; }

}  // namespace e2e
