/*
 * Turns an editor document into an XML tree and back, for project files and for in-memory
 * snapshots. Writing goes list group by list group, then components, connectors and links, with
 * connector names worked out from the links and the branch tables. Reading walks the same tree
 * through one Reader, which fills the lists, creates the nodes and links, and joins links to ports
 * after the last group. Order within a component matters: its position comes before LR, and LR
 * before its Fields. Load errors leave as ProjectFileError, while lesser oddities become warnings
 * and the load goes on.
 */
#include "editor/core/project_file.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <unordered_map>

#include "editor/core/editor_context.h"
#include "editor/core/linking.h"
#include "editor/core/name_integrity.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "editor/model/nocase.h"
#include "platform/ui/language.h"
#include "platform/xml/xml.h"

namespace plenarium {

using platform::ui::Tr;
using platform::xml::XmlDocument;
using platform::xml::XmlElement;

namespace {

ProjectFileError ComponentError(const std::string& type, const char* english, const char* chinese) {
    return ProjectFileError({"Component " + type + " " + english, "部件" + type + chinese});
}

constexpr std::string_view kRoot = "EnergyPlusRoot";
constexpr std::string_view kZoneNode = "TControlledZoneEquipConfiguration";

// The Field is appended even when the value is empty, just without text. Table cells are read back
// by position, so leaving out an empty one would shift every later cell of the object.
void AddField(XmlElement parent, std::string_view name, std::string_view value) {
    XmlElement f = parent.AppendChild("Field");
    f.SetAttribute("Name", name);
    if (!value.empty()) f.SetText(value);
}

// `value` in decimal, in `buffer`.
std::string_view Decimal(int value, char (&buffer)[16]) {
    // The view points into the caller's buffer, so it lasts as long as that buffer and changes
    // with the next call that uses it. Sixteen characters are enough for a 32-bit int, whose
    // longest form, -2147483648, takes 11.
    return {buffer, static_cast<size_t>(std::to_chars(buffer, buffer + 16, value).ptr - buffer)};
}

void AddInt(XmlElement parent, std::string_view name, int value) {
    char buffer[16];
    parent.AppendChild(name).SetText(Decimal(value, buffer));
}

// Properties come first, in class order, then the table cells row by row. The reader takes a Field
// for a property when its name matches one and for the next cell otherwise, so a column name with
// a row number must not equal a property name of the class.
void WriteObject(XmlElement group, const TSystemData& obj) {
    XmlElement e = group.AppendChild("Object");
    e.SetAttribute("Type", obj.ClassName());
    const auto& props = PropList(obj);
    for (int i = 0; i < static_cast<int>(props.size()); ++i)
        AddField(e, props[i].name, obj.PropAt(i));
    const int n = obj.ColCount();
    if (n == 0) return;
    const auto& cols = obj.Columns();
    std::string name;  // the column's name and the row's number
    char buffer[16];
    for (size_t i = 0; i < obj.Cells.size(); ++i) {
        // Cells are stored row after row, so the remainder picks the column and the quotient the
        // row, counted from 1. With 3 columns, cell index 4 is named after the second column
        // followed by 2.
        name.assign(cols[i % n]).append(Decimal(static_cast<int>(i / n + 1), buffer));
        AddField(e, name, obj.Cells[i]);
    }
}

// The order of the elements is part of the format: ReadComponent creates the node when it meets
// LR, needs Left and Top by then, and refuses Fields or ZoneNames that come earlier.
void WriteComponent(XmlElement parent, const TGraphNode& node) {
    XmlElement e = parent.AppendChild("Component");
    e.SetAttribute("Type", node.ClassName());
    AddInt(e, "Left", node.Left);
    AddInt(e, "Top", node.Top);
    // The sign of LR is dropped here and again on reading, so a negative value in memory comes
    // back positive.
    AddInt(e, "LR", std::abs(node.LR));
    const TDeviceData* data = node.Data();
    if (node.ClassName() == kZoneNode) {
        std::string joined;
        if (data)
            for (size_t i = 0; i < data->ZoneNames.size(); ++i) {
                // The names share one text with commas between them, and the reader splits at each
                // comma. A and B become "A,B"; a name that held a comma itself would come back as
                // two names.
                if (i) joined += ',';
                joined += data->ZoneNames[i];
            }
        XmlElement z = e.AppendChild("ZoneNames");
        if (!joined.empty()) z.SetText(joined);
    }
    // A node without data ends here with no Fields, which matches the reader: it refuses a Field
    // for a node that has no data.
    if (!data) return;
    // Every property, empty ones included: a ground heat exchanger's g-function
    // pairs after a gap, and a cleared value where the class has a default,
    // come back as saved. Older files that stop early still load; the missing
    // Fields keep their defaults.
    const auto& props = PropList(*data);
    for (int i = 0; i < static_cast<int>(props.size()); ++i)
        AddField(e, props[i].name, data->PropAt(i));
}

// The node name at the far end of a connector's multi-side port; empty when
// the port is not linked.
std::string LinkedNodeName(const TGraphNode& c, int port, bool isInlet) {
    // The port must be a valid index on its side; the callers loop below InNum or OutNum. The far
    // port number is checked separately, because it belongs to the other node and comes from the
    // link.
    const TNode& p = isInlet ? c.Inlets[port] : c.Outlets[port];
    const TGraphLink* link = p.Link;
    if (!link) return {};
    if (isInlet) {
        const TGraphNode* up = link->FromNode;
        if (!up || link->FromPort < 0 || link->FromPort >= up->OutNum()) return {};
        return up->PortNodeName(up->Outlets[link->FromPort]);
    }
    const TGraphNode* down = link->ToNode;
    if (!down || link->ToPort < 0 || link->ToPort >= down->InNum()) return {};
    return down->PortNodeName(down->Inlets[link->ToPort]);
}

// Gives the name held by the first port itself, not that of the neighbour, and an empty text for a
// side without ports.
std::string SinglePortName(const std::vector<TNode>& ports) {
    return ports.empty() ? std::string() : ports.front().PortName;
}

// Writes the position, the port counts, the caption and then the names its class calls for. The
// single side's node name and the zone names are read back into the node. The names on the multi
// side and the branch names are derived from the links at save time, and ReadConnector does not
// put them into the node.
void WriteConnector(XmlElement parent, const TGraphDocument& doc, const TGraphNode& c,
                    const BranchIndex& index) {
    XmlElement e = parent.AppendChild("Connector");
    const std::string& cls = c.ClassName();
    e.SetAttribute("Type", cls);
    AddInt(e, "Left", c.Left);
    AddInt(e, "Top", c.Top);
    XmlElement io = e.AppendChild("InOutNum");
    char buffer[16];
    io.SetAttribute("InNum", Decimal(c.InNum(), buffer));
    io.SetAttribute("OutNum", Decimal(c.OutNum(), buffer));
    AddInt(e, "LR", std::abs(c.LR));
    AddField(e, "Connector_Name", c.Text);
    auto linked = [&](bool isInlet, std::string_view name) {
        const int n = isInlet ? c.InNum() : c.OutNum();
        // One Field is written per port, empty when the port is unlinked, so the n-th Field of
        // this name belongs to the n-th port.
        for (int k = 0; k < n; ++k) AddField(e, name, LinkedNodeName(c, k, isInlet));
    };
    auto branches = [&](bool isInlet, std::string_view name) {
        const int n = isInlet ? c.InNum() : c.OutNum();
        // Passing the index turns each port's search into a lookup instead of a scan through the
        // cells of the branches.
        for (int k = 0; k < n; ++k) AddField(e, name, BranchNameOfPort(doc, c, k, isInlet, &index));
    };
    if (cls == "TZoneSupplyPlenum") {
        AddField(e, "ZoneName", c.ZoneName);
        AddField(e, "ZoneNodeName", c.ZoneNodeName);
        AddField(e, "Inlet_Node_Name", SinglePortName(c.Inlets));
        linked(false, "Outlet_Node_Name");
    } else if (cls == "TZoneReturnPlenum") {
        AddField(e, "ZoneName", c.ZoneName);
        AddField(e, "ZoneNodeName", c.ZoneNodeName);
        AddField(e, "Outlet_Node_Name", SinglePortName(c.Outlets));
        linked(true, "Inlet_Node_Name");
    } else if (cls == "TZoneMixer") {
        AddField(e, "Outlet_Node_Name", SinglePortName(c.Outlets));
        linked(true, "Inlet_Node_Name");
    } else if (cls == "TZoneSplitter") {
        AddField(e, "Inlet_Node_Name", SinglePortName(c.Inlets));
        linked(false, "Outlet_Node_Name");
    } else if (cls == "TMixer") {
        AddField(e, "Outlet_Branch_Name", BranchNameOfPort(doc, c, 0, false, &index));
        branches(true, "Inlet_Branch_Name");
    } else if (cls == "TMySplitter") {
        AddField(e, "Inlet_Branch_Name", BranchNameOfPort(doc, c, 0, true, &index));
        branches(false, "Outlet_Branch_Name");
    }
}

// A link is stored as its class and its points, without the nodes or ports it joins. Those
// connections have to be found again after loading, which AttachLinksToPorts does. The reader
// counts the Point elements itself and skips MidPointNum.
void WriteLink(XmlElement parent, const TGraphLink& link) {
    XmlElement e = parent.AppendChild("Object");
    e.SetAttribute("Type", link.ClassName());
    AddInt(e, "MidPointNum", static_cast<int>(link.Points.size()));
    for (const TPoint& p : link.Points) {
        XmlElement pt = e.AppendChild("Point");
        char buffer[16];
        pt.SetAttribute("X", Decimal(p.X, buffer));
        pt.SetAttribute("Y", Decimal(p.Y, buffer));
    }
}

// ---- reading ----

// Properties renamed since older project files were written: the old name
// lands in the new one.
struct PropertyAlias {
    std::string_view dataClass;
    std::string_view oldName;
    std::string_view newName;
};
constexpr PropertyAlias kPropertyAliases[] = {
    // The gas coil held an electric coil's data, its burner efficiency the
    // electric coil's efficiency.
    {"DCoil_Gas_Heating", "EfficiencyoftheCoil", "GasBurnerEfficiencyoftheCoil"},
};

// A name the class still has is returned as it is, so an alias cannot take over a live property.
// Without a matching alias the unknown name also comes back unchanged, and the caller's lookup
// then reports it as missing.
std::string_view CurrentPropertyName(const TDataObject& obj, std::string_view name) {
    if (!obj.HasProp(name))
        for (const PropertyAlias& a : kPropertyAliases)
            if (obj.ClassName() == a.dataClass && SameTextAscii(name, a.oldName)) return a.newName;
    return name;
}

// The position of the property a Field names, letter case ignored (an older
// name through its alias); -1 when the class has none of that name. Files
// list the properties in order, so the one after `next` is tried first.
int FieldProperty(const TDataObject& obj, std::string_view name, int& next) {
    // The hint spares a lookup for files in class order and recovers after a gap. With properties
    // A, B, C and a file holding A and C, A sets next to 1; B does not match C, so the lookup
    // gives 2 and next becomes 3. A miss leaves next where it was.
    const auto& props = PropList(obj);
    int i = next < static_cast<int>(props.size()) && SameTextAscii(props[next].name, name)
                ? next
                : obj.Info().PropIndex(CurrentPropertyName(obj, name));
    if (i >= 0) next = i + 1;
    return i;
}

// A shared value's names in an older file hold copies kept apart, of which
// a link wrote only its port's: the object's and its sub-components' own
// names and the names of its ports lead, and their text wins over the
// copies' (an empty one leaves the copies' text).
bool LeadsSharedValue(const TGraphNode& node, const TDataObject& data, int prop) {
    // The index must be a valid one, as FieldProperty returned it. The ports are asked on the node
    // because their PortName is compared with the property's name, which is why the node must
    // exist before its Fields are read.
    const std::string& name = PropList(data)[static_cast<size_t>(prop)].name;
    if (SameTextAscii(name, data.Info().nameProp)) return true;
    for (const std::string& sub : data.Info().subNameProps)
        if (SameTextAscii(sub, name)) return true;
    for (const TNode& p : node.Inlets)
        if (SameTextAscii(p.PortName, name)) return true;
    for (const TNode& p : node.Outlets)
        if (SameTextAscii(p.PortName, name)) return true;
    return false;
}

// The temperature-difference schemes once showed a switch ("On"/"Off", or
// left empty) in their third cell and the equipment list in the fourth; the
// list belongs in the third.
void UpgradeOldTable(TSystemData& obj) {
    if (obj.ClassName() != "TOutdoorDrybulbTemperatureDifferenceBasedOperation" &&
        obj.ClassName() != "TOutdoorWetbulbTemperatureDifferenceBasedOperation")
        return;
    std::vector<std::string>& cells = obj.Cells;
    // Rows have 4 cells and an incomplete last row is left alone. A row a, b, On, List becomes a,
    // b, List and an empty cell. A row whose third cell already holds a list name is not touched,
    // nor is one whose fourth cell is empty, so there a switch text stays.
    for (size_t i = 0; i + 3 < cells.size(); i += 4) {
        const bool onOff = cells[i + 2].empty() || SameTextAscii(cells[i + 2], "On") ||
                           SameTextAscii(cells[i + 2], "Off");
        if (onOff && !cells[i + 3].empty()) {
            cells[i + 2] = std::move(cells[i + 3]);
            // A moved-from string has no guaranteed content, so the cell is cleared explicitly.
            cells[i + 3].clear();
        }
    }
}

// Loads one document tree and holds the state shared by the read methods. The document, the
// warning list and the node maker belong to the caller and must outlive the reader. Objects enter
// the document as they are read, so a load that throws leaves the earlier ones in it.
class Reader {
public:
    Reader(TGraphDocument& doc, std::vector<std::string>* warnings, const NodeMaker& makeNode)
        : doc_(doc), warnings_(warnings), makeNode_(makeNode) {}

