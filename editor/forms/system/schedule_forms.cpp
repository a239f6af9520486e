// Compact schedules and schedule types: the schedule's lines as a tree with
// its buttons and line editors, the copy from the schedule library, and the
// schedule type's name check.
#include "editor/forms/system/schedule_forms.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/field_checks.h"
#include "editor/core/pickers.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/member_grid_binding.h"
#include "editor/formkit/property_form.h"
#include "editor/forms/system/schedule_line_editors.h"
#include "editor/forms/system/system_forms.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"
#include "platform/workbook/workbook.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;
using platform::ui::Tr;

const platform::workbook::Workbook*& Library() {
    static const platform::workbook::Workbook* library = nullptr;
    return library;
}

// The library reads columns 2 to this one of a row.
constexpr int kLastLibraryColumn = 128;

void ShowError(const std::exception& e) {
    platform::ui::CurrentDialogs().ShowMessage(platform::ui::ErrorText(e), {},
                                               platform::ui::MessageKind::Error);
}

// What a compact-schedule form keeps while it is open: its copy of the
// library reference and the library row read last.
class ScheduleFormState : public QObject {
public:
    explicit ScheduleFormState(TPropertyForm& form) : QObject(&form), library(ScheduleLibrary()) {}
    const platform::workbook::Workbook* library;
    std::vector<std::string> libraryRow;

    bool enterPressed = false;  // the Name box's last key was Enter; a wheel step clears it

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            enterPressed = key == Qt::Key_Return || key == Qt::Key_Enter;
        } else if (e->type() == QEvent::Wheel) {
            enterPressed = false;
        }
        return QObject::eventFilter(watched, e);
    }

    const platform::workbook::Workbook& Workbook() const {
        if (!library)
            throw std::runtime_error(Tr("The schedule library is not open", "Schedule库没有打开"));
        return *library;
    }
};

