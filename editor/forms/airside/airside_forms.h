#pragma once
// Air-side equipment forms, one registration per family file.
namespace plenarium::forms {

class FormCatalog;

void RegisterCoilForms(FormCatalog& forms);       // water, steam, electric and gas coils
void RegisterFanForms(FormCatalog& forms);        // fans
void RegisterDirectAirForms(FormCatalog& forms);  // direct air and purchased (ideal loads) air

void RegisterAirPathForms(FormCatalog& forms);  // air supply and return paths
void RegisterVavTerminalForms(FormCatalog& forms);  // VAV terminals
void RegisterPiuForms(FormCatalog& forms);  // powered induction units
void RegisterDxCoilForms(FormCatalog& forms);  // single-speed and empirical DX coils, water-to-air heat pump coils
void RegisterEvapHumidifierForms(FormCatalog& forms);  // evaporative coolers, humidifiers, outdoor-air mixer
void RegisterMultiSpeedDxCoilForms(FormCatalog& forms);  // multi-speed DX coils
void RegisterRadiantForms(FormCatalog& forms);  // radiant and baseboard units

}  // namespace plenarium::forms
