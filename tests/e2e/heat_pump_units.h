#pragma once
// What the two water-to-air heat pump drawings share: the unit as its form
// is filled, its coils' branches on the water loop, and each air loop's
// zone side (zone splitter, direct-air terminal, zone group, zone mixer and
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

// The branches of the unit's two coils on its water loop's demand side.
std::vector<Branch> CoilBranches(const std::string& id, const WaterToAirUnit& u,
                                 const std::string& coolingBranch,
                                 const std::string& heatingBranch, const std::string& control);

// An air loop's zone side as the example names it.
struct ZoneSide {
    std::string zone, group;
    std::string splitter, splitterInlet, mixer, mixerOutlet;
    std::string terminal, terminalSchedule, terminalFlow, terminalInlet;
    std::string equipment, inlets, airNode, returnNode;
    std::string supplyPath, returnPath;
};

// Its parts from `x` on the air line `y` (ids `id` + "splitter",
// "terminal", "zone", "mixer"), their links, and its equipment list, inlet
// node list and air paths.
void AddZoneSide(System& s, const std::string& id, const ZoneSide& z, int x, int y);

// The zone sizing both examples give each zone: supply air at 14 and 50 C
// with the humidity ratios given, 0.00944 m3/s of outdoor air per person,
// flows from the design days.
Made ZoneSizing(const std::string& zone, const std::string& coolingHumidity,
                const std::string& heatingHumidity);

// The part-load curves both examples give their heat pumps (no object of
// theirs names them).
std::vector<Made> PartLoadCurves();

// A constant-speed pump, its ports on `y`.
Part ConstantSpeedPump(const std::string& id, const std::string& name, const std::string& in,
                       const std::string& out, const std::string& flow, const std::string& head,
                       const std::string& power, int x, int y);

}  // namespace e2e
