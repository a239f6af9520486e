#pragma once
// Field groups of the compound air-side units: one group of properties per
// component (fan, coils, mixer, ...) in IDF field order. A compound data
// class is its own leading fields followed by one group per component; the
// groups are written once here and reused by the zone forced-air units and
// the unitary systems.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/model/class_info.h"

namespace plenarium {

// A property list that owns its texts, so that names made from a pattern
// (numbered ranges, per-speed copies) can go into a ClassSpec.
class Fields {
public:
    Fields() = default;
    Fields(std::initializer_list<PropSpec> props);

    Fields& operator+=(const Fields& more);
    friend Fields operator+(Fields a, const Fields& b) { return a += b; }

    // stem<first> .. stem<last>, without defaults.
    static Fields Numbered(std::string_view stem, int first, int last);
    // The block written for speed 1, repeated for speeds 1 .. count in turn
    // with "Speed1" in each name replaced by "Speed<n>"; defaults are kept.
    static Fields ForEachSpeed(const Fields& speed1, int count);

    // The same names with every default removed.
    Fields WithoutDefaults() const;

    int Count() const { return static_cast<int>(items_.size()); }
    // Views for ClassSpec::props; valid while this list lives unchanged.
    std::vector<PropSpec> Specs() const;

private:
    std::vector<std::pair<std::string, std::string>> items_;  // name, default
};

// Fan group (10). The zone units and unitary systems use the plain names
// (UnitFanName, AvailableSchedule, ...); the energy recovery ventilator's two
// fans use their letter for both: FanGroup("S", "S") gives SFanName,
// SAvailableSchedule, ...
Fields FanGroup(std::string_view namePrefix = "Unit", std::string_view fieldPrefix = "");

// The sixteenth property of the DX cooling group: cut to
// "...SteadyStateLat" in the zone units, "...SteadyStateLaten" in the
// unitary systems.
enum class DxRatioName { Lat, Laten };
// Single-speed DX cooling coil group (30).
Fields DxCoolingGroup(DxRatioName ratioName = DxRatioName::Lat);
// Single-speed DX heating coil group (21).
Fields DxHeatingGroup();
// Hot-water heating coil group (15).
Fields HotWaterHeatingGroup();
// Electric heating coil group (7).
Fields ElectricHeatingGroup();
// Electric supplemental heater group (7): the electric group's names with
// "SHeating" in place of "Heating".
Fields SupplementalHeatingGroup();
// Outdoor-air mixer group (5).
Fields OutdoorAirMixerGroup();
// Water-to-air heat pump coils of the equation-fit kind: cooling (28) and
// heating (19).
Fields WaterToAirCoolingGroup();
Fields WaterToAirHeatingGroup();

}  // namespace plenarium
