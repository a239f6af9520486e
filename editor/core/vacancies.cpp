#include "editor/core/vacancies.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "editor/core/document.h"
#include "editor/model/nocase.h"

namespace plenarium {

namespace {

// A terminal's air distribution unit: the property naming it, its type.
constexpr const char* kUnitProp = "AirDistributionUnitName";
constexpr const char* kUnitType = "ZoneHVAC:AirDistributionUnit";

// A link of the deleted component: its port (an inlet or an outlet) and the
// port at the far end, with the far node's count of ports on that side.
struct LinkEnd {
    bool inlet;
    int port;
    const TGraphNode* far;
    int farPort;
    int farCount;
    uint8_t farMedium;
};

// What a Delete emptied in one object that stays: properties, table cells,
// whole rows (as they stood before, at their index then).
struct Emptied {
    std::vector<std::pair<int, std::string>> props;
    std::vector<std::pair<size_t, std::string>> cells;
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    bool Empty() const { return props.empty() && cells.empty() && rows.empty(); }
};

struct EmptiedObject {
    Group group;
    const TSystemData* obj;
    std::string cls, name;  // as it is after the Delete: the same object still
    Emptied emptied;
};

struct EmptiedNode {
    TGraphNode* node;
    std::string cls, name;
    Emptied emptied;
};

// A class's own fields naming an object of a list: the one taking the
// place of one of its class takes the deleted one's where the object stands
// (a zone node's equipment list).
constexpr struct {
    std::string_view cls, prop;
    Group group;
} kOwnReferences[] = {
    {"TControlledZoneEquipConfiguration", "ZoneEquipmentListName", Group::EquipmentLists},
    {"TControlledZoneEquipConfiguration", "ZoneAirExhaustNodes", Group::NodeLists},
};

struct RemovedObject {
    Group group;
    int index;  // in its list before the Delete
    std::unique_ptr<TSystemData> copy;
};

// Whether `after` is the row `before` with some cells emptied.
bool SameRowEmptied(const std::string* before, const std::string* after, size_t width) {
    for (size_t k = 0; k < width; ++k)
        if (after[k] != before[k] && !after[k].empty()) return false;
    return true;
}

// What changed from `before` to `after`, which a Delete only empties and
// shortens: emptied properties, emptied cells, rows gone.
Emptied Diff(const TDataObject& before, const TDataObject& after,
             const std::vector<std::string>* beforeCells,
             const std::vector<std::string>* afterCells, size_t width) {
    Emptied e;
    for (int i = 0; i < PropCount(before); ++i)
        if (!before.PropAt(i).empty() && after.PropAt(i).empty())
            e.props.emplace_back(i, before.PropAt(i));
    if (!beforeCells || !afterCells || beforeCells->empty()) return e;
    const std::vector<std::string>& b = *beforeCells;
    const std::vector<std::string>& a = *afterCells;
    if (width == 0 || b.size() == a.size()) {
        for (size_t k = 0; k < b.size() && k < a.size(); ++k)
            if (!b[k].empty() && a[k].empty()) e.cells.emplace_back(k, b[k]);
        return e;
    }
    // Rows removed: each row left is the next row before it that it matches.
    size_t j = 0;
    for (size_t i = 0; i + width <= b.size(); i += width) {
        if (j + width <= a.size() && SameRowEmptied(&b[i], &a[j], width)) {
            for (size_t k = 0; k < width; ++k)
                if (!b[i + k].empty() && a[j + k].empty()) e.cells.emplace_back(j + k, b[i + k]);
            j += width;
        } else {
            e.rows.emplace_back(static_cast<int>(i / width),
                                std::vector<std::string>(b.begin() + static_cast<long>(i),
                                                         b.begin() + static_cast<long>(i + width)));
        }
    }
    return e;
}

}  // namespace

struct TVacancy {
    const TGraphNode* node = nullptr;  // while it is being deleted
    std::string cls, name, type, unit;
    std::vector<std::string> subNames, inletNames, outletNames;
    std::vector<uint8_t> inletMedia, outletMedia;
    std::vector<LinkEnd> ends;
    bool connector = false;
    std::vector<std::pair<std::string, std::string>> references;  // kOwnReferences' values
    std::vector<EmptiedObject> objects;
    std::vector<EmptiedNode> nodes;
    std::vector<RemovedObject> removed;

