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
#include <array>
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
// A water coil whose air ports lie on `y`, autosized as the example's;
// `nodes` names its nodes.
Part WaterCoil(const std::string& id, bool cooling, const std::string& name,
               const std::string& schedule, int x, int y,
               std::vector<std::pair<std::string, std::string>> nodes);

// A supply side's names, as the example gives them.
struct SupplyNames {
    std::string branchList, connectorList, splitter, mixer;
    std::string inletBranch, machineBranch, bypassBranch;
    std::array<std::string, 3> bypass, outlet;  // pipes: name, inlet and outlet node
    std::string outletBranch;
    std::string active;  // the letter case of the example's control type
};

// A supply side laid out on the row `y`: the pump, a splitter to the machine
// above a bypass pipe, a mixer and the outlet pipe. Its pipes, splitter and
// mixer join `parts`.
LoopSide SupplySide(std::vector<Part>& parts, const std::string& loop, const SupplyNames& n,
                    const std::string& pump, const std::string& machine,
                    const std::string& machineType, int y);

// A demand side's names, as the example gives them.
struct DemandNames {
    std::string branchList, connectorList, splitter, mixer;
    std::string inletBranch, bypassBranch, outletBranch;
    std::array<std::string, 3> inlet, bypass, outlet;  // pipes: name, inlet and outlet node
};

// A demand side: its inlet pipe at the top left, the coils' branches and a
// bypass pipe below the air loop (its row `bypassY`), its outlet pipe at the
// right after the mixer (its single port at `mixerX`); the headers'
// connectors on the rows `splitterY` and `mixerY`. Its
// pipes, splitter and mixer join `parts`.
LoopSide DemandSide(std::vector<Part>& parts, const std::string& loop, const DemandNames& n,
                    std::vector<Branch> coils, int splitterY, int mixerY, int bypassY,
                    int mixerX = 1760);

// The pieces the example's family shares, with its names and values: the
// air loop's mixing box (`more` typed besides), main coils and fan on the
// air line `y`; the zone splitter, the VAV terminal with its hot-water
// reheat coil (`changes` to the 5-zone example's values), the zone group of
// the five zones, the return plenum; the zone group's equipment list and the
// air paths; the boiler above the row `y` and its efficiency curve; the
// names of the water loops' sides.
Part MixingBox(int y, const Fields& more = {});
Part MainCoil(bool cooling, int y);
Part SupplyFan(int y);
Part ZoneSplitter(int y);
Part ReheatTerminal(int y, const Fields& changes);
Part VavZones(int y);
Part ReturnPlenum(int y);
std::vector<Made> ZoneObjects();
Part CentralBoiler(int y);
// The chilled-water loop's air-cooled electric chiller, its ports on `y`.
Part AirCooledChiller(int y);
Made BoilerCurve();
// An air loop's sizing on the sensible load: its design outdoor air and
// least flow ratio, preheat to `preheat` and precool to 11 C, central
// supply temperatures; humidity ratios 0.008, non-coincident, design-day
// flows.
Entry SystemSizingEntry(const std::string& loop, const std::string& outdoorAir,
                        const std::string& minimumRatio, const std::string& preheat,
                        const std::string& coolingSupply, const std::string& heatingSupply);
// The air loop's sizing, preheating to `preheat`.
Entry VavSystemSizing(const std::string& preheat);
SupplyNames HotWaterSupplyNames();
DemandNames HotWaterDemandNames();
SupplyNames ChilledWaterSupplyNames();
DemandNames ChilledWaterDemandNames();

// A water loop of the example: autosized, from 0, without volume.
Made PlantLoopObject(const std::string& name, const std::string& scheme, const LoopSide& supply,
                     const LoopSide& demand, const std::string& maxTemperature,
                     const std::string& minTemperature, const std::string& distribution,
                     const std::string& availability);

}  // namespace e2e
