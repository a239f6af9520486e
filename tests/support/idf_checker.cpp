#include "support/idf_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "launcher/idd.h"
#include "platform/text/idf_line.h"

namespace idfcheck {

using solwick::Idd;
using solwick::IddField;
using solwick::IddFieldType;
using solwick::IddObject;

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trim(std::string_view s) { return std::string(platform::text::TrimBlanks(s)); }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

const std::string kEmpty;

}  // namespace

const std::string& IdfObject::Name() const { return fields.empty() ? kEmpty : fields.front(); }

std::vector<IdfObject> ParseIdf(std::string_view text) {
    std::vector<IdfObject> out;
    IdfObject current;
    bool started = false;  // the type has been read
    std::string token;
    int line = 1, tokenLine = 0;
    bool comment = false;
    for (char c : text) {
        if (c == '\n') {
            ++line;
            comment = false;
            token += ' ';
            continue;
        }
        if (comment) continue;
        if (c == '!') {
            comment = true;
            continue;
        }
        if (c == ',' || c == ';') {
            std::string t = Trim(token);
            token.clear();
            if (!started) {
                current.type = std::move(t);
                current.line = tokenLine ? tokenLine : line;
                started = true;
            } else {
                current.fields.push_back(std::move(t));
            }
            tokenLine = 0;
            if (c == ';') {
                out.push_back(std::move(current));
                current = {};
                started = false;
            }
            continue;
        }
        if (!IsBlank(c) && !started && tokenLine == 0) tokenLine = line;
        token += c;
    }
    std::string rest = Trim(token);
    if (started || !rest.empty()) {
        if (!started) {
            current.type = std::move(rest);
            current.line = tokenLine;
        } else if (!rest.empty()) {
            current.fields.push_back(std::move(rest));
        }
        current.terminated = false;
        out.push_back(std::move(current));
    }
    return out;
}

const char* RuleName(Rule rule) {
    switch (rule) {
        case kSyntax:
            return "syntax";
        case kType:
            return "type";
        case kFieldCount:
            return "field-count";
        case kRequired:
            return "required";
        case kNumber:
            return "number";
        case kAutosize:
            return "autosize";
        case kChoice:
            return "choice";
        case kReference:
            return "reference";
        case kUniqueName:
            return "unique-name";
        case kUniqueObject:
            return "unique-object";
        case kRequiredObject:
            return "required-object";
        case kNodes:
            return "nodes";
    }
    return "?";
}

std::string Finding::ToString() const {
    std::string s;
    if (line > 0) s += "line " + std::to_string(line) + ": ";
    s += type;
    if (!name.empty()) s += " " + Quote(name);
    if (field >= 0) {
        s += ", field " + std::to_string(field + 1);
        if (!fieldName.empty()) s += " " + Quote(fieldName);
    }
    s += " [";
    s += RuleName(rule);
    s += "]: " + message;
    return s;
}

std::string FormatFindings(const std::vector<Finding>& findings) {
    std::string s;
    for (const Finding& f : findings) s += f.ToString() + "\n";
    return s;
}

namespace {

// Collects findings about one input.
class Report {
public:
    explicit Report(std::vector<Finding>& out) : out_(out) {}

