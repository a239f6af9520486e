#pragma once
// Drives the editor's own code as a user would: nodes inserted and linked on
// the canvas, property forms filled through the form driver, objects made in
// the system data list, connectors through their editors. Every form is
// "typed into" and accepted by a scripted modal runner.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

#include "editor/core/document.h"
#include "editor/core/graph_objects.h"

namespace plenarium {
class TMainForm;
namespace dialogs {
class TFrmSystemDataList;
}
namespace forms {
class TPropertyForm;
}
}  // namespace plenarium

namespace e2e {

// What a property form gets typed into it before OK: fields by property
// name, and the members of its member grid (one grid column each, its
// values down the rows).
struct Entry {
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::vector<std::string>> members = {};
    // Run on the filled form before OK (buttons, the schedule tree).
    std::function<void(plenarium::forms::TPropertyForm&)> then = {};
    // Node fields filled through their Set button ({button, property}): the
    // user composes the field's text in the node picker (its zone and node
    // boxes take typing).
    std::vector<std::pair<std::string, std::string>> picks = {};
};

// Clicks the push button of that object name on the form.
void Click(QWidget& form, const char* button);

// The lines of a compact schedule laid into its form's tree.
std::function<void(plenarium::forms::TPropertyForm&)> ScheduleLines(std::vector<std::string> lines);

class Editor {
public:
    Editor(plenarium::TMainForm& main, plenarium::dialogs::TFrmSystemDataList& list);

    // A node of `cls` at (x, y), its form (a connector: its editor) filled
    // and accepted.
    plenarium::TGraphNode* Insert(const std::string& cls, int x, int y, const Entry& entry);
    void Fill(plenarium::TGraphNode& node, const Entry& entry);

    // New in the system data list's category: the object with its
    // defaults, its form, and on OK into its list.
    void New(const std::string& category, const Entry& entry);
    // The object `name` of the category, opened from the system data list:
    // its form typed into (its member grid from the first member on) and
    // accepted.
    void Open(const std::string& category, const std::string& name, const Entry& entry);
    // The object `name` of the category deleted in the system data list,
    // its question answered Yes.
    void Delete(const std::string& category, const std::string& name);
    // Every drawn object selected (Ctrl+A on the canvas) and deleted by the
    // main window's Delete, its question answered Yes.
    void DeleteDrawing();

    // Joins the ports along a right-angle route around the drawing
    // (RouteLink), or with `turns` given along the user's own bends: from the
    // outlet across to x turns[0], along to y turns[1], across to x
    // turns[2], ..., then along the last x to the inlet's row and across to
    // the inlet (an odd count of turns).
    void Link(plenarium::TGraphNode* from, int outlet, plenarium::TGraphNode* to, int inlet,
              const std::vector<int>& turns = {});
    // The main window's Rotate on the node (selected first).
    void Rotate(plenarium::TGraphNode* node);
    // The node name a port holds: a device's port property, a connector's
    // port name.
    static std::string Inlet(const plenarium::TGraphNode* node, int port);
    static std::string Outlet(const plenarium::TGraphNode* node, int port);

    plenarium::TGraphDocument& Doc() { return doc_; }

private:
    // The object `name` of the category chosen in the system data list.
    bool Select(const std::string& category, const std::string& name);

    plenarium::TMainForm& main_;
    plenarium::dialogs::TFrmSystemDataList& list_;
    plenarium::TGraphDocument& doc_;
};

}  // namespace e2e