    // The group's name decides how its children are read: a name that ListOfGroup maps to a list
    // gives list objects, and any other name gives elements of the drawing.
    void Read(XmlElement root) {
        if (!root || root.Name() != kRoot)
            throw ProjectFileError(platform::text::Both(InvalidFileMessage()));
        for (XmlElement group = root.FirstChild(); group; group = group.NextSibling()) {
            ListRef list = doc_.ListOfGroup(group.Name());
            for (XmlElement e = group.FirstChild(); e; e = e.NextSibling()) {
                if (list.data)
                    ReadObject(e, *list.data);
                else
                    ReadGraphElement(e);
            }
        }
        // Joining waits until all groups are read, since a link can be matched only when the nodes
        // at both its ends exist.
        AttachLinksToPorts(doc_);
        for (int i = doc_.Objects.Count(); i-- > 0;) {
            TGraphObject* o = doc_.Objects.Items(i);
            if (o->IsLink()) continue;
            auto* node = static_cast<TGraphNode*>(o);
            // The caption of a component is not stored; it is taken from the data once the Fields
            // are in. Connectors are left out because theirs was read from Connector_Name.
            if (!node->IsConnector() && node->Data()) node->Text = node->DataName();
        }
    }

private:
    void Warn(std::string text) {
        if (warnings_) warnings_->push_back(std::move(text));
    }

