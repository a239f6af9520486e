/*
 * Builds up the editor's data classes by handing one catalog, by reference, through twenty
 * Register functions in turn, so that the descriptors gather in the caller's object; node classes
 * go into a separate NodeClassCatalog, which nothing here fills.
 */
#include "editor/model/families.h"

namespace plenarium {

void RegisterModelFamilies(ClassCatalog& catalog) {
    RegisterZoneEquipment(catalog);
    RegisterSizingCurvesSchedules(catalog);
    RegisterListsLoopsBranches(catalog);
    RegisterPipesDucts(catalog);
    RegisterBoilersChillersTowers(catalog);
    RegisterPumpsValvesPlant(catalog);
    RegisterOperationSetpointAvailability(catalog);
    RegisterControllersThermostats(catalog);
    RegisterZoneForcedAirUnits(catalog);
    RegisterUnitarySystems(catalog);
    RegisterCoils(catalog);
    RegisterAirTerminals(catalog);
    RegisterFansEvapHumidifiers(catalog);
    RegisterDesiccantDehumidifiers(catalog);
    RegisterFanCoils(catalog);
    RegisterRadiantBaseboard(catalog);
    RegisterHeatExchangers(catalog);
    RegisterWaterHeatPumps(catalog);
    RegisterWaterHeating(catalog);
    RegisterSolarRainwater(catalog);
}

}  // namespace plenarium
