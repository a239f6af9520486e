#pragma once
// The plant equipment forms, one registration per family, and the row
// builders their tables share.
#include "editor/core/forms/form_description.h"

namespace plenarium::forms {

void RegisterBoilerForms(FormCatalog& forms);
void RegisterChillerForms(FormCatalog& forms);
void RegisterPumpForms(FormCatalog& forms);
void RegisterPipeForms(FormCatalog& forms);

// A form's head: its classes, window caption pair and pages (none: one panel).
FormDescription Head(std::string formClass, std::string dataClass, std::string en, std::string cn,
                     std::vector<PageSpec> pages = {});
// Appends rows to a form.
void Append(FormDescription& d, std::vector<FieldSpec> rows);

// An edit box row.
FieldSpec Row(std::string prop, std::string en, std::string cn, std::string unit, FieldCheck check,
              int page = 0);
// The row as a combo box with fixed items and an optional list source.
FieldSpec Combo(FieldSpec f, std::vector<std::string> choices, ListSource list = {});
// The row with the red star.
FieldSpec Star(FieldSpec f);
// The row's list shown in alphabetical order.
FieldSpec Sorted(FieldSpec f);
FieldCheck Required(FieldCheck c);

void RegisterEirChillerForms(FormCatalog& forms);         // EIR chillers
void RegisterAbsorptionChillerForms(FormCatalog& forms);  // absorption chillers
void RegisterTowerForms(FormCatalog& forms);              // cooling towers
void RegisterEngineTurbineChillerForms(FormCatalog& forms);  // engine and turbine chillers
void RegisterHeatExchangerForms(
    FormCatalog& forms);  // air-to-air, desiccant and hydronic heat exchangers

// The three coefficient rows "Coefficient<n>OfThe<curve>" (n = 1..3) of each
// curve, labelled "<en><n>" / "<cn><n>", all numbers, on page 1.
struct CurveCoefficientLabels {
    const char* prop;
    const char* en;
    const char* cn;
};
std::vector<FieldSpec> CurveCoefficientRows(const std::vector<CurveCoefficientLabels>& curves);

}  // namespace plenarium::forms