    // Blanks around the number are allowed, anything else is refused: " 12 " gives 12, while
    // "12px", "+12", an empty text and a number too large for int all end the load. The check on
    // the end pointer catches trailing characters, which from_chars alone would accept.
    static int ToInt(const std::string& text, std::string_view what, std::string_view type) {
        size_t b = text.find_first_not_of(" \t\r\n");
        size_t e = text.find_last_not_of(" \t\r\n");
        std::string_view s = b == std::string::npos ? std::string_view()
                                                    : std::string_view(text).substr(b, e - b + 1);
        int v = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || ptr != s.data() + s.size())
            throw ProjectFileError({"'" + text + "' is not a valid integer value (" +
                                        std::string(what) + " of " + std::string(type) + ")",
                                    "“" + text + "”不是有效的整数值（" + std::string(type) + "的" +
                                        std::string(what) + "）"});
        return v;
    }

    // The absolute value of the smallest int does not fit in an int and std::abs is undefined for
    // it, so it becomes 0. Otherwise -1 gives 1.
    static int Abs(int v) { return v == std::numeric_limits<int>::min() ? 0 : std::abs(v); }

    // A position read from the file, moved inside the canvas when it lies outside.
    int Coordinate(const std::string& text, std::string_view what, const std::string& type) {
        // A number outside the range is corrected with a warning, so -5 becomes 0, but a text that
        // is no integer still ends the load through ToInt.
        const int v = ToInt(text, what, type);
        const int bound = std::clamp(v, 0, kMaxCoordinate);
        if (bound != v)
            Warn(Tr(type + ": " + std::string(what) + " " + std::to_string(v) +
                        " lies outside the drawing (0 to " + std::to_string(kMaxCoordinate) +
                        ") and was set to " + std::to_string(bound),
                    type + "：" + std::string(what) + "的值" + std::to_string(v) +
                        "超出图形范围（0到" + std::to_string(kMaxCoordinate) + "），已设为" +
                        std::to_string(bound)));
        return bound;
    }

