#pragma once
// Registers every built property form description in forms::Forms(); safe
// to call more than once.
namespace plenarium::forms {

void RegisterAllForms();

// Per folder.
void RegisterPlantForms();
void RegisterSystemForms();
void RegisterAirsideForms();
void RegisterCompoundForms();

}  // namespace plenarium::forms
