#include "editor/formkit/form_driver.h"

#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/graph_objects.h"
#include "editor/core/linking.h"
#include "editor/core/main_commands.h"
#include "editor/core/name_integrity.h"
#include "editor/core/registry.h"
#include "editor/formkit/connector_editors.h"
#include "editor/formkit/member_grid_binding.h"
#include "editor/formkit/property_form.h"
#include "editor/model/data_objects.h"
#include "editor/model/nocase.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt_dialogs.h"

namespace plenarium::forms {

namespace {

ModalRunner& Runner() {
    static ModalRunner runner;
    return runner;
}

ZoneGroupPicker& ZonePicker() {
    static ZoneGroupPicker picker;
    return picker;
}

ZoneNodePicker& NodePicker() {
    static ZoneNodePicker picker;
    return picker;
}

SurfaceGroupPicker& SurfacePicker() {
    static SurfaceGroupPicker picker;
    return picker;
}

// The description of a form class, found under the name the class registry
// gives it (the rule-made name of a form registered otherwise is an alias
// there); reported when none is built.
const FormDescription* DescriptionFor(std::string_view formClass) {
    const RegisteredClass* registered = Registry().TryFindClass(formClass);
    const FormDescription* d = Forms().Find(
        registered && registered->kind == RegKind::Form ? registered->name : formClass);
    if (!d) {
        platform::ui::CurrentDialogs().ShowMessage(
            std::string(platform::ui::Tr("There is no property form ", "没有属性窗口 ")) +
                std::string(formClass),
            {}, platform::ui::MessageKind::Warning);
    }
    return d;
}

void LoadValues(const TDataObject& data, const std::vector<BoundControl>& bound) {
    for (auto it = bound.rbegin(); it != bound.rend(); ++it)
        if (TPropertyForm::CarriesValue(it->control))
            TPropertyForm::SetTextOf(it->control, data.PropAt(it->prop));
}

// OK pressed: the second, non-modal show for the checks, then the incomplete
// data question. False when the user declines to store.
bool ConfirmValues(TPropertyForm& form, const std::vector<BoundControl>& bound) {
    form.show();
    const bool complete = ValidateControls(form, bound);
    bool store = true;
    if (!complete) {
        Editor().RequiredFieldMissing = false;
        store = platform::ui::CurrentDialogs().AskYesNo(Editor().MsgDataIncomplete) ==
                platform::ui::Answer::Yes;
    }
    form.hide();
    return store;
}

// The stored texts of an object, slot by slot.
std::vector<std::string> SlotSnapshot(const TDataObject& data) {
    std::vector<std::string> old(static_cast<size_t>(data.Info().slotCount));
    const std::vector<PropInfo>& props = PropList(data);
    for (size_t i = 0; i < props.size(); ++i)
        old[static_cast<size_t>(props[i].slot)] = data.PropAt(static_cast<int>(i));
    return old;
}

// Direct children of the form's panels and of each page of its page controls.
std::vector<QWidget*> SearchArea(const QWidget& form) {
    std::vector<QWidget*> area;
    auto children = [&area](const QWidget* parent) {
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o)) area.push_back(w);
    };
    for (QObject* o : form.children()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
            for (int i = 0; i < tabs->count(); ++i) children(TPropertyForm::Area(tabs->widget(i)));
        } else if (auto* frame = qobject_cast<QFrame*>(o)) {
            // A panel, or the scroll area a panel too large for the screen sits in.
            const QWidget* panel = TPropertyForm::Area(frame);
            if (panel->objectName().startsWith("Panel")) children(panel);
        }
    }
    return area;
}

}  // namespace

QWidget* FormOwner() { return platform::ui::ActiveOwner(); }

int RunModalForm(TPropertyForm& form) {
    if (Runner()) return Runner()(form);
    return form.exec();
}