    // Fields are matched to properties by name (an older name through its
    // alias); the others are table cells in order (a class without a table
    // refuses them). A class that gains a property so still reads files
    // written before, the new property left at its default.
    void ReadObject(XmlElement e, TSystemDataList& list) {
        const std::string type = e.Attribute("Type");
        const RegisteredClass& cls = FindClass(type);
        // The class may be registered and still be of another kind, such as a drawn node, which
        // must not end up in a document list.
        if (cls.kind != RegKind::System)
            throw ProjectFileError(
                {"Class " + type + " is not a list object class", "类" + type + "不是列表对象类"});
        std::unique_ptr<TSystemData> obj = CreateSystemData(cls.name, nullptr);
        int next = 0;
        for (XmlElement f = e.FirstChild(); f; f = f.NextSibling()) {
            if (f.NameView() != "Field") continue;
            const std::string_view name = f.AttributeView("Name");
            const int prop = FieldProperty(*obj, name, next);
            if (prop >= 0)
                obj->SetPropAt(prop, f.Text());
            else if (obj->HasTable())
                obj->Cells.push_back(f.Text());
            else
                obj->SetProp(name, f.Text());  // an unknown property ends the load
        }
        // The upgrade needs the whole table, so it runs after the last Field. The object joins the
        // list after that, complete, and one that failed halfway is freed without having been
        // added.
        UpgradeOldTable(*obj);
        list.Add(std::move(obj));
    }