    bool NextTo(const TGraphNode& n) const {
        return std::any_of(ends.begin(), ends.end(),
                           [&n](const LinkEnd& e) { return e.far == &n; });
    }
};

namespace {

bool InDrawing(const TGraphDocument& doc, const TGraphNode* node) {
    for (const TGraphObject* o : doc.Objects)
        if (o == node) return true;
    return false;
}

// A neighbour gone, or one whose ports were laid out anew (a connector's
// count changed, its links packed): the place is no longer known.
bool Stale(const TGraphDocument& doc, const LinkEnd& end) {
    if (!InDrawing(doc, end.far)) return true;
    const std::vector<TNode>& side = end.inlet ? end.far->Outlets : end.far->Inlets;
    return static_cast<int>(side.size()) != end.farCount || end.farPort < 0 ||
           end.farPort >= end.farCount;
}

// The port of `node` the far end of `end` is linked to now, or null.
const TNode* PortNowAt(const LinkEnd& end, const TGraphNode*& node) {
    const std::vector<TNode>& side = end.inlet ? end.far->Outlets : end.far->Inlets;
    const TGraphLink* link = side[static_cast<size_t>(end.farPort)].Link;
    if (!link || !link->Attached()) return nullptr;
    node = end.inlet ? link->ToNode : link->FromNode;
    return end.inlet ? link->ToPortPtr() : link->FromPortPtr();
}

// A node's own name: a connector's caption, a component's data name unless
// that names another object.
std::string OwnName(const TGraphNode& n) {
    if (n.IsConnector()) return n.Text;
    return n.Data()->Info().nameIsReference ? std::string() : n.DataName();
}

// Whether the ports of that side of a node hold names of its own: not a
// connector's many side, whose ports name its neighbours' nodes.
bool OwnSide(const TGraphNode& n, bool inlets) {
    if (!n.IsConnector() || !n.ClassInfo()) return true;
    return n.ClassInfo()->Spec().multiSide != (inlets ? MultiSide::Inlets : MultiSide::Outlets);
}

// The deleted component's names read as the new one's. `gone`: names of
// objects the Delete removed that do not come back.
class Renaming {
public:
    Renaming(const TVacancy& v, TGraphDocument& doc, const TGraphNode& n,
             const std::vector<std::pair<const LinkEnd*, const TNode*>>& ports,
             const std::set<std::string>& gone) {
        oldType_ = v.type;
        newType_ = doc.Names.IdfTypeOfClass(n.ClassName());
        // A zone lists a terminal by its air distribution unit, if it has one.
        const std::string* unit = n.Data() ? n.Data()->FindProp(kUnitProp) : nullptr;
        const std::string own = OwnName(n);
        if (!v.unit.empty() && unit && !unit->empty()) {
            Add(v.unit, *unit);
        } else if (!v.unit.empty()) {
            Add(v.unit, own);
            types_[v.unit] = {kUnitType, newType_};
        } else if (unit && !unit->empty()) {
            Add(v.name, *unit);
            types_[v.name] = {oldType_, kUnitType};
        }
        Add(v.name, own);
        const bool same = v.cls == n.ClassName();
        for (size_t k = 0; k < v.subNames.size(); ++k)
            Add(v.subNames[k], same && k < n.SubNameProps().size() ? n.SubName(k) : std::string());
        std::set<std::pair<bool, size_t>> mapped;
        std::set<const TNode*> taken;
        for (const auto& [end, port] : ports) {
            const auto& names = end->inlet ? v.inletNames : v.outletNames;
            const size_t k = static_cast<size_t>(end->port);
            mapped.insert({end->inlet, k});
            taken.insert(port);
            if (k >= names.size()) continue;
            Add(names[k], n.PortHoldsName(*port) ? n.PortNodeName(*port) : std::string());
        }
        // Ports linked where the new one has no counterpart have none.
        for (const LinkEnd& end : v.ends) {
            const auto& names = end.inlet ? v.inletNames : v.outletNames;
            const size_t k = static_cast<size_t>(end.port);
            if (mapped.insert({end.inlet, k}).second && k < names.size()) Add(names[k], {});
        }
        // Its unlinked ports (a loop's inlet or outlet): the same class's
        // port by port; another's, the k-th of a medium its k-th free port
        // of that medium.
        for (const bool inlet : {true, false}) {
            const auto& names = inlet ? v.inletNames : v.outletNames;
            const auto& media = inlet ? v.inletMedia : v.outletMedia;
            const std::vector<TNode>& mine = inlet ? n.Inlets : n.Outlets;
            for (size_t k = 0; k < names.size(); ++k) {
                if (mapped.contains({inlet, k})) continue;
                const TNode* to = nullptr;
                if (same) {
                    to = k < mine.size() ? &mine[k] : nullptr;
                } else if (OwnSide(n, inlet)) {
                    for (const TNode& p : mine)
                        if (!to && !taken.contains(&p) && !p.Link && (p.Medium & media[k])) to = &p;
                }
                if (to) taken.insert(to);
                Add(names[k], to && n.PortHoldsName(*to) ? n.PortNodeName(*to) : std::string());
            }
        }
        for (const std::string& name : gone) Add(name, {});
    }

