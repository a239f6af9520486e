#pragma once
// Field groups of the compound air-side units: one group of properties per
// component (fan, coils, mixer, ...) in IDF field order. A compound data
// class is its own leading fields followed by one group per component; the
// groups are written once here and reused by the zone forced-air units and
// the unitary systems.
#include <string_view>

#include "editor/model/prop_builder.h"

namespace plenarium {

// Fan group (10). The zone units and unitary systems use the plain names
// (UnitFanName, AvailableSchedule, ...); the energy recovery ventilator's two
// fans use their letter for both: FanGroup("S", "S") gives SFanName,
// SAvailableSchedule, ...
PropsBuilder FanGroup(std::string_view namePrefix = "Unit", std::string_view fieldPrefix = "");

// The sixteenth property of the DX cooling group: cut to
// "...SteadyStateLat" in the zone units, "...SteadyStateLaten" in the
// unitary systems.
enum class DxRatioName { Lat, Laten };
// Single-speed DX cooling coil group (30).
PropsBuilder DxCoolingGroup(DxRatioName ratioName = DxRatioName::Lat);
// Single-speed DX heating coil group (21).
PropsBuilder DxHeatingGroup();
// Hot-water heating coil group (15).
PropsBuilder HotWaterHeatingGroup();
// Electric heating coil group (7).
PropsBuilder ElectricHeatingGroup();
// Electric supplemental heater group (7): the electric group's names with
// "SHeating" in place of "Heating".
PropsBuilder SupplementalHeatingGroup();
// Outdoor-air mixer group (5).
PropsBuilder OutdoorAirMixerGroup();
// The eight effectiveness fields of a sensible and latent air-to-air heat
// exchanger (the generic one, the energy recovery ventilator's), with a
// plate exchanger's values: at 0, the dictionary's default, it moves no
// heat.
PropsBuilder PlateEffectivenessGroup();
// The same exchanger's fields after its nodes: power, control, type and
// frost control (8).
PropsBuilder ExchangerControlGroup();
// Water-to-air heat pump coils of the equation-fit kind: cooling (28) and
// heating (19).
PropsBuilder WaterToAirCoolingGroup();
PropsBuilder WaterToAirHeatingGroup();

}  // namespace plenarium