    void ReadGraphElement(XmlElement e) {
        // Classes are found letter case aside; the class's own name drives the rest.
        std::string type = e.Attribute("Type");
        // The lookup without throwing lets the type tests below use the registered spelling. The
        // throwing FindClass is called just for a type that was not found and is neither a link
        // nor a connector.
        const RegisteredClass* found = Registry().TryFindClass(type);
        if (found) type = found->name;
        if (type == "TGraphLink" || type == "TAirLink" || type == "TChilledWaterLink" ||
            type == "TCondenserWaterLink" || type == "THotWaterLink")
            ReadLink(e, type);
        else if (type == "TMixer" || type == "TMySplitter" || type == "TZoneMixer" ||
                 type == "TZoneSplitter" || type == "TZoneSupplyPlenum" ||
                 type == "TZoneReturnPlenum")
            ReadConnector(e, type);
        else
            ReadComponent(e, type, found ? *found : FindClass(type));  // FindClass refuses it
    }

    // Creates the node on reaching LR and fills it from the elements that follow. Placeholder
    // classes and classes the maker answers with null are skipped with a warning; a class of
    // another kind or an element out of order ends the load.
    void ReadComponent(XmlElement e, const std::string& type, const RegisteredClass& cls) {
        if (cls.kind == RegKind::Placeholder) {
            Warn(Tr("Component " + type + " is not supported and was skipped",
                    "不支持部件" + type + "，已跳过"));
            return;
        }
        if (cls.kind != RegKind::Node)
            throw ProjectFileError(
                {"Class " + type + " is not a component class", "类" + type + "不是部件类"});
        std::optional<int> left, top;
        TGraphNode* node = nullptr;
        int next = 0;
        std::vector<bool> ledSlots;  // shared values given by a leading name
        for (XmlElement c = e.FirstChild(); c; c = c.NextSibling()) {
            const std::string_view name = c.NameView();
            if (name == "Left") {
                left = Coordinate(c.Text(), name, type);
            } else if (name == "Top") {
                top = Coordinate(c.Text(), name, type);
            } else if (name == "LR") {
                if (node) throw ComponentError(type, "has two LR elements", "有两个LR元素");
                if (!left || !top)
                    throw ComponentError(type, "has no Left or Top before LR",
                                         "在LR之前没有Left或Top");
                const int lr = Abs(ToInt(c.Text(), name, type));
                // The two last values are port counts, which a component element does not hold, so
                // a fixed 2 is passed for both.
                node = Make(cls.name, {*left, *top, lr, 2, 2});
                if (!node) {
                    Warn(Tr("Component " + type + " is not supported and was skipped",
                            "不支持部件" + type + "，已跳过"));
                    return;
                }
                node->SetLR(lr);
                // The position from the file is set again after SetLR, together with the size the
                // node has at that point.
                node->SetBounds(*left, *top, node->Width, node->Height);
                node->SetState(osIdle);
            } else if (name == "Field") {
                if (!node) throw ComponentError(type, "has a Field before LR", "在LR之前有Field");
                if (!node->Data())
                    throw ComponentError(type, "has no data for its Fields",
                                         "没有存放其Field的数据");
                TDeviceData& data = *node->Data();
                const std::string_view field = c.AttributeView("Name");
                const int prop = FieldProperty(data, field, next);
                if (prop >= 0) {
                    const auto slot =
                        static_cast<size_t>(PropList(data)[static_cast<size_t>(prop)].slot);
                    std::string text = c.Text();
                    // A stored text with a single property name has no copies to settle, so it is
                    // set directly and the shared-value rules below are skipped.
                    if (NamesOfSlots(data.Info())[slot] < 2) {
                        data.SetPropAt(prop, std::move(text));
                        continue;
                    }
                    if (ledSlots.empty())
                        ledSlots.assign(static_cast<size_t>(data.Info().slotCount), false);
                    if (LeadsSharedValue(*node, data, prop)) {
                        // A leading name with text overrides what a copy set before and blocks the
                        // copies that follow. If one slot gets copy N1, leader N2 and copy N3 in
                        // that order, it goes to N1, then N2, and N3 is ignored. With an empty
                        // leader the slot stays open and N3, as the last copy, wins.
                        if (!text.empty()) {
                            data.SetPropAt(prop, std::move(text));
                            ledSlots[slot] = true;
                        }
                    } else if (!ledSlots[slot]) {
                        data.SetPropAt(prop, std::move(text));
                    }
                } else
                    data.SetProp(field, c.Text());  // an unknown property ends the load
            } else if (name == "ZoneNames") {
                if (!node)
                    throw ComponentError(type, "has ZoneNames before LR", "在LR之前有ZoneNames");
                if (!node->Data()) continue;
                const std::string text = c.Text();
                // Splitting an empty text would give one blank zone name, so it is taken as no
                // zones at all.
                if (text.empty()) continue;
                size_t start = 0;
                for (;;) {
                    size_t comma = text.find(',', start);
                    // For the last name comma is npos and the count becomes huge; substr cuts it
                    // off at the end of the text. "A,,B" gives three names, the middle one empty.
                    node->Data()->ZoneNames.push_back(text.substr(start, comma - start));
                    if (comma == std::string::npos) break;
                    start = comma + 1;
                }
            }
        }
        if (!node) throw ComponentError(type, "has no LR", "没有LR");
    }

