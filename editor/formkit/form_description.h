#pragma once
// Property forms as data: a FormDescription names a form's caption pair,
// its panel or pages, its buttons and, per field, the property it edits (the
// control's name), the label pair, unit, control kind, key handling, check,
// fixed choices or list source and mirror targets. The builder makes the Qt
// dialog from it; the driver binds it to a data object by property name.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace plenarium {
class TGraphNode;
}

namespace plenarium::forms {

class TPropertyForm;

enum class ControlKind {
    Edit,
    Combo,        // drop-down combo, typing allowed
    SimpleCombo,  // its list source fills on focus-in; without items or list an edit box
    Disabled,     // greyed edit, set only by the program (fill or mirror)
    Hidden,       // edit, not visible
};

enum class KeyMode {
    Normal,
    Block,            // typed characters discarded: only list choices
    DropOnKey,        // a key drops the list down, and it stays sorted from then on
    DropOnKeyNoSort,  // a key drops the list down
};

enum class CheckKind {
    None,        // no exit handler
    Field,       // FieldExitCheck
    Name,        // NameFieldExit against `list`
    LegacyName,  // LegacyNameEmptyExit with `message`
    Custom,      // the form's own exit handler `custom`
};

enum class CheckVariant {
    Normal,        // Cancel test, page switch, refocus
    NoPage,        // Cancel test, refocus
    FixedCaption,  // as NoPage, caption `caption`
    Legacy,        // no Cancel test, caption `caption`, refocus
    NoRefocus,     // no Cancel test, message only
};

struct FieldCheck {
    CheckKind kind = CheckKind::None;
    CheckVariant variant = CheckVariant::Normal;
    std::string type = {};  // "Float", "int", "alpha", "" (text)
    bool required = false;
    bool checkMin = false;
    float min = 0;
    bool checkMax = false;
    float max = 0;
    // The bound itself is refused (the engine's "greater than" bounds).
    bool minExclusive = false;
    bool maxExclusive = false;
    std::string caption = {};  // FixedCaption and Legacy: the caption in the message
    std::string message = {};  // LegacyName: the fixed message
    std::string list = {};     // Name: "Objects" or a document group name ("Schedules", ...)
    bool testInUse = true;
    // The field whose control the check reads, refocuses and turns the page
    // to; empty: the field it is bound to. A greyed copy of a value checks
    // the control where the value is typed.
    std::string target = {};
    // The field whose label is the message caption (page switch kept);
    // empty: the bound field's own label.
    std::string captionFrom = {};
    // Name: fields of the form whose text the name must differ from (the
    // unit's other sub-component of the same engine type).
    std::vector<std::string> unlike = {};
    // Field: a text that passes is also a name, refused when in use (as the
    // name check does, with `unlike`); a blank one is left to the check.
    bool nameInUse = false;
    bool minIsLinkedPorts = false;  // connector forms: the minimum is the form's linked-port count
    // Field: no other drawn node of the form's data class may hold the text
    // in this field (the engine names the object by it).
    bool onePerValue = false;
    // Custom: the handler of a check no family covers, with the form and the
    // field; it tests the Cancel focus, speaks and refocuses itself.
    std::function<void(TPropertyForm&, QWidget&)> custom = {};
};

// Shorthands for the field tables.
inline FieldCheck Text(bool required = false) {
    return {.kind = CheckKind::Field, .required = required};
}
inline FieldCheck Float() { return {.kind = CheckKind::Field, .type = "Float"}; }
inline FieldCheck FloatMin(float min) {
    return {.kind = CheckKind::Field, .type = "Float", .checkMin = true, .min = min};
}
inline FieldCheck FloatRange(float min, float max) {
    return {.kind = CheckKind::Field,
            .type = "Float",
            .checkMin = true,
            .min = min,
            .checkMax = true,
            .max = max};
}
inline FieldCheck Int() { return {.kind = CheckKind::Field, .type = "Int"}; }
inline FieldCheck NameCheck(std::string list = "Objects") {
    return {.kind = CheckKind::Name, .list = std::move(list)};
}
inline FieldCheck LegacyName(std::string message) {
    return {.kind = CheckKind::LegacyName, .message = std::move(message)};
}
// The legacy variant of a field check: fixed Chinese caption, no Cancel test.
inline FieldCheck Legacy(FieldCheck c, std::string caption) {
    c.variant = CheckVariant::Legacy;
    c.caption = std::move(caption);
    return c;
}

// Where a combo's drop-down list comes from; rebuilt at every opening.
struct ListSource {
    enum Kind {
        None,
        List,    // ListDropDown over document list `group` (or "Objects"), class filter optional
        Curves,  // CurveDropDown with class filters (none: every curve)
        Nodes,
        NodeOrNodeList,
        Zones,
        WaterTanks,
        WaterUseEquipment,
        Constructions,
        Surfaces,
        Materials,
        Drawn,  // captions of the drawn nodes whose class is exactly classes[0], last to first
    };
    Kind kind = None;
    std::string group = {};
    std::vector<std::string> classes = {};  // List: one class; Curves: filters in order
};

inline ListSource CurvesOf(std::vector<std::string> filters = {}) {
    return {.kind = ListSource::Curves, .classes = std::move(filters)};
}
inline ListSource Picker(ListSource::Kind kind) { return {.kind = kind}; }
inline ListSource DrawnOf(std::string cls) {
    return {.kind = ListSource::Drawn, .classes = {std::move(cls)}};
}
inline ListSource ListOf(std::string group, std::string cls = {}) {
    ListSource s{.kind = ListSource::List, .group = std::move(group)};
    if (!cls.empty()) s.classes.push_back(std::move(cls));
    return s;
}

// A caption pair; an empty English text shows the Chinese one in both languages.
struct PageSpec {
    std::string en = {};
    std::string cn = {};
};

// The picker behind a field's "Set" button.
enum class SetPicker {
    ZoneNode,       // composes "<zone>_<node>"; its choice replaces the text
    SurfaceGroups,  // edits the comma list of radiant surface-group names
};

struct FieldSpec {
    std::string prop = {};     // the property edited; the control's objectName
    std::string labelEn = {};  // empty on a legacy form: the Chinese label shows in both languages
    std::string labelCn = {};
    std::string unit = {};
    ControlKind control = ControlKind::Edit;
    bool disabled = false;  // greyed whatever its kind: set only by the fill or a mirror
    KeyMode key = KeyMode::Normal;
    bool sorted = false;
    bool star = false;
    FieldCheck check = {};
    std::vector<std::string> choices = {};  // fixed items of a combo
    ListSource list = {};
    std::vector<std::string> mirrors = {};  // controls that take every change of the text
    bool fillOnOpen = false;                // the list is filled once when the form is made, too
    int page = 0;                           // index into pages; 0 on a panel form
    int column = 0;  // the column of rows on its page or panel; 0 is the left one
    // The control matches no property of the data class: shown and checked
    // on exit, never loaded or stored.
    bool unbound = false;
    // Holds a number though its check parses none (or it has no check): it
    // names nothing, so no rename or delete of a name reaches it. A field
    // with a unit is taken for one as well.
    bool number = false;
    // The objectName of a "Set" button right of the field, the picker it
    // runs and its caption. The zone-node picker's choice replaces the text;
    // the surface-group picker edits the text's comma list. Closing either
    // without a choice keeps the text.
    std::string setButton = {};
    SetPicker setPicker = SetPicker::ZoneNode;
    PageSpec setCaption = {"Set", "设置"};
};

// The row marked as holding a number that no check parses.
inline FieldSpec HoldsNumber(FieldSpec f) {
    f.number = true;
    return f;
}

// The drop-down list of one member-grid row, rebuilt whenever a cell's
// editor opens; "row 1" and "row 2" are the values in the same column.
struct GridList {
    enum Kind {
        None,  // typed
        Fixed,
        ComponentTypes,     // types of the drawn devices and their sub-components
        DiagramTypes,       // types of the drawn devices (no sub-components)
        Objects,            // names in document list `group` ("Objects": the drawing)
        ObjectsOfRow1Type,  // the same, of the object type in row 1
        // Zone equipment: as ObjectsOfRow1Type, but "ZoneHVAC:AirDistributionUnit"
        // lists the AirDistributionUnitName of every drawn air terminal, last to
        // first, and an empty type lists nothing.
        ZoneEquipmentOfRow1Type,
        Nodes,
        Zones,
        Surfaces,
        GroupTypes,         // object types of project-file group `group`
        InletNodesOfRow2,   // inlet, then internal node names of the component in row 2
        OutletNodesOfRow2,  // outlet, then internal node names of the component in row 2
        // Captions of the drawn nodes of class classes[i], first to last, where
        // row 1 equals items[i] exactly; any other row-1 text lists nothing.
        DrawnOfRow1Type,
    };
    Kind kind = None;
    std::string group = {};
    std::vector<std::string> items = {};
    std::vector<std::string> classes = {};  // DrawnOfRow1Type: node class per item
};

// A list box on the panel that shows a drawn node's zone names, which are no
// published property: the driver fills it from the node's data and stores it
// back on OK.
struct ZoneListSpec {
    std::string name = {};  // the list box's objectName; empty: no list box
    std::string labelEn = {};
    std::string labelCn = {};
    size_t row = 0;  // its row: before fields[row]
};

struct FormDescription {
    std::string formClass = {};  // "TFrmBoiler_Simple"
    std::string dataClass = {};  // the class whose published properties the form edits
    std::string captionEn = {};  // empty on a legacy form
    std::string captionCn = {};
    std::vector<PageSpec> pages = {};  // empty: one panel Panel1
    int openPage = 0;
    // The inner size the form opens with, grown to what its rows need; 0:
    // the rows' own size. A form larger than the screen shows each page
    // that does not fit with scroll bars, the buttons always in view.
    int width = 0;
    int height = 0;
    bool legacy = false;      // no caption setter: the Chinese design texts in both languages
    bool labelsLeft = false;  // field captions left-aligned in their column, not right
    bool labelsAbove = false;  // each caption on a line of its own above its field
    bool sizeable = false;    // a sizeable window instead of a fixed dialog
    bool minimizeBox = false;
    bool maximizeBox = false;
    // Enter presses OK (the default button) and Escape cancels; false: the
    // form has neither default nor cancel button, so neither key closes it
    // and only its buttons and close box (Cancel) do.
    bool keysClose = true;
    std::string okName = "Button1";
    std::string cancelName = "Button2";
    // Button captions; an empty English text shows the Chinese one in both languages.
    PageSpec okCaption = {"OK", "确定"};
    PageSpec cancelCaption = {"Cancel", "取消"};
    std::vector<FieldSpec> fields = {};
    // Member-grid forms: row titles (English, Chinese) of the grid `MembersList`.
    std::vector<PageSpec> gridRows = {};
    int gridPoleWidth = 100;
    std::vector<GridList> gridLists = {};  // per grid row; a missing row is typed
    bool gridStar = false;                 // a red star right of the grid
    // Connector forms: the two-column port list `portList` with its label,
    // the title prefix of its rows, its row count and its column width. Its
    // first column is a fixed title column.
    std::string portList = {};
    PageSpec portLabel = {};
    PageSpec portTitle = {};
    int portRows = 0;
    int portColumnWidth = 130;
    // A name field whose blank and in-use tests (not the character tests) run
    // again whenever the focus leaves the panel for the buttons.
    std::string panelNameCheck = {};
    ZoneListSpec zoneList = {};
    // The form's own controls and handlers, added once the builder has made
    // the field rows and buttons.
    std::function<void(TPropertyForm&)> special = {};
    // A drawn node's form, after the driver stored its values and before the
    // node's caption follows the name.
    std::function<void(TPropertyForm&, TGraphNode&)> stored = {};
};

// Twin forms: the rows of `base` named in `props`, in that order, with
// `page` set, in the page's first column; throws std::logic_error for a
// name the base lacks.
std::vector<FieldSpec> RowsFrom(const FormDescription& base, const std::vector<std::string>& props,
                                int page);

// Twins written as their base's rows plus differences.
// The field of `prop` (exact name) in `d`; throws std::logic_error for none.
FieldSpec& FieldNamed(FormDescription& d, std::string_view prop);
// Applies `change` to each field named in `props`.
void Patch(FormDescription& d, std::initializer_list<std::string_view> props,
           const std::function<void(FieldSpec&)>& change);
// The rows of page `page` replaced by `rows` (given that page), where the
// page's first row stood.
void ReplacePage(FormDescription& d, int page, std::vector<FieldSpec> rows);

// The red star beside every field whose check makes it required.
void StarRequiredFields(FormDescription& d);

// The fields of page `page` in two columns: those from `firstRight` (exact
// name) on stand in the right-hand column; with no name, the second half.
// Throws std::logic_error for a name the page lacks.
void TwoColumns(FormDescription& d, int page, std::string_view firstRight = {});
// The fields of page `page` in rows of two, read left to right.
void RowsOfTwo(FormDescription& d, int page);

// A row template written for speed 1, repeated for speeds 1 .. count in turn:
// the first "Speed1" of each property and mirror target becomes "Speed<n>",
// and a label's "Speed 1", "Speed1" or "速度1" shows n. `perSpeed`, when
// given, adjusts each made row (its page, its items). Throws std::logic_error
// for a property without "Speed1".
std::vector<FieldSpec> RowsForEachSpeed(
    const std::vector<FieldSpec>& rows, int count,
    const std::function<void(FieldSpec&, int speed)>& perSpeed = {});

// The registered form descriptions, found by form class, letter case ignored.
class FormCatalog {
public:
    // Throws std::logic_error for a form class registered already.
    void Add(FormDescription d);
    const FormDescription* Find(std::string_view formClass) const;
    FormDescription* Find(std::string_view formClass);
    std::vector<const FormDescription*> All() const;

private:
    std::vector<std::unique_ptr<FormDescription>> forms_ = {};
};

// The program's form descriptions; the form libraries fill it at start-up.
FormCatalog& Forms();

}  // namespace plenarium::forms
