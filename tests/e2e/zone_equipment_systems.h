#pragma once
// Zone equipment of engine examples, drawn and filled through the editor's
// own code with the examples' values (the tables of system_drawing.h). Each
// draws into the editor's open document, empty before.
namespace e2e {

class Editor;

// FanCoilAutoSize: a four-pipe fan coil with an outdoor-air mixer and a
// constant-volume fan in each of the example's three zones (one zone
// group), its chilled-water coil on a loop of purchased chilled water, its
// hot-water coil on a loop of purchased hot water.
void DrawFanCoilSystem(Editor& e);

// PackagedTerminalAirConditioner: a packaged terminal air conditioner with
// an outdoor-air mixer, a DX cooling coil and an electric heating coil in
// each of the example's three zones (a zone group each): a constant-volume
// fan running all the time in the west zone, on/off fans in the others.
void DrawPackagedTerminalSystem(Editor& e);

}  // namespace e2e
