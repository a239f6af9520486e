#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

void RegisterHeatExchangerForms(FormCatalog&) {}

}  // namespace plenarium::forms
