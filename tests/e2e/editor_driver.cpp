/*
 * Scripts the editor's forms, lists and canvas from test code and reports mismatches as gtest
 * failures. Insert, New and Open all end in TypeAndAccept, which a ScopedModalRunner calls in
 * place of a user while the editor's own command is running. The runner, or the scripted Yes for a
 * delete, therefore has to be set up before the command starts. Editor holds no state beyond
 * references to the main form, the data list and the main form's document. Most checks only record
 * a failure and carry on, so later steps guard themselves against what is missing.
 */
#include "editor_driver.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "editor/canvas/graph_canvas.h"
#include "editor/core/editor_context.h"
#include "editor/core/linking.h"
#include "editor/core/main_commands.h"
#include "editor/core/node_factory.h"
#include "editor/dialogs/system_data_list_window.h"
#include "editor/formkit/connector_editors.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "editor/forms/system/schedule_forms.h"
#include "editor/mainwin/main_form.h"
#include "editor/mainwin/member_grid_table.h"
#include "link_router.h"
#include "platform/ui/dialogs.h"
#include "support/window_keys.h"

namespace e2e {

using plenarium::TGraphNode;
using plenarium::forms::TPropertyForm;

namespace {

// A field the form keeps from the user (hidden, disabled or read-only) is
// not typed into: the text given for it is what the form must show once the
// rest is typed and the entry's buttons clicked.
bool Editable(const QWidget& control) {
    const auto* line = qobject_cast<const QLineEdit*>(&control);
    return !control.isHidden() && control.isEnabled() && !(line && line->isReadOnly());
}

// Types in a fixed order: fields, member grid, `then`, picks, and last the check of fields that
// could not be typed. It returns Accepted whatever failed, so a failure shows in the test result
// and not as a cancelled form.
int TypeAndAccept(TPropertyForm& form, const Entry& entry) {
    // Holds pointers into entry.fields, which stay valid because the entry is const and outlives
    // this call.
    std::vector<std::pair<QWidget*, const std::pair<std::string, std::string>*>> kept;
    for (const auto& field : entry.fields) {
        QWidget* control = form.Control(field.first);
        if (!control) {
            ADD_FAILURE() << form.Description().formClass << " has no control " << field.first;
            continue;
        }
        // Editability is judged when the loop reaches the field, so typing an earlier field can
        // change the outcome for a later one.
        if (Editable(*control))
            TPropertyForm::SetTextOf(control, field.second);
        else
            kept.emplace_back(control, &field);
    }
    for (size_t col = 0; col < entry.members.size(); ++col) {
        plenarium::IMemberGrid* grid = form.MembersGrid();
        if (!grid) {
            ADD_FAILURE() << form.Description().formClass << " has no member grid";
            break;
        }
        // Members start at grid column 1 and row 1, so two members need at least three columns.
        // The grid is widened when too narrow but not shrunk, and cells beyond the given values
        // keep what they held.
        if (grid->ColCount() < static_cast<int>(entry.members.size()) + 1)
            grid->SetColCount(static_cast<int>(entry.members.size()) + 1);
        for (size_t row = 0; row < entry.members[col].size(); ++row)
            grid->SetCellValue(static_cast<int>(col) + 1, static_cast<int>(row) + 1,
                               entry.members[col][row]);
    }
    if (entry.then) entry.then(form);
    for (const auto& [button, prop] : entry.picks) {
        // The picker's answer comes from the field of the same name, so a pick without an entry in
        // `fields` is a failure and its button is not clicked.
        const auto field = std::find_if(entry.fields.begin(), entry.fields.end(),
                                        [&](const auto& f) { return f.first == prop; });
        if (field == entry.fields.end()) {
            ADD_FAILURE() << "no text for the picked " << prop;
            continue;
        }
        const std::string node = field->second;
        plenarium::forms::ZoneNodePicker previous =
            plenarium::forms::SetZoneNodePicker([node] { return node; });
        Click(form, button.c_str());
        plenarium::forms::SetZoneNodePicker(std::move(previous));
    }
    // Compared last because `then` and the picks may fill these controls.
    for (const auto& [control, field] : kept)
        EXPECT_EQ(TPropertyForm::TextOf(control), field->second)
            << form.Description().formClass << ": " << field->first
            << " is not editable and shows another text";
    return QDialog::Accepted;
}

// The points of a link drawn along `turns` (Editor::Link), without
// repeated points or points in the middle of a straight run.
std::vector<plenarium::TPoint> Bends(const plenarium::TNode& start, const plenarium::TNode& end,
                                     const std::vector<int>& turns) {
    // Even positions in `turns` are x values and odd ones y values. From (0,0) to (100,50) with
    // turns {40} the corners are (0,0), (40,0), (40,50), (100,50), and all four stay. With the end
    // at (100,0), (40,0) comes twice, the repeat is dropped, and the straight run shrinks to
    // (0,0), (100,0).
    std::vector<plenarium::TPoint> corners{{start.X, start.Y}};
    for (size_t k = 0; k < turns.size(); ++k) {
        const plenarium::TPoint last = corners.back();
        corners.push_back(k % 2 == 0 ? plenarium::TPoint{turns[k], last.Y}
                                     : plenarium::TPoint{last.X, turns[k]});
    }
    corners.push_back({corners.back().X, end.Y});
    corners.push_back({end.X, end.Y});
    std::vector<plenarium::TPoint> points;
    for (const plenarium::TPoint& p : corners) {
        if (!points.empty() && points.back() == p) continue;
        const size_t n = points.size();
        if (n >= 2 && ((points[n - 2].X == p.X && points[n - 1].X == p.X) ||
                       (points[n - 2].Y == p.Y && points[n - 1].Y == p.Y)))
            points.back() = p;
        else
            points.push_back(p);
    }
    return points;
}

}  // namespace

void Click(QWidget& form, const char* button) {
    auto* b = form.findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

std::function<void(TPropertyForm&)> ScheduleLines(std::vector<std::string> lines) {
    // The lines are moved into the closure because it runs later, when the form is open.
    return [lines = std::move(lines)](TPropertyForm& form) {
        auto* tree = form.findChild<QTreeWidget*>("TreeSchedule");
        ASSERT_NE(tree, nullptr);
        std::vector<std::string> row{""};  // item 0, the type, is the form's own
        row.insert(row.end(), lines.begin(), lines.end());
        plenarium::forms::FillScheduleTree(*tree, row);
    };
}

// Both windows must outlive the Editor, which keeps references to them.
Editor::Editor(plenarium::TMainForm& main, plenarium::dialogs::TFrmSystemDataList& list)
    : main_(main), list_(list), doc_(main.Document()) {}

TGraphNode* Editor::Insert(const std::string& cls, int x, int y, const Entry& entry) {
    TGraphNode* node = plenarium::InsertNodeAt(doc_, {x, y}, cls);
    EXPECT_NE(node, nullptr) << cls;
    if (node) Fill(*node, entry);
    return node;
}

void Editor::Fill(TGraphNode& node, const Entry& entry) {
    // As a user opens a component's form: on the selected component, which
    // its name check leaves out.
    doc_.ClearSelection();
    doc_.SetSelected(&node, true);
    // The runner has to stay in scope until the editor call below returns.
    plenarium::forms::ScopedModalRunner runner(
        [&](TPropertyForm& form) { return TypeAndAccept(form, entry); });
    // Connectors open by the choice's Editor, other nodes by its FormClass; only the connector
    // call returns a result that is checked.
    const plenarium::PropertyEditorChoice editor = plenarium::PropertyEditorFor(node.ClassName());
    if (node.IsConnector())
        EXPECT_TRUE(plenarium::forms::EditConnector(editor.Editor, node)) << node.ClassName();
    else
        plenarium::forms::EditDeviceData(editor.FormClass, node);
}

void Editor::New(const std::string& category, const Entry& entry) {
    ASSERT_TRUE(list_.SelectEntry(category)) << category;
    const size_t before = list_.Model().Items().size();
    plenarium::forms::ScopedModalRunner runner(
        [&](TPropertyForm& form) { return TypeAndAccept(form, entry); });
    list_.EditNewExecute();
    EXPECT_EQ(list_.Model().Items().size(), before + 1u) << category;
}
bool Editor::Select(const std::string& category, const std::string& name) {
    EXPECT_TRUE(list_.SelectEntry(category)) << category;
    // The item's index in the model is used as the row in the widget, so both must be in the same
    // order.
    const auto& items = list_.Model().Items();
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.caption == name; });
    auto* rows = list_.findChild<QListWidget*>("SystemDataList");
    EXPECT_NE(item, items.end()) << category << " has no " << name;
    EXPECT_NE(rows, nullptr);
    // EXPECT does not leave the function, and ASSERT cannot be used where a value is returned, so
    // this guard stops a bad row and tells Open and Delete to skip.
    if (item == items.end() || !rows) return false;
    rows->setCurrentRow(static_cast<int>(item - items.begin()));
    return true;
}

