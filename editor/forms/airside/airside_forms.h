#pragma once
// Air-side equipment forms, registered by RegisterAirsideForms().
namespace plenarium::forms {

class FormCatalog;

}  // namespace plenarium::forms
