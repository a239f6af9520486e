#pragma once
// The system-object forms, one registration per family.
#include "editor/core/forms/form_description.h"

namespace plenarium::forms {

void RegisterBranchForms(FormCatalog& forms);
void RegisterLoopForms(FormCatalog& forms);
void RegisterZoneEquipmentForms(FormCatalog& forms);  // the zone node's form

}  // namespace plenarium::forms