ModalRunner SetModalRunner(ModalRunner runner) {
    ModalRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

ZoneGroupPicker SetZoneGroupPicker(ZoneGroupPicker picker) {
    ZoneGroupPicker previous = std::move(ZonePicker());
    ZonePicker() = std::move(picker);
    return previous;
}

std::optional<std::vector<std::string>> PickZoneGroup(const std::vector<std::string>& current) {
    if (!ZonePicker()) return std::nullopt;
    return ZonePicker()(current);
}

ZoneNodePicker SetZoneNodePicker(ZoneNodePicker picker) {
    ZoneNodePicker previous = std::move(NodePicker());
    NodePicker() = std::move(picker);
    return previous;
}

std::optional<std::string> PickZoneNodeName() {
    if (!NodePicker()) return std::nullopt;
    return NodePicker()();
}

SurfaceGroupPicker SetSurfaceGroupPicker(SurfaceGroupPicker picker) {
    SurfaceGroupPicker previous = std::move(SurfacePicker());
    SurfacePicker() = std::move(picker);
    return previous;
}

std::optional<std::string> PickSurfaceGroupNames(const TGraphDocument* doc,
                                                 const std::string& current) {
    if (!SurfacePicker()) return std::nullopt;
    return SurfacePicker()(doc, current);
}

void StringsToListBox(const std::vector<std::string>& strings, QListWidget& list) {
    list.clear();
    for (const std::string& s : strings) list.addItem(QString::fromStdString(s));
}

void ListBoxToStrings(std::vector<std::string>& strings, const QListWidget& list) {
    strings.clear();
    for (int i = 0; i < list.count(); ++i) strings.push_back(list.item(i)->text().toStdString());
}

std::vector<BoundControl> FindBoundControls(const QWidget& form,
                                            const std::vector<PropInfo>& props) {
    // Each name once, the first widget bearing it (case ignored) kept.
    NoCaseMap<QWidget*> byName;
    for (QWidget* w : SearchArea(form)) byName.try_emplace(w->objectName().toStdString(), w);
    std::vector<BoundControl> bound;
    for (size_t i = 0; i < props.size(); ++i) {
        auto it = byName.find(props[i].name);
        if (it != byName.end()) bound.push_back({static_cast<int>(i), it->second});
    }
    return bound;
}

bool ValidateControls(TPropertyForm& form, const std::vector<BoundControl>& controls) {
    Editor().RequiredFieldMissing = false;
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (!TPropertyForm::CarriesValue(it->control) || !form.HasExitHandler(it->control))
            continue;
        form.RunExitHandler(it->control, true);
        if (Editor().RequiredFieldMissing) return false;
    }
    return true;
}

void PropagateFieldChange(TGraphDocument& doc, TGraphNode& node, const std::string& prop,
                          const std::string& oldText, const std::string& newText,
                          PropagationLog* log) {
    TDeviceData* data = node.Data();
    if (!data || !data->HasProp(prop)) return;
    if (node.ClassName() == "TControlledZoneEquipConfiguration" && prop == "ZoneAirInletNodes")
        return;
    const bool changed = oldText != newText;
    // A rename made once in this store is not made again.
    auto first = [&](std::set<std::pair<std::string, std::string>> PropagationLog::*which) {
        return !log || (log->*which).insert({oldText, newText}).second;
    };
    auto renameDevice = [&](bool subName) {
        if (changed && !oldText.empty() && first(&PropagationLog::devices))
            RenameDeviceInTables(doc, oldText, newText, &node, subName);
    };
    auto renameNode = [&] {
        if (changed && !oldText.empty() && first(&PropagationLog::nodes)) {
            RenameNodeName(doc, oldText, newText);
        }
    };
    if (prop == data->NameProp()) {
        // A name that names another object is no rename of that object.
        if (!data->Info().nameIsReference) renameDevice(false);
        return;
    }
    for (const std::string& sub : node.SubNameProps()) {
        if (SameTextAscii(sub, prop)) {
            renameDevice(true);
            return;
        }
    }
    // A port's name reaches the device at the other end of its link, where
    // that end named it: a zone inlet holding a node list or another link's
    // name keeps it.
    auto carry = [&](TNode& port, bool inlet) {
        if (!changed) return;
        if (port.Link && port.Link->Attached() && SharesNodeName(*port.Link)) {
            TGraphLink& link = *port.Link;
            TGraphNode* other = inlet ? link.FromNode : link.ToNode;
            const int otherPort = inlet ? link.FromPort : link.ToPort;
            std::vector<TNode>& ports = inlet ? other->Outlets : other->Inlets;
            if (otherPort >= 0 && otherPort < static_cast<int>(ports.size()) &&
                other->PortNodeName(ports[otherPort]) == oldText) {
                other->SetPortNodeName(ports[otherPort], newText);
                if (!inlet) CarryThrough(*other, ports[otherPort], newText, &oldText);
            }
        }
        renameNode();
    };
    bool matched = false;
    for (TNode& port : node.Inlets) {
        if (SameTextAscii(port.PortName, prop)) {
            carry(port, true);
            matched = true;
        }
    }
    for (TNode& port : node.Outlets) {
        if (SameTextAscii(port.PortName, prop)) {
            carry(port, false);
            return;
        }
    }
    if (matched) return;
    for (TNode& port : node.Internals) {
        if (SameTextAscii(port.PortName, prop)) {
            renameNode();
            return;
        }
    }
}

std::vector<std::optional<std::string>> SlotTexts(const TDataObject& data,
                                                  const std::vector<BoundControl>& bound) {
    const std::vector<PropInfo>& props = PropList(data);
    std::vector<std::optional<std::string>> texts(static_cast<size_t>(data.Info().slotCount));
    for (const BoundControl& b : bound) {
        if (!TPropertyForm::CarriesValue(b.control)) continue;
        std::optional<std::string>& t = texts.at(static_cast<size_t>(props[b.prop].slot));
        if (!t) t = TPropertyForm::TextOf(b.control);
    }
    return texts;
}