    // Everything is collected first and the node is created afterwards, because the port counts
    // are needed for creation. The children may therefore come in any order, unlike those of a
    // component. When a Field name repeats, the last text stays, which does no harm because the
    // repeated ones are the multi-side names that are not used below.
    void ReadConnector(XmlElement e, const std::string& type) {
        std::optional<int> left, top, lr, inNum, outNum;
        std::string connName, inletName, outletName, zoneName, zoneNodeName;
        for (XmlElement c = e.FirstChild(); c; c = c.NextSibling()) {
            const std::string_view name = c.NameView();
            if (name == "Left") {
                left = Coordinate(c.Text(), name, type);
            } else if (name == "Top") {
                top = Coordinate(c.Text(), name, type);
            } else if (name == "LR") {
                lr = Abs(ToInt(c.Text(), name, type));
            } else if (name == "InOutNum") {
                inNum = ToInt(c.Attribute("InNum"), "InNum", type);
                outNum = ToInt(c.Attribute("OutNum"), "OutNum", type);
            } else if (name == "Field") {
                const std::string_view f = c.AttributeView("Name");
                if (f == "Connector_Name")
                    connName = c.Text();
                else if (f == "Inlet_Node_Name")
                    inletName = c.Text();
                else if (f == "Outlet_Node_Name")
                    outletName = c.Text();
                else if (f == "ZoneName")
                    zoneName = c.Text();
                else if (f == "ZoneNodeName")
                    zoneNodeName = c.Text();
            }
        }
        if (!left || !top || !lr || !inNum || !outNum)
            throw ProjectFileError({"Connector " + type + " lacks Left, Top, LR or InOutNum",
                                    "连接件" + type + "缺少Left、Top、LR或InOutNum"});
        // The single side keeps its one port whatever the file holds; a multi
        // side of 0 ports (which older files may hold) has no layout and gets one.
        const NodeClassInfo* info = FindNodeClassInfo(type);
        const MultiSide multi = info ? info->Spec().multiSide : MultiSide::None;
        // Gives the port count to create for one side. For a class whose multi side is the inlets,
        // InNum 3 and OutNum 7 give 3 and 1. On the multi side 0 becomes 1 with a warning, and a
        // negative number or one above kMaxConnectorPorts ends the load. A class without a multi
        // side has both counts checked.
        auto bound = [&](int v, std::string_view what, MultiSide side) {
            if (multi != MultiSide::None && multi != side) return 1;
            if (v == 0) {
                Warn(Tr("Connector " + type + " " + connName + " has " + std::string(what) +
                            " 0 and was given 1 port",
                        "连接件" + type + " " + connName + "的" + std::string(what) +
                            "为0，已设为1个端口"));
                return 1;
            }
            if (v < 1 || v > kMaxConnectorPorts)
                throw ProjectFileError(
                    {"Connector " + type + " has " + std::string(what) + " " + std::to_string(v) +
                         " (1 to " + std::to_string(kMaxConnectorPorts) + " allowed)",
                     "连接件" + type + "的" + std::string(what) + "为" + std::to_string(v) +
                         "（允许1到" + std::to_string(kMaxConnectorPorts) + "）"});
            return v;
        };
        NewNodeValues values{*left, *top, *lr, bound(*inNum, "InNum", MultiSide::Inlets),
                             bound(*outNum, "OutNum", MultiSide::Outlets)};
        TGraphNode* node = Make(type, values);
        if (!node) return;
        node->Text = connName;
        node->SetState(osIdle);
        // The single side's name goes straight into its port, since a connector keeps node names
        // there: mixers and return plenums have the single port at the outlet, splitters and
        // supply plenums at the inlet.
        if ((type == "TZoneMixer" || type == "TZoneReturnPlenum") && !node->Outlets.empty())
            node->Outlets.front().PortName = outletName;
        if ((type == "TZoneSplitter" || type == "TZoneSupplyPlenum") && !node->Inlets.empty())
            node->Inlets.front().PortName = inletName;
        if (type == "TZoneSupplyPlenum" || type == "TZoneReturnPlenum") {
            node->ZoneName = zoneName;
            node->ZoneNodeName = zoneNodeName;
        }
    }

