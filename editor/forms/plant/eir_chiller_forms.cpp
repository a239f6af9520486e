#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

void RegisterEirChillerForms(FormCatalog&) {}

}  // namespace plenarium::forms
