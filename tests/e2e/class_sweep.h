#pragma once
// The sweep of every class the editor's toolbar draws: each new with its
// defaults, put into a shipped template's system as a user puts it, filled
// with what IDF File and the input checker name, and run in the engine; or
// named by IDF File when the engine cannot run it as drawn.
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace e2e::sweep {

using Values = std::vector<std::pair<std::string, std::string>>;

// Where the new component goes.
enum class Where {
    // In place of the drawn node `at`: deleted, and the new one linked to
    // its neighbours port for port.
    InPlaceOf,
    // On the link from the outlet `port` of `at`: that link deleted, the
    // new one linked in between, its row typed after that of `at` in the
    // branch or outdoor-air equipment list holding `at` where the links
    // did not put it there.
    After,
    // Before the inlet `port` of `at`, which no link reaches: the new one's
    // outlet linked to it, its row typed before that of `at` where the
    // link did not put it there.
    Before,
    // Beside the zone equipment of the zone node `at`: its outlet `port`
    // (none when -1) linked to the zone's first free inlet, first in the
    // zone's equipment list.
    InZone,
    // Drawn on its own, linked to nothing.
    Alone,
};

// An object of the system data list or a drawn component's data: made new
// (`cls` given; a node class is drawn on its own) or, without a class, the
// one named `name` edited (or deleted); its properties typed, and its table
// rows appended (or typed anew).
struct Object {
    std::string cls, name;
    Values props = {};
    std::vector<std::string> cells = {};
    bool whole = false;  // the cells are its whole table, not rows added
    bool front = false;  // the rows added go before the table's
    bool gone = false;   // the one named deleted from the system data list
};

// The new component's k-th water port pair on a new branch between a new
// outlet of the splitter `splitter` and a new inlet of the mixer `mixer`,
// listed before the last branch of their side. The branch names the
// component, or the sub-component of type `type` named by its property
// `component` (a unit's coil).
struct Tap {
    int pair = 0;
    std::string splitter, mixer;
    std::string type = {}, component = {};
};

// A link the user draws besides those the place gives: from the outlet
// `outlet` of the node `from` to the inlet `inlet` of the node `to`, "new"
// naming the new component, "alsok" the k-th other one.
struct Wire {
    std::string from;
    int outlet = 0;
    std::string to;
    int inlet = 0;
};

// Another new component the row's one needs (the other members of a loop a
// user draws for it, what it stands on), drawn before it as a row puts its
// node, its fields typed and its objects made or edited whatever the row
// leaves out. Texts name the k-th "{alsok}", "{alsok>1}", "{alsok<0}"; a
// wire's end "alsok". Given an output, its class is drawn a way of its own
// here, which that output shows working as a row's does.
struct Also {
    std::string cls;
    Where where;
    std::string at = {};
    int port = 0;
    Values fields = {};
    std::vector<Object> objects = {};
    std::string output = {};
    std::string key = {};
    double least = 0;
    std::string why = {};
};

// One class of the toolbar. A text may name the new component: "{new}" its
// name, "{new>1}" the node at its outlet 1, "{new<0}" at its inlet 0.
struct Row {
    std::string cls;   // the node class drawn
    std::string from;  // the shipped template
    Where where;
    std::string at = {};  // the node the place names (its name or caption)
    int port = 0;
    // Before and After: the new one's outlet linked to `at` or on from it
    // (its process outlet, say); After: its inlet linked from `at`.
    int outlet = 0;
    int inlet = 0;
    // In place of: ports of the old node (by property) and the new node's
    // ports taking their links, where name and medium order do not pair
    // them.
    Values ports = {};
    std::vector<Tap> taps = {};
    std::vector<Also> also = {};
    std::vector<Wire> wires = {};
    // The building model the user imports in place of the template's: its
    // text changed so.
    std::function<std::string(std::string)> building = {};
    // Typed into its form: the fields IDF File or the checker named.
    Values fields = {};
    // Made or edited in the system data list, as IDF File or the checker
    // asked.
    std::vector<Object> objects = {};
    // An output variable of its own, of its object (or, given, of `key`:
    // "{new>0}"), whose total over the run is at least `least`: the least
    // that shows it working, for the reason `why`.
    std::string output = {};
    std::string key = {};
    double least = 0;
    std::string why = {};
    // Or: what IDF File says of it (the engine cannot run it as drawn); no
    // run then.
    std::string named = {};
};

// Rows drawn into one simulation input: each class's first row alone, or
// the second ways of classes drawn together where they do not meet.
struct Input {
    std::string name;
    std::vector<Row> rows;
};

// The first way of each class of the toolbar, a group of its own.
const std::vector<Input>& FirstWays();
// Each class drawn a second way: where users meet it most and its first
// row does not.
const std::vector<Input>& SecondWays();

// The input's name, for test names and messages.
void PrintTo(const Input& input, std::ostream* os);

}  // namespace e2e::sweep