    void ReadLink(XmlElement e, const std::string& type) {
        std::vector<TPoint> points;
        int extra = 0;
        for (XmlElement p = e.FirstChild(); p; p = p.NextSibling()) {
            if (p.NameView() != "Point") continue;
            // Points past the limit are counted for the warning but not parsed, so their
            // coordinates cause neither warnings nor errors.
            if (static_cast<int>(points.size()) >= kMaxLinkPoints) {
                ++extra;
                continue;
            }
            points.push_back(
                {Coordinate(p.Attribute("X"), "X", type), Coordinate(p.Attribute("Y"), "Y", type)});
        }
        if (extra)
            Warn(Tr("A link " + type + " has " + std::to_string(kMaxLinkPoints + extra) +
                        " points; only the first " + std::to_string(kMaxLinkPoints) + " were read",
                    "连接" + type + "有" + std::to_string(kMaxLinkPoints + extra) +
                        "个点，只读取了前" + std::to_string(kMaxLinkPoints) + "个"));
        // A line needs a start and an end. This is tested before CreateLink, so a dropped link
        // never reaches the document.
        if (points.size() < 2) {
            Warn(Tr("A link " + type + " with fewer than 2 points was dropped",
                    "连接" + type + "的点少于2个，已丢弃"));
            return;
        }
        TGraphLink* link = CreateLink(doc_, type, osLoading, std::move(points));
        // The link is still unattached here; its ports are joined at the end of Read.
        link->SetState(osIdle);
    }

    // How many property names each stored text of the class has, worked out
    // once per class.
    const std::vector<int>& NamesOfSlots(const ClassInfo& info) {
        auto [it, added] = namesOfSlots_.try_emplace(&info);
        if (added) {
            // Several properties may point to the same slot. Properties with slots 0, 1 and 1 give
            // the counts 1 and 2, which marks slot 1 as shared. The returned reference stays valid
            // when further classes are added, because an unordered_map does not move its elements.
            it->second.assign(static_cast<size_t>(info.slotCount), 0);
            for (const PropInfo& p : info.props) ++it->second[static_cast<size_t>(p.slot)];
        }
        return it->second;
    }

    // An empty node maker means the standard CreateNode. The result may be null when the maker
    // declines the class, so callers test it before use.
    TGraphNode* Make(std::string_view cls, const NewNodeValues& values) {
        return makeNode_ ? makeNode_(doc_, cls, osLoading, values)
                         : CreateNode(doc_, cls, osLoading, values);
    }

    TGraphDocument& doc_;
    std::vector<std::string>* warnings_;
    const NodeMaker& makeNode_;
    std::unordered_map<const ClassInfo*, std::vector<int>> namesOfSlots_;
};

}  // namespace

// The fixed English text steps in when the editor's message is empty, so the error has wording in
// that case too.
std::string InvalidFileMessage() {
    const std::string& text = Editor().MsgInvalidFile;
    return text.empty() ? "This is not a valid E+ File" : text;
}

// Fills the tree from the document without changing the document. The encoding set here is GBK; a
// caller that wants another sets it afterwards, as SaveDocumentToString does.
void WriteDocument(const TGraphDocument& doc, XmlDocument& xml, const BranchIndex* branches) {
    xml.SetEncoding(platform::xml::Encoding::Gbk);
    XmlElement root = xml.CreateRoot(kRoot);
    for (Group g : AllGroups()) {
        XmlElement group = root.AppendChild(GroupName(g));
        for (const auto& obj : doc.List(g)) WriteObject(group, *obj);
    }
    // Components, then connectors, then links, each in drawing order.
    std::vector<const TGraphNode*> components, connectors;
    // The drawing mixes the three kinds in one list, so they are sorted into separate lists first.
    // Each keeps its relative order, and with it the order in which the objects are created again
    // on loading.
    std::vector<const TGraphLink*> graphLinks;
    for (const TGraphObject* o : doc.Objects) {
        if (o->IsLink())
            graphLinks.push_back(static_cast<const TGraphLink*>(o));
        else if (static_cast<const TGraphNode*>(o)->IsConnector())
            connectors.push_back(static_cast<const TGraphNode*>(o));
        else
            components.push_back(static_cast<const TGraphNode*>(o));
    }
    XmlElement comps = root.AppendChild("Components");
    for (const TGraphNode* n : components) WriteComponent(comps, *n);
    std::optional<BranchIndex> own;
    // Without an index from the caller one is built here and kept in own, which must live as long
    // as the reference. An index passed in has to match the current branches, otherwise the
    // connectors are saved with outdated branch names.
    const BranchIndex& index = branches ? *branches : own.emplace(doc);
    for (const TGraphNode* c : connectors) WriteConnector(comps, doc, *c, index);
    XmlElement links = root.AppendChild("Links");
    for (const TGraphLink* link : graphLinks) WriteLink(links, *link);
}

// Adds to the document it is given and does not empty it first. With a null warnings pointer the
// warnings are dropped and the load is otherwise the same.
void ReadDocument(TGraphDocument& doc, const XmlDocument& xml, std::vector<std::string>* warnings,
                  const NodeMaker& makeNode) {
    try {
        Reader(doc, warnings, makeNode).Read(xml.Root());
    } catch (const ProjectFileError&) {
        throw;
    } catch (const std::exception& e) {
        // Unknown classes and properties, tables the factory refuses.
        throw ProjectFileError(platform::text::AsFailure(e));
    }
}

