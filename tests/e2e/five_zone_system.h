#pragma once
// The HVAC system of the engine's 5-zone example, drawn and filled through
// the editor's own code with the example's values: a VAV air loop whose
// outdoor-air system preheats and precools through water coils before its
// mixer, main chilled- and hot-water coils and a variable-volume fan; VAV
// terminals with hot-water reheat serving the five zones of one zone group;
// a supply path through a zone splitter and a return path through the
// ceiling plenum; a hot-water loop with pump, boiler, bypass and pipes; a
// chilled-water loop with an air-cooled electric chiller, turned off below
// 2 C outdoors; every controller, setpoint and availability manager, sizing
// object, operation scheme, thermostat, curve and schedule of the example.
// The shipped solution template holds what this draws.
//
// The drawing reads left to right: the air loop in the middle, the demand
// sides' supply headers above it (coils take their water from the top) and
// their return headers below, the plant's supply sides at the bottom.
#include <string>
#include <vector>

#include "system_drawing.h"

namespace e2e {

// The building zones the zone group serves.
const std::vector<std::string>& FiveZones();

// Draws the system into the editor's open document (empty before).
void DrawFiveZoneSystem(Editor& e);

// Its pieces that other systems of the example's family share.
Part Pipe(const std::string& id, const std::string& name, const std::string& in,
          const std::string& out, int x, int y);
// The example's variable-speed pump, its ports on `y`.
Part Pump(const std::string& id, const std::string& name, const std::string& in,
          const std::string& out, const std::string& schedule, int x, int y);
// A water loop of the example: autosized, from 0, without volume.
Made PlantLoopObject(const std::string& name, const std::string& scheme, const LoopSide& supply,
                     const LoopSide& demand, const std::string& maxTemperature,
                     const std::string& minTemperature, const std::string& distribution,
                     const std::string& availability);

}  // namespace e2e
