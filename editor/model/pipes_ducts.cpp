// Pipe and duct segments: the data of the four pipe kinds and the duct.
#include "editor/model/families.h"

namespace plenarium {

namespace {
constexpr DataKind D = DataKind::Device;
}  // namespace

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
                     {"EnvironmentType", "Zone"},
                     {"AmbientTemperatureZoneName"},
                     {"AmbientTemperatureScheduleName"},
                     {"AmbientAirVelocityScheduleName"},
                     {"PipeInsideDiameter"},
                     {"PipeLength"}}});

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

    c.Add({.name = "DDuct",
           .base = "TDeviceData",
           .kind = D,
           .nameProp = "Name",
           .props = {{"Name"}, {"InletNodeName"}, {"OutletNodeName"}}});
}

}  // namespace plenarium
