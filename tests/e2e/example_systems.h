#pragma once
// The HVAC systems of engine examples of other families, drawn and filled
// through the editor's own code with the examples' values (the tables of
// system_drawing.h). Each draws into the editor's open document, empty
// before.
namespace e2e {

class Editor;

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
