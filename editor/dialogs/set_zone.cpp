#include "editor/dialogs/set_zone.h"

#include <QApplication>

#include "editor/dialogs/dialog_runner.h"
#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/formkit/form_driver.h"

namespace plenarium::dialogs {

std::vector<std::string> BuildingZoneNames(const TGraphDocument& doc) {
    return doc.Names.Names(NameArea::Zones);
}

TFrmSetZone::TFrmSetZone(const TGraphDocument& doc, QWidget* parent)
    : TTwoListPicker({"FrmSetZone",
                      "TheZoneNamesList",
                      "AllZoneNamesList",
                      {"Zone Names Of ZoneGroup", "温区组的温区名称列表"},
                      {"All Available Zone Names", "所有可用的温区名称列表"},
                      {"No zone of the building model has this name", "建筑模型中没有这个温区"}},
                     parent),
      doc_(doc) {}

void TFrmSetZone::FormShow(const std::vector<std::string>& currentZones) {
    SetCaptions();
    Fill(currentZones, BuildingZoneNames(doc_));
}

int TFrmSetZone::Execute(const std::vector<std::string>& currentZones) {
    FormShow(currentZones);
    return RunDialog(*this);
}

std::optional<std::vector<std::string>> PickZoneGroup(const TGraphDocument& doc,
                                                      const std::vector<std::string>& currentZones,
                                                      QWidget* parent) {
    TFrmSetZone form(doc, parent);
    if (form.Execute(currentZones) != QDialog::Accepted) return std::nullopt;
    return form.Choice().Chosen();
}

std::optional<std::vector<std::string>> PickZoneGroupOfMainDocument(
    const std::vector<std::string>& currentZones) {
    return PickZoneGroup(MainDocument(), currentZones, QApplication::activeWindow());
}

void InstallZoneGroupPicker() { forms::SetZoneGroupPicker(&PickZoneGroupOfMainDocument); }

}  // namespace plenarium::dialogs
