#pragma once
// The plant equipment forms, one registration per family.
#include "editor/core/forms/form_rows.h"

namespace plenarium::forms {

void RegisterBoilerForms(FormCatalog& forms);
void RegisterChillerForms(FormCatalog& forms);
void RegisterPumpForms(FormCatalog& forms);
void RegisterPipeForms(FormCatalog& forms);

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
