// The zone node's form: the group's fields, its zone list (chosen through the
// zone-group picker) and the node list of the air links drawn into it.
#include <QListWidget>
#include <QPushButton>

#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/linking.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "editor/forms/system/system_forms.h"
#include "editor/model/nocase.h"
#include "platform/ui/language.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;
using platform::ui::Tr;

constexpr const char* kZoneList = "ZoneGroupList";

// Button4: the picker's choice replaces the node's zones at once, so a later
// Cancel of the form keeps it.
void SetZones(TPropertyForm& form) {
    TGraphNode* node = form.EditedNode;
    if (!node || !node->Data()) return;
    std::optional<std::vector<std::string>> chosen = PickZoneGroup(node->Data()->ZoneNames);
    if (!chosen) return;
    node->Data()->ZoneNames = std::move(*chosen);
    if (form.Document()) form.Document()->Modified = true;
    if (auto* list = qobject_cast<QListWidget*>(form.Control(kZoneList)))
        StringsToListBox(node->Data()->ZoneNames, *list);
}

// Button1: the node list "<group>_Inlet Nodelist" is made or emptied in
// NodeLists and gets, inlet by inlet, the node name of the upstream outlet of
// each link from a device (links from connectors add nothing). The document
// changes at once; only the form's inlet field waits for OK.
void UpdateInletNodeList(TPropertyForm& form) {
    TGraphDocument* doc = form.Document();
    TGraphNode* node = form.EditedNode;
    if (!doc || !node) return;
    const std::string listName =
        InletNodeListName(TPropertyForm::TextOf(form.Control("ZoneGroupName")));
    TSystemDataList& lists = doc->List(Group::NodeLists);
    // The engine takes names differing in letter case only for one: a list
    // so named is the group's list too (the exact spelling first), else a
    // second list of that name would stop the engine.
    TSystemData* list = nullptr;
    for (int i = 0; i < lists.Count() && !list; ++i)
        if (lists.GetItem(i)->Name() == listName) list = lists.GetItem(i);
    for (int i = 0; i < lists.Count() && !list; ++i)
        if (SameTextAscii(lists.GetItem(i)->Name(), listName)) list = lists.GetItem(i);
    if (list) {
        list->Cells.clear();
    } else {
        auto made = CreateSystemData("TNodeList", doc);
        made->SetName(listName);
        list = lists.Add(std::move(made));
    }
    for (const TNode& inlet : node->Inlets) {
        const TGraphLink* link = inlet.Link;
        if (!link || !link->Attached() || link->FromNode->IsConnector()) continue;
        const TGraphNode& from = *link->FromNode;
        if (link->FromPort < 0 || link->FromPort >= from.OutNum()) continue;
        list->Cells.push_back(from.PortNodeName(from.Outlets[link->FromPort]));
    }
    // The list stays whatever the form's answer: the document has changed.
    doc->Modified = true;
    TPropertyForm::SetTextOf(form.Control("ZoneAirInletNodes"), list->Name());
}

void AddZoneButtons(TPropertyForm& form) {
    auto* set = new QPushButton(Tr("Set", "设置"), &form);
    set->setObjectName("Button4");
    form.PlaceBeside(kZoneList, set);
    QObject::connect(set, &QPushButton::clicked, &form, [&form] { SetZones(form); });
    auto* update = new QPushButton(Tr("Update NodeList", "更新NodeList"), &form);
    update->setObjectName("Button1");
    form.PlaceBeside("ZoneAirInletNodes", update);
    QObject::connect(update, &QPushButton::clicked, &form, [&form] { UpdateInletNodeList(form); });
}

// The node-name fields only report double-byte characters.
const FieldCheck kNodeNameCheck = {.kind = CheckKind::Field, .variant = CheckVariant::NoRefocus};

FormDescription ZoneEquipConfiguration() {
    FieldCheck requiredNode = kNodeNameCheck;
    requiredNode.required = true;
    return {.formClass = "TFrmControlledZoneEquipConfiguration",
            .dataClass = "DControlledZoneEquipConfiguration",
            .captionEn = "ZoneGroup Propperty",
            .captionCn = "温区组属性",
            .okName = "Button5",
            .cancelName = "Button6",
            .okCaption = {"Ok", "确定"},
            .fields = {{.prop = "ZoneAirInletNodes",
                        .labelEn = "Zone Air Inlet Node(s)",
                        .labelCn = "温区进风点",
                        .control = C::Combo,
                        .check = kNodeNameCheck,
                        .list = ListOf("NodeLists")},
                       {.prop = "ZoneAirExhaustNodes",
                        .labelEn = "Zone Air Exhaust Node(s)",
                        .labelCn = "温区排风点",
                        .control = C::Combo,
                        .list = ListOf("NodeLists")},
                       {.prop = "ZoneEquipmentListName",
                        .labelEn = "Zone Equipment List",
                        .labelCn = "温区设备列表",
                        .control = C::Combo,
                        .key = KeyMode::Block,
                        .check = {.kind = CheckKind::Field,
                                  .variant = CheckVariant::NoPage,
                                  .required = true},
                        .list = ListOf("EquipmentLists", "TZoneEquipmentList")},
                       {.prop = "ZoneGroupName",
                        .labelEn = "ZoneGroup Name",
                        .labelCn = "温区组名称",
                        .check = NameCheck()},
                       {.prop = "ZoneAirNodeName",
                        .labelEn = "Zone Air Node",
                        .labelCn = "温区空气结点",
                        .check = requiredNode},
                       {.prop = "ZoneReturnAirNodeName",
                        .labelEn = "Zone Return Air Node",
                        .labelCn = "温区回风点",
                        .check = requiredNode}},
            .zoneList = {.name = kZoneList,
                         .labelEn = "Zone Names",
                         .labelCn = "温区名称列表",
                         .row = 3},
            .special = AddZoneButtons};
}

}  // namespace

void RegisterZoneEquipmentForms(FormCatalog& forms) {
    FormDescription d = ZoneEquipConfiguration();
    StarRequiredFields(d);
    forms.Add(std::move(d));
}

}  // namespace plenarium::forms
