#pragma once
// Air-side equipment forms, one registration per family file.
namespace plenarium::forms {

class FormCatalog;

void RegisterCoilForms(FormCatalog& forms);       // water, steam, electric and gas coils
void RegisterFanForms(FormCatalog& forms);        // fans
void RegisterDirectAirForms(FormCatalog& forms);  // direct air and purchased (ideal loads) air

}  // namespace plenarium::forms
