#pragma once
// The plant equipment forms, one registration per family.
#include "editor/core/forms/form_description.h"

namespace plenarium::forms {

void RegisterBoilerForms(FormCatalog& forms);
void RegisterChillerForms(FormCatalog& forms);

}  // namespace plenarium::forms