void Editor::Open(const std::string& category, const std::string& name, const Entry& entry) {
    if (!Select(category, name)) return;
    plenarium::forms::ScopedModalRunner runner(
        [&](TPropertyForm& form) { return TypeAndAccept(form, entry); });
    list_.SystemDataListDblClick();
}

void Editor::Delete(const std::string& category, const std::string& name) {
    if (!Select(category, name)) return;
    platform::ui::ScopedScriptedDialogs yes;
    yes.dialogs.answers = {platform::ui::Answer::Yes};
    // Counted after Select has found the item, so it is at least 1 and the subtraction below
    // cannot wrap.
    const size_t before = list_.Model().Items().size();
    list_.EditDeleteExecute();
    EXPECT_EQ(list_.Model().Items().size(), before - 1) << category << ": " << name;
}

void Editor::DeleteDrawing() {
    solwick::testing::SendKey(&main_.Canvas(), Qt::Key_A, Qt::ControlModifier);
    // Confirms that the key reached the canvas and selected everything before the delete relies on
    // it.
    EXPECT_EQ(doc_.Selection.Count(), doc_.Objects.Count());
    platform::ui::ScopedScriptedDialogs yes;
    yes.dialogs.answers = {platform::ui::Answer::Yes};
    main_.EditDeleteExecute();
    EXPECT_EQ(doc_.Objects.Count(), 0);
}