    void Add(const IdfObject& o, const IddObject* d, int field, Rule rule, std::string message) {
        Finding f;
        f.type = o.type;
        f.name = o.Name();
        f.line = o.line;
        f.field = field;
        if (d && field >= 0) f.fieldName = d->FieldName(static_cast<size_t>(field));
        f.rule = rule;
        f.message = std::move(message);
        out_.push_back(std::move(f));
    }

private:
    std::vector<Finding>& out_;
};

bool RequiredAt(const IddObject& d, size_t i) {
    const IddField* f = d.Field(d.FirstGroupIndex(i));
    return f && f->required;
}

void CheckNumber(const IdfObject& o, const IddObject& d, size_t i, const IddField& f, Rules rules,
                 Report& report) {
    const std::string& v = o.fields[i];
    const std::string lower = Lower(v);
    if (lower == "autosize" || lower == "autocalculate") {
        if (!(rules & kAutosize)) return;
        if (lower == "autosize" && !f.autosizable)
            report.Add(o, &d, static_cast<int>(i), kAutosize,
                       Quote(v) + " where the field cannot be autosized");
        if (lower == "autocalculate" && !f.autocalculatable)
            report.Add(o, &d, static_cast<int>(i), kAutosize,
                       Quote(v) + " where the field cannot be autocalculated");
        return;
    }
    if (!(rules & kNumber)) return;
    std::optional<double> x = solwick::ParseIddNumber(v);
    if (!x) {
        report.Add(o, &d, static_cast<int>(i), kNumber, Quote(v) + " is not a number");
        return;
    }
    if (f.type == IddFieldType::Integer && *x != std::floor(*x))
        report.Add(o, &d, static_cast<int>(i), kNumber, Quote(v) + " is not a whole number");
    if (f.minimum) {
        if (f.minimumExclusive && !(*x > *f.minimum))
            report.Add(o, &d, static_cast<int>(i), kNumber,
                       v + " is not greater than " + Number(*f.minimum));
        else if (!f.minimumExclusive && *x < *f.minimum)
            report.Add(o, &d, static_cast<int>(i), kNumber,
                       v + " is below the minimum " + Number(*f.minimum));
    }
    if (f.maximum) {
        if (f.maximumExclusive && !(*x < *f.maximum))
            report.Add(o, &d, static_cast<int>(i), kNumber,
                       v + " is not less than " + Number(*f.maximum));
        else if (!f.maximumExclusive && *x > *f.maximum)
            report.Add(o, &d, static_cast<int>(i), kNumber,
                       v + " is above the maximum " + Number(*f.maximum));
    }
}

std::string KeyList(const IddField& f) {
    std::string s;
    for (size_t k = 0; k < f.keys.size(); ++k) {
        if (k == 8) return s + ", ...";
        if (k) s += ", ";
        s += f.keys[k];
    }
    return s;
}

void CheckOne(const Idd& idd, const IdfObject& o, Rules rules, Report& report) {
    if ((rules & kSyntax) && !o.terminated)
        report.Add(o, nullptr, -1, kSyntax, "the object is not ended by \";\"");
    const IddObject* d = idd.Find(o.type);
    if (!d) {
        if (rules & kType)
            report.Add(o, nullptr, -1, kType,
                       o.type.empty() ? "an object without a type"
                                      : "the dictionary has no object type " + Quote(o.type));
        return;
    }
    const size_t n = o.fields.size();
    if (rules & kFieldCount) {
        if (n < static_cast<size_t>(d->minFields))
            report.Add(o, d, -1, kFieldCount,
                       std::to_string(n) + " fields where the object needs at least " +
                           std::to_string(d->minFields));
        if (d->extensible == 0 && n > d->fields.size())
            report.Add(o, d, -1, kFieldCount,
                       std::to_string(n) + " fields where the object has " +
                           std::to_string(d->fields.size()));
    }
    for (size_t i = 0; i < n; ++i) {
        const IddField* f = d->Field(i);
        if (!f) break;
        const std::string& v = o.fields[i];
        if (v.empty()) {
            if ((rules & kRequired) && RequiredAt(*d, i))
                report.Add(o, d, static_cast<int>(i), kRequired, "the required field is blank");
            continue;
        }
        if (f->numeric) {
            CheckNumber(o, *d, i, *f, rules, report);
        } else if ((rules & kChoice) && f->type == IddFieldType::Choice && !f->keys.empty() &&
                   !f->FindKey(v)) {
            report.Add(o, d, static_cast<int>(i), kChoice,
                       Quote(v) + " is not one of " + KeyList(*f));
        }
    }
    if (rules & kRequired) {
        // Required fields after the last one given: those of the fixed
        // part, and those of an extensible group the object has begun (or
        // of the first group, which a required first member asks for).
        const size_t fixedEnd =
            d->extensible > 0 ? static_cast<size_t>(d->extensibleStart) : d->fields.size();
        size_t end = fixedEnd;
        if (d->extensible > 0) {
            const size_t groupSize = static_cast<size_t>(d->extensible);
            const size_t begun = n > fixedEnd ? (n - fixedEnd + groupSize - 1) / groupSize : 1;
            end = fixedEnd + begun * groupSize;
        }
        for (size_t i = n; i < end; ++i)
            if (RequiredAt(*d, i))
                report.Add(o, d, static_cast<int>(i), kRequired, "the required field is missing");
    }
}

// The input, indexed for the rules that look across objects.
class Input {
public:
    Input(const Idd& idd, const std::vector<IdfObject>& objects) : idd_(idd) {
        for (const IdfObject& o : objects) {
            const IddObject* d = idd.Find(o.type);
            if (!d) continue;
            entries_.push_back({&o, d});
            byType_[Lower(d->type)].push_back(entries_.size() - 1);
        }
    }