// Maps each cell of the branch tables to its branch. The cell total is an upper bound for the
// number of keys, so reserving it avoids rehashing. The map holds plain pointers, so the index
// must be dropped once a branch is removed or its cells change.
BranchIndex::BranchIndex(const TGraphDocument& doc) {
    std::size_t cells = 0;
    for (const auto& b : doc.List(Group::Branches)) cells += b->Cells.size();
    branchOf_.reserve(cells);
    // A later branch overwrites an earlier one that holds the same cell. The scan without an index
    // in BranchNameOfPort goes from the last branch backwards, so both ways give the same branch.
    for (const auto& b : doc.List(Group::Branches))
        for (const std::string& cell : b->Cells) branchOf_[cell] = b.get();
}

// Null means that no branch holds the node name. Otherwise the result points to the branch's own
// name and must not be kept beyond the life of the branch.
const std::string* BranchIndex::Find(const std::string& nodeName) const {
    auto it = branchOf_.find(nodeName);
    return it == branchOf_.end() ? nullptr : &it->second->Name();
}

// Goes from the connector's port over its link to the neighbouring component, takes the node on
// that component's opposite side and looks for the branch holding it. The result is empty when the
// port does not exist or is unlinked, when the neighbour is a connector or has no data, or when
// the node name is blank or on no branch.
std::string BranchNameOfPort(const TGraphDocument& doc, const TGraphNode& connector, int port,
                             bool isInlet, const BranchIndex* index) {
    const std::vector<TNode>& ports = isInlet ? connector.Inlets : connector.Outlets;
    if (port < 0 || port >= static_cast<int>(ports.size())) return {};
    const TGraphLink* link = ports[port].Link;
    if (!link) return {};
    const TGraphNode* neighbour = nullptr;
    const TNode* other = nullptr;
    if (isInlet) {
        // The upstream component: its inlet with the index of the link's
        // outlet lies on the same branch.
        neighbour = link->FromNode;
        if (!neighbour || neighbour->IsConnector() || neighbour->Inlets.empty()) return {};
        if (link->FromPort < 0 || link->FromPort >= neighbour->InNum()) return {};
        // The port number is carried across the component. If the link leaves outlet 1, the node
        // at inlet 1 is looked up, and a component with a single inlet gives no name.
        other = &neighbour->Inlets[link->FromPort];
    } else {
        neighbour = link->ToNode;
        if (!neighbour || neighbour->IsConnector()) return {};
        if (link->ToPort < 0 || link->ToPort >= neighbour->OutNum()) return {};
        // The mirror case for an outlet: a link that enters the component at inlet 0 leads to the
        // node at its outlet 0.
        other = &neighbour->Outlets[link->ToPort];
    }
    if (!neighbour->Data()) return {};
    const std::string& nodeName = neighbour->PortNodeName(*other);
    // Blank table cells are entries of the index as well, so a blank node name must stop here or
    // it would find whichever branch has an empty cell.
    if (nodeName.empty()) return {};
    if (index) {
        const std::string* name = index->Find(nodeName);
        return name ? *name : std::string();
    }
    const TSystemDataList& branches = doc.List(Group::Branches);
    for (int i = branches.Count(); i-- > 0;) {
        const TSystemData* b = branches.GetItem(i);
        for (const std::string& cell : b->Cells)
            if (cell == nodeName) return b->Name();
    }
    return {};
}

// The encoding is changed after WriteDocument, which sets GBK, and before the text is produced.
// UTF-8 can hold every Unicode character, while GBK cannot, so names survive the round trip
// through LoadDocumentFromString.
std::string SaveDocumentToString(const TGraphDocument& doc) {
    XmlDocument xml;
    WriteDocument(doc, xml);
    xml.SetEncoding(platform::xml::Encoding::Utf8);
    return xml.ToString();
}

std::unique_ptr<TGraphDocument> LoadDocumentFromString(const std::string& text) {
    // The lambda runs at once and lets the XML tree be initialised directly while a parse failure
    // is turned into a ProjectFileError, the same type ReadDocument throws.
    XmlDocument xml = [&] {
        try {
            return XmlDocument::LoadString(text, "undo snapshot");
        } catch (const std::exception& e) {
            throw ProjectFileError(platform::text::AsFailure(e));
        }
    }();
    auto doc = std::make_unique<TGraphDocument>();
    // Installed before reading, so the name handling is already in place while objects are added.
    // The load passes no warning list and no node maker, and if it throws, the partly filled
    // document is destroyed with its pointer.
    InstallNameIntegrity(*doc);
    ReadDocument(*doc, xml);
    return doc;
}

}  // namespace plenarium
