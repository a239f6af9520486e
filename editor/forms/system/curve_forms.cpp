#include "editor/forms/system/system_forms.h"

namespace plenarium::forms {

void RegisterCurveForms(FormCatalog&) {}

}  // namespace plenarium::forms
