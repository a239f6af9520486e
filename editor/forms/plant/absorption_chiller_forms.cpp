#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

void RegisterAbsorptionChillerForms(FormCatalog&) {}

}  // namespace plenarium::forms