    // `value` as the new component's, itself when it is none of the deleted
    // one's names; none when the new one has no counterpart.
    std::optional<std::string> operator()(const std::string& value) const {
        const auto it = names_.find(value);
        if (it == names_.end()) return value;
        if (it->second.empty()) return std::nullopt;
        return it->second;
    }
    bool IsOwnName(const std::string& value) const {
        return !value.empty() && names_.contains(value);
    }
    // A row renamed: the deleted one's type before its renamed name becomes
    // the new one's.
    bool Row(std::vector<std::string>& cells, size_t first, size_t width) const {
        std::vector<std::string> row(cells.begin() + static_cast<long>(first),
                                     cells.begin() + static_cast<long>(first + width));
        if (!RenameRow(row)) return false;
        std::copy(row.begin(), row.end(), cells.begin() + static_cast<long>(first));
        return true;
    }
    bool RenameRow(std::vector<std::string>& row) const {
        std::vector<std::string> out = row;
        for (size_t k = 0; k < row.size(); ++k) {
            const std::optional<std::string> v = (*this)(row[k]);
            if (!v) return false;
            out[k] = *v;
            if (k == 0 || !IsOwnName(row[k])) continue;
            const auto typed = types_.find(row[k]);
            const auto& [from, to] =
                typed == types_.end() ? std::pair(oldType_, newType_) : typed->second;
            if (!from.empty() && !to.empty() && SameTextAscii(row[k - 1], from)) out[k - 1] = to;
        }
        row = std::move(out);
        return true;
    }

private:
    void Add(const std::string& from, std::string to) {
        if (!from.empty() && !names_.contains(from)) names_[from] = std::move(to);
    }

