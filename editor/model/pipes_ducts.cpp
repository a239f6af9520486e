// Pipe and duct segments: the data of the four pipe kinds and the duct, and
// their node classes (a thin bar with four directions).
#include "editor/model/families.h"
#include "editor/model/node_families.h"

namespace plenarium {

namespace {
// Marks the rows below as device data; the node classes at the end of the file do not use it.
constexpr DataKind D = DataKind::Device;

// Pixel offsets from (Left, Top); the size stays 3G x 1 in every direction.
bool Horizontal(int lr) { return lr == 0 || lr == 1 || lr == -1; }
// A value outside -1 to 3 is neither horizontal nor vertical, and the hit regions then reject
// every point.
bool Vertical(int lr) { return lr == 2 || lr == 3; }

// Shifts four pixel offsets to the node's Left and Top. Right and bottom are offsets from the same
// corner, not a width and a height.
TRect Around(const NodeBox& b, int left, int top, int right, int bottom) {
    return {b.body.Left + left, b.body.Top + top, b.body.Left + right, b.body.Top + bottom};
}

// Widens the one-pixel bar so it can be hit. At grid 16, w is 48 and h is 1: horizontally the
// offsets are (0, -6) to (48, 6), vertically (10, -16) to (22, 32), a strip 12 wide and 48 tall.
bool PipeRegion(const NodeBox& b, TPoint p) {
    const int w = b.body.Width(), h = b.body.Height();
    if (Horizontal(b.lr)) return Around(b, 0, -6, w, h + 5).Contains(p);
    if (Vertical(b.lr)) return Around(b, 10, -16, h + 21, w - 16).Contains(p);
    return false;
}

// Like the pipe's region with the far side one pixel further out: bottom 7 instead of 6 when
// horizontal, right 23 instead of 22 when vertical.
bool DuctRegion(const NodeBox& b, TPoint p) {
    const int w = b.body.Width(), h = b.body.Height();
    if (Horizontal(b.lr)) return Around(b, 0, -6, w, h + 6).Contains(p);
    if (Vertical(b.lr)) return Around(b, 10, -16, h + 22, w - 16).Contains(p);
    return false;
}

// Tests only for lr below 2, so any larger value counts as vertical here. At grid 16 the vertical
// box runs from (15, -17) to (18, 33).
TRect PipeBounds(const NodeBox& b) {
    const int w = b.body.Width(), h = b.body.Height();
    return b.lr < 2 ? Around(b, 0, -2, w, 2) : Around(b, 15, -17, h + 17, w - 15);
}

// The vertical box equals the duct's vertical hit region, so a change to one calls for a look at
// the other.
TRect DuctBounds(const NodeBox& b) {
    const int w = b.body.Width(), h = b.body.Height();
    return b.lr < 2 ? Around(b, 0, -6, w, 6) : Around(b, 10, -16, h + 22, w - 16);
}

// The views are stored as given, not copied, so callers must pass text that outlives the catalog,
// such as literals.
NodeClassSpec Segment(std::string_view name, std::string_view prefix, std::string_view button,
                      std::string_view in, std::string_view out, TColor bar) {
    using enum PortKind;
    // Each port lies one grid unit beyond an end of the bar: at grid 16 the bar spans 0 to 48, the
    // inlet is at -16 and the outlet at 64.
    return {.name = name,
            .base = "TPipe",
            .namePrefix = prefix,
            .toolbarButton = button,
            .width = 3_G,
            .height = 1_px,
            .ports = {{Inlet, -1_G, 0_G, in, mdAnyWater}, {Outlet, 4_G, 0_G, out, mdAnyWater}},
            .shape = "pipe",
            .bodyColor = bar,
            .orientation = Orientation::Pipe,
            .region = &PipeRegion,
            .bounds = &PipeBounds};
}

}  // namespace

// The inlet and outlet property names must match those passed to Segment below, because the node's
// ports refer to them by name.
void RegisterPipesDucts(ClassCatalog& c) {
    c.Add({.name = "DPipe_Adiabatic",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"}, {"InletNodeName"}, {"OutletNodeName"}}});

    c.Add({.name = "DPipe_Indoor",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"ConstructionName"},
                     {"FluidInletNodeName"},
                     {"FluidOutletNodeName"},
                     {"FluidName", "Water"},
                     // In a zone 7.2 stops in the first hour of sizing.
                     {"EnvironmentType", "Schedule"},
                     {"AmbientTemperatureZoneName"},
                     {"AmbientTemperatureScheduleName"},
                     {"AmbientAirVelocityScheduleName"},
                     {"PipeInsideDiameter"},
                     {"PipeLength"}}});

    // One outdoor air node stands in for the indoor pipe's environment type, zone and two
    // schedules.
    c.Add({.name = "DPipe_Outdoor",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"ConstructionName"},
                     {"FluidInletNodeName"},
                     {"FluidOutletNodeName"},
                     {"FluidName", "Water"},
                     {"AmbientTemperatureOutdoorAirNodeName"},
                     {"PipeInsideDiameter"},
                     {"PipeLength"}}});

    // The three soil temperature properties start from 0, while the soil material and sun exposure
    // have no value.
    c.Add({.name = "DPipe_Underground",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"},
                     {"ConstructionName"},
                     {"FluidInletNodeName"},
                     {"FluidOutletNodeName"},
                     {"FluidName", "Water"},
                     {"SunExposure"},
                     {"PipeInsideDiameter"},
                     {"PipeLength"},
                     {"SoilMaterialName"},
                     {"AverageSoilSurfaceTemperature", "0"},
                     {"AmplitudeofSoilSurfaceTemperature", "0"},
                     {"PhaseConstantofSoilSurfaceTemperature", "0"}}});

    // Same three properties as the adiabatic pipe.
    c.Add({.name = "DDuct",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"}, {"InletNodeName"}, {"OutletNodeName"}}});
}

// The constructor lays the ports out for LR 1 (inlet (-G, 0), outlet (4G, 0));
// SetLR places them for the other directions.
void RegisterPipeDuctNodes(NodeClassCatalog& c) {
    // The button name has an extra _Steam, so it cannot be derived from the class name as for the
    // others.
    c.Add(Segment("TPipe_Adiabatic", "Pipe", "TBPipe_Adiabatic_Steam", "InletNodeName",
                  "OutletNodeName", RGB(0, 255, 0)));
    c.Add(Segment("TPipe_Indoor", "IndoorPipe", "TBPipe_Indoor", "FluidInletNodeName",
                  "FluidOutletNodeName", RGB(100, 100, 100)));
    c.Add(Segment("TPipe_Outdoor", "OutdoorPipe", "TBPipe_Outdoor", "FluidInletNodeName",
                  "FluidOutletNodeName", RGB(224, 224, 224)));
    c.Add(Segment("TPipe_Underground", "UndergroundPipe", "TBPipe_Underground",
                  "FluidInletNodeName", "FluidOutletNodeName", RGB(230, 125, 95)));
    NodeClassSpec duct =
        Segment("TDuct", "Duct", "TBDuct", "InletNodeName", "OutletNodeName", RGB(255, 255, 128));
    // Must happen before Add, which takes its own copy of the spec and resolves port colours from
    // the medium; later edits to duct would have no effect.
    for (PortSpec& p : duct.ports) p.medium = mdAir;
    duct.shape = "duct";
    duct.region = &DuctRegion;
    duct.bounds = &DuctBounds;
    c.Add(duct);
}

}  // namespace plenarium
