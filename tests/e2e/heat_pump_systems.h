#pragma once
// The HVAC systems of the engine's unitary heat pump examples, drawn and
// filled through the editor's own code with the examples' values (the
// tables of system_drawing.h). The two water-to-air examples have five
// single-zone air loops around a unitary water-to-air heat pump (on/off
// fan, water-to-air cooling and heating coils, supplemental heater) whose
// coils take their water from one loop. Each draws into the editor's open
// document, empty before.
#include <string>

#include "system_drawing.h"

namespace e2e {

class Editor;

// HeatPumpWaterToAirEquationFit: an outdoor-air system before each unit, a
// condenser loop with a vertical ground heat exchanger beside a bypass,
// its setpoint a scheduled 16.5 C (the example's deep ground temperature,
// which its manager follows).
void DrawHeatPumpEquationFitSystem(Editor& e);

// Its vertical ground heat exchanger's bore, pipe and ground and its
// g-function's pairs (no name, nodes or values the dictionary defaults).
Fields EquationFitGroundExchanger();

// 5ZoneWaterLoopHeatPump: the units alone on their branches, a plant loop
// with an air-cooled electric chiller and a boiler beside a bypass, held
// between two scheduled setpoints. The units' coils are the equation-fit
// coils of WaterLoopEquationFitCoils in place of the example's
// parameter-estimation coils, which no unit class can hold.
void DrawWaterLoopHeatPumpSystem(Editor& e);

// The equation-fit coils standing for the water-loop example's
// parameter-estimation coils, as IDF objects: the equation-fit example's
// coefficients and rated COPs at the estimation coils' nominal capacity and
// source-side flow and at the unit's air flow.
std::string WaterLoopEquationFitCoils();

// HeatPumpAuto: one air loop, an outdoor-air system before a unitary
// air-to-air heat pump (on/off fan, DX coils, electric supplemental heater)
// controlled from the east zone, serving the example's three zones through
// direct-air terminals.
void DrawHeatPumpAutoSystem(Editor& e);

}  // namespace e2e