QTreeWidgetItem* Selected(const QTreeWidget& tree) {
    const QList<QTreeWidgetItem*> selected = tree.selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void Select(QTreeWidget& tree, QTreeWidgetItem* item) {
    if (item->parent()) item->parent()->setExpanded(true);
    tree.setCurrentItem(item);
}

// Create Node: a line at the selected line's level, after its siblings.
void Button1Click(QTreeWidget& tree) {
    if (tree.topLevelItemCount() == 0) {
        Select(tree, new QTreeWidgetItem(&tree, QStringList{"Through:"}));
        return;
    }
    QTreeWidgetItem* current = Selected(tree);
    if (!current) return;
    const int level = ScheduleLineLevel(*current);
    const QStringList text{level == 0 ? "Through:" : level == 1 ? "For:" : "Until:"};
    QTreeWidgetItem* parent = current->parent();
    Select(tree, parent ? new QTreeWidgetItem(parent, text) : new QTreeWidgetItem(&tree, text));
}

// Create Sub-Node: a line one level down, after the selected line's children.
void Button2Click(QTreeWidget& tree) {
    QTreeWidgetItem* current = Selected(tree);
    if (!current) return;
    const int level = ScheduleLineLevel(*current);
    if (level > 1) return;
    Select(tree, new QTreeWidgetItem(current, QStringList{level == 0 ? "For:" : "Until:"}));
}

// Delete: the selected line and every line below it.
void Button3Click(QTreeWidget& tree) { delete Selected(tree); }

void TreeScheduleDblClick(QTreeWidget& tree) {
    if (QTreeWidgetItem* current = Selected(tree)) EditScheduleLine(*current, tree.window());
}

void ScheduleClassNameDropDown(TFormCombo& combo, const ScheduleFormState& state) {
    combo.SetItems({});
    try {
        const platform::workbook::Workbook& book = state.Workbook();
        std::vector<std::string> names;
        for (int i = 2; i <= book.SheetCount(); ++i) names.push_back(book.Sheets(i).Name());
        combo.SetItems(names);
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void NameDropDown(TFormCombo& combo, const TFormCombo& className, const ScheduleFormState& state) {
    combo.SetItems({});
    const std::string sheetName = className.currentText().toStdString();
    if (sheetName.empty()) return;
    try {
        const platform::workbook::Sheet& sheet = state.Workbook().Sheets(sheetName);
        std::vector<std::string> names;
        for (int r = 2; r <= sheet.LastUsedRow(); ++r) names.push_back(sheet.Cells(r, 1));
        combo.SetItems(names);
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

// A library name chosen: its row fills the tree and the type; the object
// changes only on OK.
void NameSelect(TPropertyForm& form, QTreeWidget& tree, ScheduleFormState& state) {
    state.libraryRow.clear();
    try {
        const platform::workbook::Sheet& sheet =
            state.Workbook().Sheets(TPropertyForm::TextOf(form.Control("ScheduleClassName")));
        state.libraryRow =
            ReadLibraryRow([&sheet](int row, int col) { return sheet.Cells(row, col); },
                           sheet.LastUsedRow(), TPropertyForm::TextOf(form.Control("Name")));
    } catch (const std::exception& e) {
        ShowError(e);
        return;
    }
    if (state.libraryRow.empty()) return;
    FillScheduleTree(tree, state.libraryRow);
    TPropertyForm::SetTextOf(form.Control("ScheduleType"), state.libraryRow.front());
}

// Create ScheduleType: a new type in its form; kept in ScheduleTypes when
// the form stores it, whatever this form's answer.
void NewScheduleType(TPropertyForm& form) {
    try {
        TGraphDocument& doc = form.Document() ? *form.Document() : MainDocument();
        std::unique_ptr<TSystemData> type = CreateSystemData("TScheduleType", &doc);
        if (EditSystemData("TFrmScheduleType", *type, true))
            doc.List(Group::ScheduleTypes).Add(std::move(type));
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void AddScheduleControls(TPropertyForm& form) {
    auto* state = new ScheduleFormState(form);
    QWidget* panel = form.Control("Name")->parentWidget();
    auto* layout = static_cast<QGridLayout*>(panel->layout());
    const int row = layout->rowCount();
    for (int r = 0; r < row; ++r) layout->setRowStretch(r, 0);

    auto* tree = new QTreeWidget(panel);
    tree->setObjectName("TreeSchedule");
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setMinimumHeight(240);
    layout->addWidget(tree, row, 0, 1, 2);
    layout->setRowStretch(row, 1);

    auto* buttons = new QVBoxLayout;
    auto button = [&](const char* name, const char* en, const char* cn, auto handler) {
        auto* b = new QPushButton(Tr(en, cn), panel);
        b->setObjectName(name);
        buttons->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, &form, [tree, handler] { handler(*tree); });
    };
    button("Button1", "Create Node", "新建结点", Button1Click);
    button("Button2", "Create Sub-Node", "新建子结点", Button2Click);
    button("Button3", "Delete", "删除", Button3Click);
    buttons->addStretch(1);
    layout->addLayout(buttons, row, 2, 1, 2);
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, &form,
                     [tree] { TreeScheduleDblClick(*tree); });

    auto* newType = new QPushButton(Tr("Create ScheduleType", "新建ScheduleType"), panel);
    newType->setObjectName("Button6");
    form.PlaceBeside("ScheduleType", newType);
    QObject::connect(newType, &QPushButton::clicked, &form, [&form] { NewScheduleType(form); });

    auto* className = static_cast<TFormCombo*>(form.Control("ScheduleClassName"));
    auto* name = static_cast<TFormCombo*>(form.Control("Name"));
    className->OnDropDown = [className, state] { ScheduleClassNameDropDown(*className, *state); };
    name->OnDropDown = [name, className, state] {
        state->enterPressed = false;
        NameDropDown(*name, *className, *state);
    };
    // Enter on a typed name is no choice from the list: it keeps the lines.
    name->installEventFilter(state);
    QObject::connect(name, &QComboBox::activated, &form, [&form, tree, state] {
        if (!state->enterPressed) NameSelect(form, *tree, *state);
    });
}

FormDescription ScheduleCompact() {
    return {
        .formClass = "TFrmSchedule_Compact",
        .dataClass = "TSchedule_Compact",
        .captionEn = "Schedule:Compact",
        .captionCn = "时间表",
        // Wide enough for a library schedule's name beside the English captions.
        .width = 540,
        .height = 400,
        .okName = "Button4",
        .cancelName = "Button5",
        .fields = {{.prop = "Name", .labelEn = "Name", .labelCn = "名称\t", .control = C::Combo},
                   {.prop = "ScheduleType",
                    .labelEn = "Schedule Type\t",
                    .labelCn = "时间表类型\t",
                    .control = C::Combo,
                    .list = ListOf("ScheduleTypes")},
                   {.prop = "ScheduleClassName",
                    .labelEn = "ScheduleClassName",
                    .labelCn = "Schedule类名",
                    .control = C::Combo,
                    .unbound = true}},
        .special = AddScheduleControls};
}

// The type name: blank (unless Cancel has the focus) or in use among the
// other schedule types is reported and the field refocused. Double-byte
// characters pass; the field separators of the simulation input do not.
void ScheduleTypeNameExit(TPropertyForm& form, QWidget& field) {
    auto& dialogs = platform::ui::CurrentDialogs();
    const std::string name = TPropertyForm::TextOf(&field);
    auto refocus = [&field] {
        if (field.isEnabled()) field.setFocus(Qt::OtherFocusReason);
    };
    if (QApplication::focusWidget() != form.CancelButton()) {
        if (TrimBlank(name).empty()) {
            dialogs.ShowMessage(Editor().MsgNameBlank, {}, platform::ui::MessageKind::Warning);
            refocus();
            return;
        }
        if (!CheckNameDelimiters(name)) {
            refocus();
            return;
        }
    }
    const TGraphDocument* doc = form.Document();
    if (doc && IsNameInUse(*doc, name, doc->List(Group::ScheduleTypes))) {
        dialogs.ShowMessage(Editor().MsgNameExists, {}, platform::ui::MessageKind::Warning);
        refocus();
    }
}

FormDescription ScheduleType() {
    return {
        .formClass = "TFrmScheduleType",
        .dataClass = "TScheduleType",
        .captionEn = "ScheduleType",
        .captionCn = "时间表类型",
        .cancelName = "ButtonCancel",
        .fields = {
            {.prop = "ScheduleTypeName",
             .labelEn = "ScheduleTypeName",
             .labelCn = "类型名称",
             .check = {.kind = CheckKind::Custom, .custom = ScheduleTypeNameExit}},
            {.prop = "LowerLimitValue", .labelEn = "Lower Limit Value", .labelCn = "下限"},
            {.prop = "NumericType",
             .labelEn = "Numeric Type",
             .labelCn = "数值类型",
             .control = C::Combo,
             .choices = {"CONTINUOUS", "DISCRETE"}},
            {.prop = "UnitType",
             .labelEn = "Unit Type",
             .labelCn = "单位类型",
             .control = C::Combo,
             .choices = {"Dimensionless", "Temperature", "DeltaTemperature", "PrecipitationRate",
                         "Angle", "ConvectionCoefficient", "ActivityLevel", "Velocity", "Capacity",
                         "Power", "Availability", "Percent", "Control", "Mode"}},
            {.prop = "UpperLimitValue", .labelEn = "Upper Limit Value", .labelCn = "上限"}}};
}

}  // namespace

void SetScheduleLibrary(const platform::workbook::Workbook* library) { Library() = library; }

const platform::workbook::Workbook* ScheduleLibrary() { return Library(); }

std::vector<std::string> ReadLibraryRow(const LibraryCells& cells, int lastRow,
                                        std::string_view name) {
    std::vector<std::string> row;
    for (int r = 2; r <= lastRow; ++r) {
        if (cells(r, 1) != name) continue;
        for (int c = 2; c <= kLastLibraryColumn; ++c) {
            std::string v = cells(r, c);
            if (v.empty()) break;
            row.push_back(std::move(v));
        }
        break;
    }
    return row;
}

void FillScheduleTree(QTreeWidget& tree, const std::vector<std::string>& libraryRow) {
    if (libraryRow.size() < 2) {
        tree.clear();
        return;
    }
    PlaceScheduleLines(tree, {libraryRow.begin() + 1, libraryRow.end()});
}

void RegisterScheduleForms(FormCatalog& forms) {
    forms.Add(ScheduleCompact());
    forms.Add(ScheduleType());
}

}  // namespace plenarium::forms
