#pragma once
// The HVAC system of the engine's 5-zone example, drawn and filled through
// the editor's own code: a VAV air loop with an outdoor-air mixer and its
// controller, chilled- and hot-water coils and a variable-volume fan; VAV
// terminals with hot-water reheat serving the five zones of one zone group;
// a supply path through a zone splitter and a return path through the
// ceiling plenum; a hot-water loop with pump, boiler, bypass and pipes; a
// chilled-water loop with an air-cooled electric chiller; the controllers,
// setpoint managers, sizing objects, operation schemes, thermostats and
// schedules it needs. The shipped solution template holds what this draws.
#include <string>
#include <vector>

namespace e2e {

class Editor;

// The building zones the zone group serves.
const std::vector<std::string>& FiveZones();

// Draws the system into the editor's open document (empty before).
void DrawFiveZoneSystem(Editor& e);

}  // namespace e2e
