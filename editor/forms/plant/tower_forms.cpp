#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

void RegisterTowerForms(FormCatalog&) {}

}  // namespace plenarium::forms