void Editor::Link(TGraphNode* from, int outlet, TGraphNode* to, int inlet,
                  const std::vector<int>& turns) {
    ASSERT_TRUE(from && to);
    EXPECT_EQ(turns.size() % 2, turns.empty() ? 0u : 1u) << "turns end on an x";
    // A port index out of range throws from at() when turns are given. If RouteLink finds no
    // route, that is recorded and LinkPorts is still called, with an empty list of points.
    std::optional<std::vector<plenarium::TPoint>> route =
        turns.empty() ? RouteLink(doc_, *from, outlet, *to, inlet)
                      : Bends(from->Outlets.at(static_cast<size_t>(outlet)),
                              to->Inlets.at(static_cast<size_t>(inlet)), turns);
    EXPECT_TRUE(route) << "no route from " << from->Text << " to " << to->Text;
    EXPECT_NE(plenarium::LinkPorts(doc_, from, outlet, to, inlet,
                                   route.value_or(std::vector<plenarium::TPoint>{})),
              nullptr)
        << from->ClassName() << " -> " << to->ClassName();
}

void Editor::Rotate(TGraphNode* node) {
    ASSERT_NE(node, nullptr);
    doc_.ClearSelection();
    doc_.SetSelected(node, true);
    main_.EditRotate_HerExecute();
}

std::string Editor::Inlet(const TGraphNode* node, int port) {
    // A bad port index, negative ones included, throws here instead of failing an expectation.
    const plenarium::TNode& p = node->Inlets.at(static_cast<size_t>(port));
    return node->IsConnector() ? p.PortName : node->PortNodeName(p);
}

std::string Editor::Outlet(const TGraphNode* node, int port) {
    const plenarium::TNode& p = node->Outlets.at(static_cast<size_t>(port));
    return node->IsConnector() ? p.PortName : node->PortNodeName(p);
}

}  // namespace e2e
