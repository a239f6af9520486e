#include "example_systems.h"

#include "system_drawing.h"

namespace e2e {

namespace {

Made Schedule(const std::string& name, const std::string& type, std::vector<std::string> lines) {
    return {"Schedules",
            {{{"Name", name}, {"ScheduleType", type}}, {}, ScheduleLines(std::move(lines))}};
}

// A zone's thermostat of the given controls (type, name).
Made Thermostat(const std::string& name, const std::string& zone, const std::string& schedule,
                std::vector<std::vector<std::string>> controls) {
    return {"ZoneControl_Thermostatics",
            {{{"ThermostatName", name}, {"ZoneName", zone}, {"ControlTypeScheduleName", schedule}},
             std::move(controls)}};
}

}  // namespace

// ---- PurchAirWithDaylighting ----------------------------------------------------

void DrawPurchAirSystem(Editor& e) {
    const std::vector<std::string> zones = {"West Zone", "EAST ZONE", "NORTH ZONE"};
    System s;
    s.before = {
        Schedule("Heating Setpoints", "Temperature",
                 {"Through: 12/31", "For: Alldays", "Until: 7:00,15.00", "Until: 17:00,20.00",
                  "Until: 24:00,15.00"}),
        Schedule("Cooling Setpoints", "Temperature",
                 {"Through: 12/31", "For: Alldays", "Until: 7:00,30.00", "Until: 20:00,23.00",
                  "Until: 24:00,30.00"}),
        // Heating alone in winter, cooling alone from April to September.
        Schedule("Zone Control Type Sched", "Control Type",
                 {"Through: 3/31", "For: Alldays", "Until: 24:00,1", "Through: 9/30",
                  "For: Alldays", "Until: 24:00,2", "Through: 12/31", "For: Alldays",
                  "Until: 24:00,1"}),
        {"SingleHeatingSetpoints",
         {{{"Name", "Heating Setpoint with SB"},
           {"SetpointTemperatureScheduleName", "Heating Setpoints"}}}},
        {"SingleCoolingSetpoints",
         {{{"Name", "Cooling Setpoint with SB"},
           {"SetpointTemperatureScheduleName", "Cooling Setpoints"}}}}};
    for (size_t i = 0; i < zones.size(); ++i)
        s.before.push_back(Thermostat("Zone " + std::to_string(i + 1) + " Thermostat", zones[i],
                                      "Zone Control Type Sched",
                                      {{"ThermostatSetpoint:SingleHeating", "Heating Setpoint with SB"},
                                       {"ThermostatSetpoint:SingleCooling",
                                        "Cooling Setpoint with SB"}}));
    // One ideal loads system per zone, written for each zone of the group.
    s.parts = {{"ideal loads",
                "TPurchasedAir",
                96,
                96,
                {{{"PurchasedAirName", "Air"},
                  {"ZoneSupplyAirNodeName", "Supply Node"},
                  {"HeatingSupplyAirTemp", "50"},
                  {"CoolingSupplyAirTemp", "13"},
                  {"HeatingSupplyAirHumidityRatio", "0.015"},
                  {"CoolingSupplyAirHumidityRatio", "0.009"},
                  {"HeatingLimit", "NoLimit"},
                  {"MaximumHeatingAirFlowRate", "autosize"},
                  {"CoolingLimit", "NoLimit"},
                  {"MaximumCoolingAirFlowRate", "autosize"},
                  {"OutsideAir", ""},
                  {"OutsideAirFlowRate", ""},
                  {"HeatingAvailabilitySchedule", ""},
                  {"CoolingAvailabilitySchedule", ""}}}},
               {"zones", "TControlledZoneEquipConfiguration", 256, 112,
                ZoneGroup("Zones", zones,
                          {{"ZoneEquipmentListName", "Equipment"},
                           {"ZoneAirExhaustNodes", ""},
                           {"ZoneAirNodeName", "Air Node"},
                           {"ZoneReturnAirNodeName", "Return Node"}}),
                true}};
    s.wires = {{"ideal loads", 0, "zones", 0}};
    s.after = {{"ZoneEquipmentLists",
                {{{"Name", "Equipment"}}, {{"ZoneHVAC:IdealLoadsAirSystem", "Air", "1", "1"}}}},
               // The zones' inlets as a node list, as the example has them.
               {"NodeLists", {{{"NodeListName", "Inlets"}}, {{Out("ideal loads")}}}},
               {"", {{{"ZoneAirInletNodes", "Inlets"}}}, "zones"}};
    Drawing(e).Draw(s);
}

}  // namespace e2e
