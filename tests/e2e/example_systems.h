#pragma once
// The HVAC systems of engine examples of other families, drawn and filled
// through the editor's own code with the examples' values (the tables of
// system_drawing.h). Each draws into the editor's open document, empty
// before.
#include <array>
#include <string>
#include <vector>

#include "system_drawing.h"

namespace e2e {

class Editor;

// A compact schedule of the system data list: its name, type and lines.
Made Schedule(const std::string& name, const std::string& type, std::vector<std::string> lines);
// A zone's thermostat of the given controls (type, name).
Made Thermostat(const std::string& name, const std::string& zone, const std::string& schedule,
                std::vector<std::vector<std::string>> controls);
// The cubic curves of a DX heating coil that the engine's air-to-air heat
// pump examples share: capacity against temperature and against flow
// fraction, energy input ratio against temperature.
std::vector<Made> HeatPumpHeatingCurves();
// The curves of the engine's packaged terminal examples: the DX coils' five
// quadratic and two biquadratic curves, and the heat pump heating curves.
std::vector<Made> PackagedTerminalCurves();
// Thermostats on single heating and cooling setpoints ("Heating Setpoint
// with SB" and "Cooling Setpoint with SB" from the schedules "Heating
// Setpoints" and "Cooling Setpoints"), one for each zone ("Zone <k>
// Thermostat" from 1) under "Zone Control Type Sched"; the setpoints first.
std::vector<Made> SingleSetpointThermostats(const std::vector<std::string>& zones);
// The fields of a unit's DX cooling coil that the examples leave to the
// engine, blank: no condenser node of its own (the outdoor air), an
// air-cooled condenser, no heaters or tanks. `ratio` is the property of the
// moisture evaporation ratio, which the units spell two ways.
std::vector<std::pair<std::string, std::string>> DxCoilLeftToEngine(const std::string& ratio);
// A zone's sizing as several examples give it: design supply temperatures
// and humidity ratios (cooling, heating, cooling, heating), the air flows
// of the design days, and outdoor air per person.
Made ZoneSizing(const std::string& zone, const std::array<std::string, 4>& supply,
                const std::string& outdoorAirPerPerson);
// A quadratic curve: its three coefficients, the least and the greatest x.
Made QuadraticCurve(const std::string& name, const std::array<std::string, 5>& c);
// A biquadratic curve: its six coefficients, the least and greatest x and
// y, and the unit types of x, y and the output.
Made BiquadraticCurve(const std::string& name, const std::array<std::string, 6>& c,
                      const std::array<std::string, 4>& bounds,
                      const std::array<std::string, 3>& units = {});

// PurchAirWithDaylighting: ideal loads air systems in the example's three
// zones, one zone group, with single heating and cooling thermostats.
void DrawPurchAirSystem(Editor& e);

// SmallOffice: five packaged single-zone air loops (outdoor-air mixer, DX
// cooling coil system, gas heating coil, constant-volume fan; a direct-air
// terminal in each zone) and the service hot water loop with its gas water
// heater and the core zone's water use.
void DrawSmallOfficeSystem(Editor& e);

// 5ZoneWarmest: a VAV air loop (outdoor-air mixer, chilled- and hot-water
// coils, variable-volume fan) whose supply air follows the warmest zone, VAV
// terminals with hot-water reheat in five zones, a return plenum; a boiler,
// a water-cooled chiller and a cooling tower on their loops.
void DrawFiveZoneWarmestSystem(Editor& e);

}  // namespace e2e