void EditDeviceData(std::string_view formClass, TGraphNode& node) {
    TDeviceData* data = node.Data();
    if (!data) return;
    const FormDescription* desc = DescriptionFor(formClass);
    if (!desc) return;
    TGraphDocument& doc = MainDocument();
    TPropertyForm form(*desc, &doc, FormOwner());
    form.EditedNode = &node;
    const std::vector<PropInfo>& props = PropList(*data);
    const std::vector<BoundControl> bound = FindBoundControls(form, props);
    LoadValues(*data, bound);
    QListWidget* zones =
        desc->zoneList.name.empty()
            ? nullptr
            : form.findChild<QListWidget*>(QString::fromStdString(desc->zoneList.name));
    if (zones) StringsToListBox(data->ZoneNames, *zones);
    if (RunModalForm(form) != QDialog::Accepted) return;
    if (!ConfirmValues(form, bound)) return;

    doc.Modified = true;
    if (zones) ListBoxToStrings(data->ZoneNames, *zones);
    // Every stored text is read before anything is stored, and a shared value
    // takes its first-declared control's text: the rules of each of its names
    // see the change, whichever control it was typed in.
    const std::vector<std::string> old = SlotSnapshot(*data);
    const std::vector<std::optional<std::string>> texts = SlotTexts(*data, bound);
    PropagationLog log;
    for (auto it = bound.rbegin(); it != bound.rend(); ++it) {
        const int slot = props[it->prop].slot;
        const std::optional<std::string>& text = texts[static_cast<size_t>(slot)];
        if (!text) continue;
        PropagateFieldChange(doc, node, props[it->prop].name, old[static_cast<size_t>(slot)], *text,
                             &log);
        data->SetPropAt(it->prop, *text);
    }
    if (desc->stored) desc->stored(form, node);
    node.Text = data->Name();
}

bool EditSystemData(std::string_view formClass, TSystemData& data, bool /*isNew*/) {
    const FormDescription* desc = DescriptionFor(formClass);
    if (!desc) return false;
    TGraphDocument& doc = MainDocument();
    struct RestoreEdited {
        TGraphDocument& doc;
        TSystemData* previous;
        ~RestoreEdited() { doc.EditedData = previous; }
    } restore{doc, doc.EditedData};
    doc.EditedData = &data;

    TPropertyForm form(*desc, &doc, FormOwner());
    const std::vector<PropInfo>& props = PropList(data);
    const std::vector<BoundControl> bound = FindBoundControls(form, props);
    LoadValues(data, bound);
    IMemberGrid* grid = FindMembersGrid(form);
    QTreeWidget* tree = data.ClassName() == "TSchedule_Compact"
                            ? form.findChild<QTreeWidget*>("TreeSchedule")
                            : nullptr;
    if (tree) {
        LoadScheduleTree(*tree, data);
    } else if (grid && data.HasTable()) {
        LoadMembersGrid(*grid, data);
    }

    if (RunModalForm(form) != QDialog::Accepted) return false;
    if (!ConfirmValues(form, bound)) return false;

    doc.Modified = true;
    // As for a drawn node: old values first, a shared value's first control wins.
    const std::vector<std::string> old = SlotSnapshot(data);
    const std::vector<std::optional<std::string>> texts = SlotTexts(data, bound);
    for (auto it = bound.rbegin(); it != bound.rend(); ++it) {
        const size_t slot = static_cast<size_t>(props[it->prop].slot);
        if (!texts[slot]) continue;
        const std::string& text = *texts[slot];
        if (props[it->prop].name == data.NameProp() && !old[slot].empty() && old[slot] != text)
            RenameReferences(doc, data, old[slot], text);
        data.SetPropAt(it->prop, text);
    }
    if (tree) {
        StoreScheduleTree(*tree, data);
    } else if (grid) {
        StoreMembersGrid(*grid, data);
    }
    return true;
}

void EditProperties(TGraphNode& node, const PropertyEditorChoice& choice) {
    try {
        if (choice.Editor == "EditDeviceData") {
            EditDeviceData(choice.FormClass, node);
        } else if (!EditConnector(choice.Editor, node)) {
            platform::ui::CurrentDialogs().ShowMessage(
                std::string(
                    platform::ui::Tr("This editor is not available yet: ", "此编辑器尚不可用：")) +
                    choice.Editor,
                {}, platform::ui::MessageKind::Warning);
        }
    } catch (const std::exception& e) {
        platform::ui::CurrentDialogs().ShowMessage(e.what(), {}, platform::ui::MessageKind::Error);
    }
}

}  // namespace plenarium::forms