    std::map<std::string, std::string> names_;
    std::string oldType_, newType_;
    // Names whose rows' types change otherwise: a unit in place of a terminal.
    std::map<std::string, std::pair<std::string, std::string>> types_;
};

// Gives back what a Delete emptied in `obj` (its properties and cells that
// are still empty, its rows where they stood), renamed; what has no
// counterpart stays empty.
void GiveBack(TDataObject& obj, std::vector<std::string>* cells, size_t width, const Emptied& e,
              const Renaming& rename) {
    for (const auto& [i, value] : e.props)
        if (i < PropCount(obj) && obj.PropAt(i).empty())
            if (const auto v = rename(value)) obj.SetPropAt(i, *v);
    if (!cells) return;
    for (const auto& [k, value] : e.cells)
        if (k < cells->size() && (*cells)[k].empty())
            if (const auto v = rename(value)) (*cells)[k] = *v;
    if (width == 0) return;
    for (const auto& [index, row] : e.rows) {
        std::vector<std::string> renamed = row;
        if (!rename.RenameRow(renamed)) continue;
        // A row its links have put back already (a branch's, whatever its
        // control type, which the engine no longer reads) comes once.
        const std::vector<std::string>& columns = obj.Info().columns;
        bool there = false;
        for (size_t first = 0; !there && first + width <= cells->size(); first += width) {
            there = true;
            for (size_t k = 0; there && k < width; ++k)
                there = (k < columns.size() && columns[k] == "ControlType") ||
                        SameTextAscii(renamed[k], (*cells)[first + k]);
        }
        if (there) continue;
        const size_t at =
            std::min(static_cast<size_t>(index) * width, cells->size() / width * width);
        cells->insert(cells->begin() + static_cast<long>(at), renamed.begin(), renamed.end());
    }
}

// An object the Delete removed, renamed whole; false when one of its names
// has no counterpart.
bool GiveBackWhole(TSystemData& obj, const Renaming& rename) {
    for (int i = 0; i < PropCount(obj); ++i) {
        const auto v = rename(obj.PropAt(i));
        if (!v) return false;
        obj.SetPropAt(i, *v);
    }
    const size_t width = obj.Columns().size();
    for (size_t first = 0; width && first + width <= obj.Cells.size(); first += width)
        if (!rename.Row(obj.Cells, first, width)) return false;
    return true;
}

// Whether `node` has a free port where the far end of `end` could still
// be linked to it.
bool CouldLink(const TGraphNode& node, const LinkEnd& end) {
    if (node.IsConnector() && end.far->IsConnector()) return false;
    for (const TNode& p : end.inlet ? node.Inlets : node.Outlets)
        if (!p.Link && (p.Medium & end.farMedium)) return true;
    return false;
}

// The deleted node's `value` of its own field `prop` into the node taking
// its place, where that is blank and the object it names stands.
void GiveBackReference(TGraphDocument& doc, TGraphNode& node, std::string_view prop,
                       const std::string& value) {
    const std::string* now = node.Data()->FindProp(prop);
    if (!now || !now->empty()) return;
    for (const auto& r : kOwnReferences)
        if (r.cls == node.ClassName() && r.prop == prop)
            for (const auto& o : doc.List(r.group))
                if (o->Name() == value) {
                    node.Data()->SetProp(prop, value);
                    return;
                }
}

// Whether an object of that name is in the list since.
bool NameTaken(const TGraphDocument& doc, Group g, const TSystemData& obj) {
    const std::string& name = obj.Name();
    const TSystemDataList& list = doc.List(g);
    return !name.empty() &&
           std::any_of(list.begin(), list.end(), [&](const auto& o) { return o->Name() == name; });
}

}  // namespace

TVacancies::TVacancies() = default;
TVacancies::~TVacancies() = default;

void TVacancies::Clear() {
    pending_.reset();
    kept_.clear();
}

void TVacancies::NodeDeleting(const TGraphNode& node) {
    std::erase_if(kept_, [&node](const std::unique_ptr<TVacancy>& v) { return v->NextTo(node); });
    for (const auto& v : kept_)
        std::erase_if(v->nodes, [&node](const EmptiedNode& n) { return n.node == &node; });
    pending_.reset();
    if (!node.IsConnector() && !node.Data()) return;
    auto v = std::make_unique<TVacancy>();
    v->node = &node;
    v->connector = node.IsConnector();
    for (const bool inlet : {true, false}) {
        const std::vector<TNode>& ports = inlet ? node.Inlets : node.Outlets;
        for (size_t k = 0; k < ports.size(); ++k) {
            const TGraphLink* link = ports[k].Link;
            if (!link || !link->Attached()) continue;
            const TGraphNode* far = inlet ? link->FromNode : link->ToNode;
            const int farPort = inlet ? link->FromPort : link->ToPort;
            if (far == &node) continue;
            const TNode* farNode = inlet ? link->FromPortPtr() : link->ToPortPtr();
            v->ends.push_back({inlet, static_cast<int>(k), far, farPort,
                               inlet ? far->OutNum() : far->InNum(),
                               static_cast<uint8_t>(farNode ? farNode->Medium : 0)});
        }
    }
    if (!v->ends.empty()) pending_ = std::move(v);
}

void TVacancies::Clearing(TGraphDocument& doc, TGraphNode& node,
                          const std::function<void()>& clear) {
    std::unique_ptr<TVacancy> v = std::move(pending_);
    if (!v || v->node != &node) {
        clear();
        return;
    }
    // The document before: its objects, and the data of the other drawn
    // components.
    struct Before {
        Group group;
        const TSystemData* obj;
        std::unique_ptr<TSystemData> copy;
    };
    std::vector<Before> before;
    for (Group g : AllGroups())
        for (const auto& obj : doc.List(g))
            before.push_back({g, obj.get(), std::make_unique<TSystemData>(*obj)});
    std::vector<std::pair<TGraphNode*, TDeviceData>> drawn;
    for (TGraphObject* o : doc.Objects) {
        auto* n = static_cast<TGraphNode*>(o);
        if (!o->IsLink() && n != &node && n->Data()) drawn.emplace_back(n, *n->Data());
    }
    v->cls = node.ClassName();
    v->name = OwnName(node);
    v->type = doc.Names.IdfTypeOfClass(node.ClassName());
    if (node.Data()) {
        if (const std::string* unit = node.Data()->FindProp(kUnitProp)) v->unit = *unit;
        for (size_t k = 0; k < node.SubNameProps().size(); ++k)
            v->subNames.push_back(node.SubName(k));
        for (const auto& r : kOwnReferences)
            if (r.cls == v->cls)
                if (const std::string* value = node.Data()->FindProp(r.prop);
                    value && !value->empty())
                    v->references.emplace_back(r.prop, *value);
    }
    for (const bool inlet : {true, false}) {
        const bool own = OwnSide(node, inlet);
        for (const TNode& p : inlet ? node.Inlets : node.Outlets) {
            (inlet ? v->inletNames : v->outletNames)
                .push_back(own && node.PortHoldsName(p) ? node.PortNodeName(p) : std::string());
            (inlet ? v->inletMedia : v->outletMedia).push_back(p.Medium);
        }
    }

    clear();

    std::map<Group, int> seen;
    for (Before& b : before) {
        const int index = seen[b.group]++;
        const TSystemDataList& list = doc.List(b.group);
        if (!list.Contains(b.obj)) {
            v->removed.push_back({b.group, index, std::move(b.copy)});
            continue;
        }
        Emptied e = Diff(*b.copy, *b.obj, &b.copy->Cells, &b.obj->Cells, b.copy->Columns().size());
        if (!e.Empty())
            v->objects.push_back({b.group, b.obj, b.obj->ClassName(), b.obj->Name(), e});
    }
    for (const auto& [n, data] : drawn) {
        if (!InDrawing(doc, n)) continue;
        Emptied e = Diff(data, *n->Data(), nullptr, nullptr, 0);
        if (!e.Empty()) v->nodes.push_back({n, n->ClassName(), n->DataName(), e});
    }
    v->node = nullptr;
    if (v->objects.empty() && v->nodes.empty() && v->removed.empty() && v->references.empty())
        return;
    kept_.push_back(std::move(v));
}

bool TVacancies::Linked(TGraphDocument& doc, const TGraphLink& link) {
    std::erase_if(kept_, [&doc](const std::unique_ptr<TVacancy>& v) {
        return std::any_of(v->ends.begin(), v->ends.end(),
                           [&doc](const LinkEnd& e) { return Stale(doc, e); });
    });
    for (size_t i = kept_.size(); i-- > 0;) {
        TVacancy& v = *kept_[i];
        // The node the new link joins to one of the place's neighbours.
        const TGraphNode* taker = nullptr;
        for (const LinkEnd& end : v.ends) {
            const TGraphNode* node = nullptr;
            const TNode* port = PortNowAt(end, node);
            if (port && port->Link == &link) taker = node;
        }
        if (!taker || v.NextTo(*taker) || (!taker->IsConnector() && !taker->Data()) ||
            taker->IsConnector() != v.connector)
            continue;
        // It takes the place once linked at each of the neighbours' ports
        // that one of its own could still be linked to.
        std::vector<std::pair<const LinkEnd*, const TNode*>> ports;
        bool whole = true;
        for (const LinkEnd& end : v.ends) {
            const TGraphNode* node = nullptr;
            const TNode* port = PortNowAt(end, node);
            if (port && node == taker)
                ports.emplace_back(&end, port);
            else if (port || CouldLink(*taker, end))
                whole = false;
        }
        if (!whole) continue;
        // Removed objects that name what the new one has no counterpart of
        // stay gone, and so do the rows naming them.
        std::set<std::string> gone;
        std::vector<bool> back(v.removed.size(), true);
        for (bool more = true; more;) {
            more = false;
            const Renaming rename(v, doc, *taker, ports, gone);
            for (size_t k = 0; k < v.removed.size(); ++k) {
                const RemovedObject& r = v.removed[k];
                TSystemData copy(*r.copy);
                if (!back[k] || (GiveBackWhole(copy, rename) && !NameTaken(doc, r.group, copy)))
                    continue;
                back[k] = false;
                if (!r.copy->Name().empty()) more = gone.insert(r.copy->Name()).second || more;
            }
        }
        const Renaming rename(v, doc, *taker, ports, gone);
        // Removed objects go back where they stood, each list's in order.
        for (size_t k = 0; k < v.removed.size(); ++k) {
            RemovedObject& r = v.removed[k];
            if (!back[k] || !GiveBackWhole(*r.copy, rename)) continue;
            TSystemDataList& list = doc.List(r.group);
            list.Insert(std::min(r.index, list.Count()), std::move(r.copy));
        }
        for (const EmptiedObject& o : v.objects) {
            TSystemDataList& list = doc.List(o.group);
            if (!list.Contains(o.obj)) continue;
            TSystemData& obj = *list.GetItem(list.IndexOf(o.obj));
            if (obj.ClassName() != o.cls || obj.Name() != o.name) continue;
            GiveBack(obj, &obj.Cells, obj.Columns().size(), o.emptied, rename);
        }
        if (taker->ClassName() == v.cls)
            for (const auto& [prop, value] : v.references)
                GiveBackReference(doc, const_cast<TGraphNode&>(*taker), prop, value);
        for (const EmptiedNode& n : v.nodes) {
            if (!InDrawing(doc, n.node)) continue;
            if (n.node->ClassName() != n.cls || n.node->DataName() != n.name) continue;
            GiveBack(*n.node->Data(), nullptr, 0, n.emptied, rename);
        }
        kept_.erase(kept_.begin() + static_cast<long>(i));
        doc.Modified = true;
        return true;
    }
    return false;
}

}  // namespace plenarium