    struct Entry {
        const IdfObject* object;
        const IddObject* dict;

        // The value of the field the dictionary names `field`; "" when the
        // object lacks it.
        const std::string& Value(std::string_view field) const {
            int i = Index(field);
            return i >= 0 && static_cast<size_t>(i) < object->fields.size()
                       ? object->fields[static_cast<size_t>(i)]
                       : kEmpty;
        }
        int Index(std::string_view field) const { return dict->FieldIndex(field); }
    };

    const std::vector<Entry>& Entries() const { return entries_; }

    std::vector<const Entry*> OfType(std::string_view type) const {
        std::vector<const Entry*> out;
        auto it = byType_.find(Lower(type));
        if (it != byType_.end())
            for (size_t i : it->second) out.push_back(&entries_[i]);
        return out;
    }

    const Entry* Named(std::string_view type, std::string_view name) const {
        const std::string key = Lower(name);
        auto it = byType_.find(Lower(type));
        if (it == byType_.end()) return nullptr;
        for (size_t i : it->second)
            if (Lower(entries_[i].object->Name()) == key) return &entries_[i];
        return nullptr;
    }

    // The nodes a node field names: the nodes of the NodeList of that name,
    // or the node itself.
    std::vector<std::string> NodesOf(std::string_view value) const {
        if (const Entry* list = Named("NodeList", value)) {
            std::vector<std::string> nodes;
            for (size_t i = 1; i < list->object->fields.size(); ++i)
                if (!list->object->fields[i].empty()) nodes.push_back(list->object->fields[i]);
            return nodes;
        }
        return {std::string(value)};
    }

private:
    const Idd& idd_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::vector<size_t>> byType_;  // lower type -> entries
};

using Entry = Input::Entry;

void CheckReferences(const Input& in, const std::unordered_set<std::string>& knownLists,
                     Report& report) {
    std::unordered_map<std::string, std::unordered_set<std::string>> names;  // list -> names
    for (const Entry& e : in.Entries()) {
        for (const std::string& list : e.dict->referenceClassNames)
            names[Lower(list)].insert(Lower(e.dict->type));
        const auto& fields = e.object->fields;
        for (size_t i = 0; i < fields.size(); ++i) {
            const IddField* f = e.dict->Field(i);
            if (!f) break;
            if (fields[i].empty()) continue;
            for (const std::string& list : f->references)
                names[Lower(list)].insert(Lower(fields[i]));
        }
    }
    for (const Entry& e : in.Entries()) {
        const auto& fields = e.object->fields;
        for (size_t i = 0; i < fields.size(); ++i) {
            const IddField* f = e.dict->Field(i);
            if (!f) break;
            if (fields[i].empty() || f->objectLists.empty()) continue;
            bool checkable = false, found = false;
            const std::string value = Lower(fields[i]);
            for (const std::string& list : f->objectLists) {
                const std::string key = Lower(list);
                if (!knownLists.count(key)) continue;
                checkable = true;
                auto it = names.find(key);
                if (it != names.end() && it->second.count(value)) found = true;
            }
            if (!checkable || found) continue;
            std::string lists;
            for (const std::string& list : f->objectLists)
                lists += (lists.empty() ? "" : " or ") + list;
            report.Add(*e.object, e.dict, static_cast<int>(i), kReference,
                       Quote(fields[i]) + " names no object of " + lists);
        }
    }
}

void CheckUniqueNames(const Input& in, Report& report) {
    std::unordered_map<std::string, const IdfObject*> seen;  // type|name
    for (const Entry& e : in.Entries()) {
        // Named objects; a "Name" that names a report variable or meter is
        // not the object's own.
        if (e.dict->fields.empty() || Lower(e.dict->fields[0].name) != "name" ||
            e.dict->fields[0].type == IddFieldType::ExternalList)
            continue;
        const std::string& name = e.object->Name();
        if (name.empty()) continue;
        auto [it, fresh] = seen.emplace(Lower(e.dict->type) + "|" + Lower(name), e.object);
        if (!fresh)
            report.Add(*e.object, e.dict, 0, kUniqueName,
                       "the name is taken by the " + e.dict->type + " on line " +
                           std::to_string(it->second->line));
    }
}

void CheckObjectCounts(const Idd& idd, const Input& in, Rules rules, Report& report) {
    if (rules & kUniqueObject) {
        std::unordered_map<const IddObject*, const IdfObject*> first;
        for (const Entry& e : in.Entries()) {
            if (!e.dict->uniqueObject) continue;
            auto [it, fresh] = first.emplace(e.dict, e.object);
            if (!fresh)
                report.Add(*e.object, e.dict, -1, kUniqueObject,
                           "the input may hold one " + e.dict->type + " only; line " +
                               std::to_string(it->second->line) + " holds one already");
        }
    }
    if (rules & kRequiredObject) {
        for (const auto& d : idd.Objects()) {
            if (!d->requiredObject || !in.OfType(d->type).empty()) continue;
            IdfObject missing;
            missing.type = d->type;
            report.Add(missing, d.get(), -1, kRequiredObject,
                       "the input has no " + d->type + " object");
        }
    }
}

// --- node connections -------------------------------------------------

struct BranchComponent {
    int inletField = -1, outletField = -1;
    std::string inlet, outlet;
};

// The components of a Branch in order, with their node fields.
std::vector<BranchComponent> ComponentsOf(const Entry& branch) {
    std::vector<BranchComponent> out;
    const IddObject& d = *branch.dict;
    if (d.extensible <= 0 || d.extensibleStart < 0) return out;
    const int inletAt = d.FieldIndex("Component 1 Inlet Node Name") - d.extensibleStart;
    const int outletAt = d.FieldIndex("Component 1 Outlet Node Name") - d.extensibleStart;
    if (inletAt < 0 || outletAt < 0) return out;
    const auto& fields = branch.object->fields;
    for (size_t g = static_cast<size_t>(d.extensibleStart); g < fields.size();
         g += static_cast<size_t>(d.extensible)) {
        bool any = false;
        for (size_t k = g; k < std::min(fields.size(), g + d.extensible); ++k)
            any = any || !fields[k].empty();
        if (!any) continue;
        BranchComponent c;
        c.inletField = static_cast<int>(g) + inletAt;
        c.outletField = static_cast<int>(g) + outletAt;
        if (static_cast<size_t>(c.inletField) < fields.size()) c.inlet = fields[c.inletField];
        if (static_cast<size_t>(c.outletField) < fields.size()) c.outlet = fields[c.outletField];
        out.push_back(std::move(c));
    }
    return out;
}

void CheckBranches(const Input& in, Report& report) {
    for (const Entry* b : in.OfType("Branch")) {
        const std::vector<BranchComponent> comps = ComponentsOf(*b);
        for (size_t k = 1; k < comps.size(); ++k) {
            const auto& prev = comps[k - 1];
            const auto& cur = comps[k];
            if (prev.outlet.empty() || cur.inlet.empty()) continue;  // the required rule's
            if (Lower(prev.outlet) != Lower(cur.inlet))
                report.Add(*b->object, b->dict, cur.inletField, kNodes,
                           "component " + std::to_string(k + 1) + " begins at " + Quote(cur.inlet) +
                               ", not at the outlet node " + Quote(prev.outlet) + " of component " +
                               std::to_string(k));
        }
    }
}

// The branch names of a BranchList, with their field indexes.
std::vector<std::pair<int, std::string>> BranchesOf(const Entry& list) {
    std::vector<std::pair<int, std::string>> out;
    const auto& fields = list.object->fields;
    for (size_t i = 1; i < fields.size(); ++i)
        if (!fields[i].empty()) out.emplace_back(static_cast<int>(i), fields[i]);
    return out;
}

void CheckBranchLists(const Input& in, Rules rules, Report& report) {
    std::unordered_map<std::string, std::string> listOf;  // branch -> the list naming it first
    for (const Entry* list : in.OfType("BranchList")) {
        for (const auto& [field, branch] : BranchesOf(*list)) {
            if (!(rules & kReference) && !in.Named("Branch", branch))
                report.Add(*list->object, list->dict, field, kNodes,
                           "there is no Branch " + Quote(branch));
            auto [it, fresh] = listOf.emplace(Lower(branch), list->object->Name());
            if (!fresh)
                report.Add(*list->object, list->dict, field, kNodes,
                           "the branch " + Quote(branch) + " is on BranchList " +
                               Quote(it->second) + " already");
        }
    }
}

struct LoopSide {
    const char* loopType;
    const char* side;
    const char* inlet;
    const char* outlet;
    const char* branchList;
    const char* connectorList;
};

constexpr LoopSide kLoopSides[] = {
    {"PlantLoop", "supply", "Plant Side Inlet Node Name", "Plant Side Outlet Node Name",
     "Plant Side Branch List Name", "Plant Side Connector List Name"},
    {"PlantLoop", "demand", "Demand Side Inlet Node Name", "Demand Side Outlet Node Name",
     "Demand Side Branch List Name", "Demand Side Connector List Name"},
    {"CondenserLoop", "supply", "Condenser Side Inlet Node Name", "Condenser Side Outlet Node Name",
     "Condenser Side Branch List Name", "Condenser Side Connector List Name"},
    {"CondenserLoop", "demand", "Demand Side Inlet Node Name", "Demand Side Outlet Node Name",
     "Condenser Demand Side Branch List Name", "Condenser Demand Side Connector List Name"},
    {"AirLoopHVAC", "supply", "Supply Side Inlet Node Name", "Supply Side Outlet Node Names",
     "Branch List Name", "Connector List Name"},
};

void CheckLoopSide(const Input& in, const Entry& loop, const LoopSide& s, Report& report) {
    const Entry* list = in.Named("BranchList", loop.Value(s.branchList));
    if (!list) return;  // the reference rule names it
    const auto branches = BranchesOf(*list);
    std::unordered_set<std::string> onSide;
    for (const auto& b : branches) onSide.insert(Lower(b.second));
    const std::string where = std::string(" of the ") + s.side + " side";

    if (!branches.empty()) {
        const std::string& inlet = loop.Value(s.inlet);
        if (const Entry* first = in.Named("Branch", branches.front().second)) {
            const auto comps = ComponentsOf(*first);
            if (!comps.empty() && !inlet.empty() && Lower(comps.front().inlet) != Lower(inlet))
                report.Add(*loop.object, loop.dict, loop.Index(s.inlet), kNodes,
                           "the first branch " + Quote(branches.front().second) + where +
                               " begins at " + Quote(comps.front().inlet) + ", not at " +
                               Quote(inlet));
        }
        const std::string& outlet = loop.Value(s.outlet);
        if (const Entry* last = in.Named("Branch", branches.back().second)) {
            const auto comps = ComponentsOf(*last);
            bool reaches = comps.empty() || outlet.empty();  // nothing to compare
            if (!reaches)
                for (const std::string& n : in.NodesOf(outlet))
                    reaches = reaches || Lower(n) == Lower(comps.back().outlet);
            if (!reaches)
                report.Add(*loop.object, loop.dict, loop.Index(s.outlet), kNodes,
                           "the last branch " + Quote(branches.back().second) + where +
                               " ends at " + Quote(comps.back().outlet) + ", not at " +
                               Quote(outlet));
        }
    }

    const Entry* connectors = in.Named("ConnectorList", loop.Value(s.connectorList));
    if (!connectors) return;
    const auto& pairs = connectors->object->fields;
    // Fields past what the dictionary lists are reported by the field count check.
    for (size_t i = 1; i + 1 < pairs.size() && connectors->dict->Field(i + 1); i += 2) {
        const Entry* c = in.Named(pairs[i], pairs[i + 1]);
        if (!c) {
            report.Add(*connectors->object, connectors->dict, static_cast<int>(i + 1), kNodes,
                       "there is no " + pairs[i] + " " + Quote(pairs[i + 1]));
            continue;
        }
        const auto& fields = c->object->fields;
        for (size_t k = 1; k < fields.size() && c->dict->Field(k); ++k) {
            if (fields[k].empty() || onSide.count(Lower(fields[k]))) continue;
            report.Add(*c->object, c->dict, static_cast<int>(k), kNodes,
                       "the branch " + Quote(fields[k]) + " is not on BranchList " +
                           Quote(list->object->Name()) + where + " of " + loop.dict->type + " " +
                           Quote(loop.object->Name()));
        }
    }
}

void CheckSetpoints(const Input& in, Report& report) {
    std::unordered_set<std::string> managed;
    for (const Entry& e : in.Entries()) {
        if (Lower(e.dict->type).rfind("setpointmanager:", 0) != 0) continue;
        const auto& fields = e.object->fields;
        for (size_t i = 0; i < fields.size() && i < e.dict->fields.size(); ++i) {
            if (fields[i].empty()) continue;
            if (solwick::NormaliseFieldName(e.dict->fields[i].name)
                    .find("setpoint node or nodelist name") == std::string::npos)
                continue;
            for (const std::string& n : in.NodesOf(fields[i])) managed.insert(Lower(n));
        }
    }
    const std::pair<const char*, const char*> loops[] = {
        {"PlantLoop", "Loop Temperature Setpoint Node Name"},
        {"CondenserLoop", "Condenser Loop Temperature Setpoint Node Name"}};
    for (const auto& [type, field] : loops) {
        for (const Entry* loop : in.OfType(type)) {
            const std::string& node = loop->Value(field);
            if (node.empty() || managed.count(Lower(node))) continue;
            report.Add(*loop->object, loop->dict, loop->Index(field), kNodes,
                       "no setpoint manager sets the node " + Quote(node));
        }
    }
}

void CheckAirPaths(const Input& in, Report& report) {
    std::unordered_set<std::string> supplyInlets, returnOutlets;
    for (const Entry* p : in.OfType("AirLoopHVAC:SupplyPath"))
        supplyInlets.insert(Lower(p->Value("Supply Air Path Inlet Node Name")));
    for (const Entry* p : in.OfType("AirLoopHVAC:ReturnPath"))
        returnOutlets.insert(Lower(p->Value("Return Air Path Outlet Node Name")));
    for (const Entry* z : in.OfType("ZoneHVAC:EquipmentConnections"))
        returnOutlets.insert(Lower(z->Value("Zone Return Air Node Name")));
    for (const Entry* loop : in.OfType("AirLoopHVAC")) {
        const char* inletField = "Demand Side Inlet Node Names";
        const std::string& inlets = loop->Value(inletField);
        if (!inlets.empty())
            for (const std::string& n : in.NodesOf(inlets))
                if (!supplyInlets.count(Lower(n)))
                    report.Add(
                        *loop->object, loop->dict, loop->Index(inletField), kNodes,
                        "no AirLoopHVAC:SupplyPath begins at the demand inlet node " + Quote(n));
        const char* outletField = "Demand Side Outlet Node Name";
        const std::string& outlet = loop->Value(outletField);
        if (!outlet.empty() && !returnOutlets.count(Lower(outlet)))
            report.Add(
                *loop->object, loop->dict, loop->Index(outletField), kNodes,
                "no AirLoopHVAC:ReturnPath or zone return air node ends at " + Quote(outlet));
    }
}

void CheckNodes(const Input& in, Rules rules, Report& report) {
    CheckBranches(in, report);
    CheckBranchLists(in, rules, report);
    for (const LoopSide& s : kLoopSides)
        for (const Entry* loop : in.OfType(s.loopType)) CheckLoopSide(in, *loop, s, report);
    CheckSetpoints(in, report);
    CheckAirPaths(in, report);
}

}  // namespace

