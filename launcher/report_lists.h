#pragma once
// The names the report setup window offers in its drop-down lists.
#include <string>
#include <vector>

namespace solwick {

// 405 report variable names, in stored order.
const std::vector<std::string>& ReportVariableNames();
// 46 facility and end-use meters.
const std::vector<std::string>& FacilityMeterNames();
// 394 zone meters ("<kind>:Zone:<zone name>").
const std::vector<std::string>& ZoneMeterNames();
// The facility meters followed by the zone meters (440).
const std::vector<std::string>& MeterNames();
// The eight reporting frequencies.
const std::vector<std::string>& ReportFrequencies();

}  // namespace solwick
