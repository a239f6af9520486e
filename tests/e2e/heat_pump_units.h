#pragma once
// What the heat pump drawings share: the water-to-air unit as its form is
// filled, its coils' branches on the water loop, and each air loop's zone
// side (zone splitter, direct-air terminal, zone group, zone mixer and
// their lists and paths).
#include <string>
#include <vector>

#include "system_drawing.h"

namespace e2e {

// A unitary water-to-air heat pump with an on/off fan, as the example gives
// it; node names as the example's.
struct WaterToAirUnit {
    std::string name, schedule, airFlow, zone, fanMode;
    std::string fan, fanEfficiency, fanPressure, fanFlow;
    std::string coolingCoil, heatingCoil, supplemental, supplementalSchedule;
    std::string coolingAirFlow, coolingWaterFlow, coolingCapacity, sensibleCapacity;
    std::string heatingAirFlow, heatingWaterFlow, heatingCapacity;
    std::string supplementalEfficiency, supplementalCapacity, maxSupplyTemperature,
        maxOutdoorTemperature, outdoorSensor;
    std::string inlet, fanOutlet, coolingOutlet, heatingOutlet, outlet;
    std::string coolingWaterInlet, coolingWaterOutlet, heatingWaterInlet, heatingWaterOutlet;
};

// Where both drawings lay their five air loops: the rows' air lines, the
// units' left edge, and the demand mixer's single port, right of the zone
// sides with its middle ports level with the third row's return lanes
// (CoilWires).
constexpr int kUnitRowY = 160, kUnitRowStep = 240, kUnitX = 560;
constexpr int kCoilMixerX = 1824, kCoilMixerY = kUnitRowY + 2 * kUnitRowStep + 80;
std::vector<int> UnitRows();

// The equation-fit example's coils: rated COP, then the coefficients in
// the engine's order (total, sensible and power for cooling; capacity and
// power for heating).
extern const char* const kCoolingCop;
extern const char* const kHeatingCop;
extern const std::vector<std::string> kCoolingCoefficients;  // 5 + 6 + 5
extern const std::vector<std::string> kHeatingCoefficients;  // 5 + 5

// The unit's component (its class on the on/off fan), its air ports on `y`
// from `x`; its water ports: 1 the cooling coil's, 2 the heating coil's,
// inlets above, outlets below.
Part HeatPumpUnit(const std::string& id, const WaterToAirUnit& u, int x, int y);

// What the forms of both water-to-air classes (air loop and zone unit) get
// typed on their fan, coil and supplemental heater pages; the node names
// only when the unit gives them (`inlet` not empty).
Fields WaterToAirComponents(const WaterToAirUnit& u);

// The branches of the unit's two coils on its water loop's demand side,
// the heating coil's first: its water ports lie right of the cooling
// coil's, so the two links of a unit keep clear of each other when the
// heating coil takes the port above on the splitter and the mixer. The
// cooling coil's water ports are the unit's port pair `coolingPort`, the
// heating coil's the next.
std::vector<Branch> CoilBranches(const std::string& id, const WaterToAirUnit& u,
                                 const std::string& coolingBranch, const std::string& heatingBranch,
                                 const std::string& control, int coolingPort = 1);

// The units' demand side (DemandSide) of the loop `loop` ("Condenser",
// "Plant") as both examples name it: the coils' branches beside a bypass
// between two pipes, the splitter level with the third row, the mixer at
// (kCoilMixerX, kCoilMixerY), the bypass below the last row.
LoopSide CoilDemandSide(std::vector<Part>& parts, const std::string& loop,
                        std::vector<Branch> coils);

// The links of a demand side (SideWires) whose parallel branches are the
// coils of units (CoilBranches, unit by unit) and then a bypass, the units
// at `unitX` on the air lines `rows`: each coil's water comes from the
// splitter at the left along a lane above its unit's row and returns along
// a lane below it to the mixer at the right, the lanes meeting the
// connectors in columns beside them, so that no link crosses another, a
// row's air line, a node or a caption.
std::vector<Wire> CoilWires(const LoopSide& side, const std::vector<int>& rows, int unitX);

// An air loop's zone side as the example names it.
struct ZoneSide {
    std::vector<std::string> zones;  // the zone group's
    std::string group;
    std::string splitter, splitterInlet, mixer, mixerOutlet;
    std::string terminal, terminalSchedule, terminalFlow, terminalInlet;
    std::string equipment, inlets, airNode, returnNode;
    std::string supplyPath, returnPath;
    int zoneInlet = 0;  // the zone's inlet the terminal feeds, from the top
};

// Its parts from `x` on the air line `y` (ids `id` + "splitter",
// "terminal", "zone", "mixer"), their links, and its equipment list, inlet
// node list and air paths.
void AddZoneSide(System& s, const std::string& id, const ZoneSide& z, int x, int y);

// An air loop's outdoor-air system as the examples name it: its mixing box
// (`id` + "oa mixer") with node names `nodes` + "Mixed Air Node", ...; its
// controller between the outdoor air flows given, its lists and its
// outdoor-air inlet node list.
struct OutdoorAirSide {
    std::string n;  // the system's number in its names
    std::string nodes, inletList;
    std::string minimum, maximum, minimumLimit;
};
void AddOutdoorAirSide(System& s, const std::string& id, const OutdoorAirSide& o, int x, int y);

// The air loop's and its outdoor air's scheduled availability, as the
// examples name them ("Heat Pump <n> Avail List", "Outdoor Air <n> Avail
// List").
std::vector<Made> AvailabilityLists(const std::string& n);

// The zone sizing both examples give each zone: supply air at 14 and 50 C
// with the humidity ratios given, 0.00944 m3/s of outdoor air per person,
// flows from the design days.
Made ZoneSizing(const std::string& zone, const std::string& coolingHumidity,
                const std::string& heatingHumidity);

// An air loop's sizing as the heat pump examples give it: on the sensible
// load, preheat to 7 C and precool to 11 C at 0.008, central supply at
// `coolingSupply` and 50 C at 0.008, non-coincident, design-day flows.
Made SystemSizing(const std::string& loop, const std::string& outdoorAir,
                  const std::string& minimumRatio, const std::string& coolingSupply);

// The part-load curves both examples give their heat pumps (no object of
// theirs names them).
std::vector<Made> PartLoadCurves();

// A constant-speed pump, its ports on `y`.
Part ConstantSpeedPump(const std::string& id, const std::string& name, const std::string& in,
                       const std::string& out, const std::string& flow, const std::string& head,
                       const std::string& power, int x, int y);

}  // namespace e2e