// The object-list names some field of the dictionary fills: only those can
// be checked against the input.
static std::unordered_set<std::string> ReferencedLists(const Idd& idd) {
    std::unordered_set<std::string> lists;
    for (const auto& d : idd.Objects()) {
        for (const std::string& l : d->referenceClassNames) lists.insert(Lower(l));
        for (const IddField& f : d->fields)
            for (const std::string& l : f.references) lists.insert(Lower(l));
    }
    return lists;
}

Checker::Checker(const Idd& idd) : idd_(idd), referencedLists_(ReferencedLists(idd)) {}

std::vector<Finding> Checker::CheckObject(const IdfObject& object, Rules rules) const {
    std::vector<Finding> out;
    Report report(out);
    CheckOne(idd_, object, rules & kObjectRules, report);
    return out;
}

std::vector<Finding> Checker::CheckObjects(const std::vector<IdfObject>& objects,
                                           Rules rules) const {
    std::vector<Finding> out;
    Report report(out);
    for (const IdfObject& o : objects) CheckOne(idd_, o, rules & kObjectRules, report);
    const Input in(idd_, objects);
    if (rules & kReference) CheckReferences(in, referencedLists_, report);
    if (rules & kUniqueName) CheckUniqueNames(in, report);
    CheckObjectCounts(idd_, in, rules, report);
    if (rules & kNodes) CheckNodes(in, rules, report);
    std::stable_sort(out.begin(), out.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return out;
}

std::vector<Finding> Checker::CheckText(std::string_view idf, Rules rules) const {
    return CheckObjects(ParseIdf(idf), rules);
}

}  // namespace idfcheck
