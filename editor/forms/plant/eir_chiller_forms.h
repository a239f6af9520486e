#pragma once
// The EIR chiller form's chiller dataset: the model list of its name field,
// the copy of a model's row into the form and the import of a model's curves.
#include <string>
#include <string_view>

namespace platform::workbook {
class Sheet;
class Workbook;
}  // namespace platform::workbook

namespace plenarium {
class TGraphDocument;
}

namespace plenarium::forms {

// The chiller dataset workbook of the editor session; the EIR chiller form
// takes it when it is shown. Null (the default): no models are offered and
// no curves imported.
void SetChillerDataset(const platform::workbook::Workbook* dataset);
const platform::workbook::Workbook* ChillerDataset();

// The first row from 4 to the sheet's last row whose column 1 equals `model`,
// both trimmed and letter case ignored; 0 when none does and for an empty
// model name.
int ChillerModelRow(const platform::workbook::Sheet& chillers, std::string_view model);

// The curves of kinds 1 to 3 (capacity, EIR of temperature, EIR of part
// load) that no curve of the document is named (after trimming, letter case
// ignored): each is imported from the row of `model` in the dataset's sheet
// "Chiller", unless a curve of the imported name is there already. Nothing
// when that sheet has no such row. Throws std::out_of_range when a curve
// sheet is missing.
void ImportMissingChillerCurves(TGraphDocument& doc, const platform::workbook::Workbook& dataset,
                                std::string_view model, const std::string (&curves)[3]);

}  // namespace plenarium::forms
