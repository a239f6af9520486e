/*
 * Checks parsed IDF objects against the data dictionary and reports each breach as a finding with
 * its object, line, field and rule. CheckText parses and hands over to CheckObjects, which first
 * runs CheckOne on every object alone, then builds one input index over all objects for the rules
 * that need the whole input: references, unique names, object counts and node connections. The
 * Rules mask selects the groups that run, and the checks meet only in that index and in the Report
 * that appends to one vector. Names, types and nodes are compared in lower case throughout.
 * Sorting by line comes last, after all checks have added their findings.
 */
#include "support/idf_checker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "launcher/estimation_coils.h"
#include "launcher/form_fields.h"
#include "launcher/idd.h"
#include "launcher/input_nodes.h"
#include "launcher/messages.h"
#include "launcher/system_needs.h"
#include "platform/text/idf_line.h"

namespace idfcheck {

using solwick::Idd;
using solwick::IddField;
using solwick::IddFieldType;
using solwick::IddObject;

namespace {

// Returns a string of its own, so the result stays valid after the text behind the view is gone.
std::string Trim(std::string_view s) { return std::string(platform::text::TrimBlanks(s)); }

// Folds only the ASCII letters A to Z and does not depend on the locale; other bytes, such as
// those of UTF-8 letters, stay as they are. The sets and maps below are keyed by its result, so a
// lookup that forgets to fold its key misses.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// "%g" keeps six significant digits: 0.5 prints as "0.5", 1234567 as "1.23457e+06". The longest
// such text is far shorter than the buffer. The result goes into messages only, so the rounding
// never takes part in a comparison.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// FieldAt returns a reference, so its answer for a missing field has to be an object that outlives
// the call.
const std::string kEmpty;

}  // namespace

// Takes a single rule, not a mask: a value with several bits set matches no case and gives "?". A
// new rule needs its own case here, or its findings print with that mark.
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
        // Where the user types it, as the program folder's table says.
        if (!fieldName.empty())
            s += " " + Quote(fieldName) + solwick::FormFieldNote(type, fieldName);
    }
    s += " [";
    s += RuleName(rule);
    s += "]: " + message;
    return s;
}

// Puts each finding on its own line, with a line end after the last one too; no findings give an
// empty string.
std::string FormatFindings(const std::vector<Finding>& findings) {
    std::string s;
    for (const Finding& f : findings) s += f.ToString() + "\n";
    return s;
}

namespace {

// Collects findings about one input.
class Report {
public:
    // Keeps a reference to the caller's vector, which therefore has to outlive the Report.
    // CheckObjects relies on this: it sorts the same vector once the checks are done.
    explicit Report(std::vector<Finding>& out) : out_(out) {}

    // `d` is null when the object is reported without a dictionary entry, as for an unknown type,
    // and `field` is -1 when the finding concerns the whole object. In both cases the finding gets
    // no field name. `field` may lie past the object's last given field, because only the
    // dictionary is asked for its name.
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

// A negative flow, capacity, area or length in a field the engine sizes and
// the dictionary gives no minimum: the engine uses it as it stands (it runs
// into errors on a negative design flow) unless it is its own number for
// "autosize", -99999.
bool IsNegativeSize(const IddField& f, double x) {
    static const char* const kSizeUnits[] = {"m3/s", "kg/s", "W", "W/K", "m2", "m3", "m"};
    // A field with a minimum is left out because CheckNumber compares it with that minimum itself,
    // and one value would otherwise be reported twice. For an autosizable flow in m3/s without a
    // minimum, -0.5 gives true, while 0 and -99999 give false.
    if (!f.autosizable || f.minimum || x >= 0 || x == -99999) return false;
    return std::any_of(std::begin(kSizeUnits), std::end(kSizeUnits),
                       [&](const char* u) { return Lower(f.units) == Lower(u); });
}

// Goes from the keywords to parsing, then to whole numbers, sign and limits. Only a keyword or an
// unreadable number ends it early, so one value can give several findings: 2.5 in an integer field
// with an inclusive maximum of 2 is both not whole and above the maximum.
void CheckNumber(const IdfObject& o, const IddObject& d, size_t i, const IddField& f, Rules rules,
                 Report& report) {
    const std::string& v = o.fields[i];
    const std::string lower = Lower(v);
    // The keywords have to be dealt with before parsing, since they are no numbers. The return
    // below holds whichever rules are on: with the autosize rule off, "autosize" must still not be
    // reported as a bad number.
    if (lower == "autosize" || lower == "autocalculate") {
        // The engine sizes a field that takes either keyword whichever is
        // written.
        if ((rules & kAutosize) && !f.autosizable && !f.autocalculatable)
            report.Add(o, &d, static_cast<int>(i), kAutosize,
                       Quote(v) + " where the field can be neither autosized nor autocalculated");
        return;
    }
    // Comes after the keyword test, so that the autosize rule works when the number rule is off.
    if (!(rules & kNumber)) return;
    std::optional<double> x = solwick::ParseIddNumber(v);
    if (!x) {
        report.Add(o, &d, static_cast<int>(i), kNumber, Quote(v) + " is not a number");
        return;
    }
    // Compares the value and not its spelling: 3.0 passes as a whole number, 2.5 does not.
    if (f.type == IddFieldType::Integer && *x != std::floor(*x))
        report.Add(o, &d, static_cast<int>(i), kNumber, Quote(v) + " is not a whole number");
    if (IsNegativeSize(f, *x))
        report.Add(o, &d, static_cast<int>(i), kNumber,
                   v + " is a negative size, which the engine takes as given; it sizes "
                       "\"autosize\"");
    // Whether the limit itself is allowed depends on the exclusive flag: with a minimum of 0, the
    // value 0 is reported when the minimum is exclusive and accepted when it is not. The maximum
    // below works the same way.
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
        // Reached only when there is a ninth key, so a list of exactly eight is printed whole and
        // a longer one shows eight and then the dots.
        if (k == 8) return s + ", ...";
        if (k) s += ", ";
        s += f.keys[k];
    }
    return s;
}

// The value of the named field of `o`, "" when it has none.
std::string_view ValueOf(const IdfObject& o, const IddObject& d, std::string_view field) {
    // Two things can be missing: the dictionary may not have the field, which gives a negative
    // index, or the object may end before it. The view returned points into `o` and must not be
    // kept longer than the object.
    const int i = d.FieldIndex(field);
    return i >= 0 && static_cast<size_t>(i) < o.fields.size() ? o.fields[static_cast<size_t>(i)]
                                                              : std::string_view();
}

// A source-side parameter of a parameter-estimation coil the engine takes:
// not blank and not zero (which the dictionary allows there); a text that
// is no number is the number rule's.
bool AboveZero(std::string_view value) {
    // Trimming first makes a field of nothing but blanks count as blank.
    if (Trim(value).empty()) return false;
    const std::optional<double> x = solwick::ParseIddNumber(value);
    return !x || *x > 0;
}

// A single blank or zero field spoils the whole set. A field the object does not reach reads as ""
// and so counts as blank.
bool AllAboveZero(const IdfObject& o, const IddObject& d,
                  const std::vector<std::string_view>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [&](std::string_view f) { return AboveZero(ValueOf(o, d, f)); });
}

// A parameter-estimation coil: the parameters its compressor type needs
// (the engine reads a blank one as zero, then stops or runs without end),
// and one of the source side's two sets (the fluid of its loop says which:
// CheckEstimationSources).
void CheckEstimationCoil(const IdfObject& o, const IddObject& d, Report& report) {
    const std::string_view compressor = ValueOf(o, d, "Compressor Type");
    const IddField* type = d.Field(static_cast<size_t>(d.FieldIndex("Compressor Type")));
    // `key` is the compressor type in the dictionary's spelling, used in the message. When the
    // type matches no key it is null, and no compressor field is reported, because the needs of an
    // unknown compressor cannot be judged.
    const std::string* key = type ? type->FindKey(compressor) : nullptr;
    for (std::string_view field : solwick::CompressorFields(compressor))
        if (key && solwick::NeedsValue(field) && ValueOf(o, d, field).empty())
            report.Add(o, &d, d.FieldIndex(field), kRequired,
                       "no value, which a " + *key + " compressor needs");
    const std::vector<std::string_view> water = solwick::SourceSideFields(true);
    // One complete set is enough here, whichever it is; CheckEstimationSources decides later
    // whether it is the right one for the loop. With a zero coefficient, resistances of 0.01 and
    // 0.02 pass, while 0.01 and 0 are reported. The finding is placed on the first water field.
    if (!AllAboveZero(o, d, water) && !AllAboveZero(o, d, solwick::SourceSideFields(false)))
        report.Add(o, &d, d.FieldIndex(water.front()), kRequired,
                   "no value above zero, and no two heat transfer resistances either: the source "
                   "side needs this coefficient for water, both resistances for any other fluid");
}

// Keys the engine takes besides the dictionary's: the design day's
// indicators as the older layout's 1 and 0, a superheated fluid property
// type it leaves out of the simulation with a warning, and the detailed ice
// storage's curve type (measured: "Curve:QuadraticLinear" stops it).
bool EngineTakesKey(const IddObject& d, const IddField& f, std::string_view value) {
    struct Extra {
        std::string_view type, field;
        std::vector<std::string_view> keys;
    };
    static const Extra extras[] = {
        {"SizingPeriod:DesignDay", "Rain Indicator", {"1", "0"}},
        {"SizingPeriod:DesignDay", "Snow Indicator", {"1", "0"}},
        {"SizingPeriod:DesignDay", "Daylight Saving Time Indicator", {"1", "0"}},
        {"FluidProperties:Superheated", "Fluid Property Type", {"SpecificHeat"}},
        // The engine refuses the dictionary's own key here.
        {"ThermalStorage:Ice:Detailed", "Discharging Curve Object Type", {"QuadraticLinear"}},
        {"ThermalStorage:Ice:Detailed", "Charging Curve Object Type", {"QuadraticLinear"}},
    };
    // Type, field and key must all match, so "1" is taken for the Rain Indicator of a design day
    // but not for a choice field of another object. Blanks around the value and letter case do not
    // matter.
    const std::string v = Lower(Trim(value));
    for (const Extra& e : extras)
        if (Lower(d.type) == Lower(e.type) && Lower(f.name) == Lower(e.field))
            for (std::string_view key : e.keys)
                if (Lower(key) == v) return true;
    return false;
}

// Runs the checks that need nothing but the object and its dictionary entry. The syntax check
// stands first because it needs no entry: an object of unknown type returns soon after, as there
// are no field definitions to compare it with.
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
        // Only an object without repeating groups has a fixed upper count; one with groups may go
        // on past the fields the dictionary lists.
        if (d->extensible == 0 && n > d->fields.size())
            report.Add(o, d, -1, kFieldCount,
                       std::to_string(n) + " fields where the object has " +
                           std::to_string(d->fields.size()));
    }
    // Walks the fields that were given. It stops where the dictionary has no definition left,
    // since a surplus value has no type or keys to be judged by; the count check above reports it.
    for (size_t i = 0; i < n; ++i) {
        const IddField* f = d->Field(i);
        if (!f) break;
        const std::string& v = o.fields[i];
        // A blank field can only break the required rule, so the number and choice checks never
        // see an empty value.
        if (v.empty()) {
            if ((rules & kRequired) && d->RequiredAt(i))
                report.Add(o, d, static_cast<int>(i), kRequired, "the required field is blank");
            continue;
        }
        // A numeric field goes to CheckNumber under any mask, which tests its own two rules. A
        // choice field is reported only when the dictionary lists keys for it and neither these
        // nor the extra keys of EngineTakesKey match.
        if (f->numeric) {
            CheckNumber(o, *d, i, *f, rules, report);
        } else if ((rules & kChoice) && f->type == IddFieldType::Choice && !f->keys.empty() &&
                   !f->FindKey(v) && !EngineTakesKey(*d, *f, v)) {
            report.Add(o, d, static_cast<int>(i), kChoice,
                       Quote(v) + " is not one of " + KeyList(*f));
        }
    }
    // The loop below starts at `n`, where the one above ended, so a field is reported as blank or
    // as missing but never as both.
    if (rules & kRequired) {
        // Required fields after the last one given (the rule IDF File
        // lists blank required fields by).
        for (size_t i = n; i < d->RequiredEnd(n); ++i)
            if (d->RequiredAt(i))
                report.Add(o, d, static_cast<int>(i), kRequired, "the required field is missing");
        if (solwick::IsEstimationCoil(d->type)) CheckEstimationCoil(o, *d, report);
    }
}

using Input = solwick::IdfInput;
using Entry = Input::Entry;

// A field the engine reads the other way round: the loop looks for the
// plant sizing of its name, and one naming no loop is left unused.
bool LookedUpByName(const IddObject& d, const IddField& f) {
    return Lower(d.type) == "sizing:plant" && Lower(f.name) == "plant or condenser loop name";
}

// Works in two passes: the first collects the names that all objects put on each list, the second
// looks up the fields that refer to those lists. Collecting first lets an object refer to one that
// comes later in the input.
void CheckReferences(const Input& in, const std::unordered_set<std::string>& knownLists,
                     Report& report) {
    std::unordered_map<std::string, std::unordered_set<std::string>> names;  // list -> names
    for (const Entry& e : in.Entries()) {
        // These lists hold object types instead of object names. Each object present adds its own
        // type, so a field that names a type is found only if the input has an object of that
        // type.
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
            // Skips fields with nothing to look up: blank ones, which belong to the required rule,
            // those that refer to no list, and the plant sizing's loop name.
            if (fields[i].empty() || f->objectLists.empty() || LookedUpByName(*e.dict, *f))
                continue;
            // `checkable` turns true once at least one of the field's lists can be filled by the
            // dictionary, and `found` once one of them holds the value. With lists A and B, of
            // which only A can be filled, the value is judged by A alone; if neither can be
            // filled, nothing is reported.
            bool checkable = false, found = false;
            const std::string value = Lower(fields[i]);
            const std::vector<std::string> lists = solwick::FieldObjectLists(*e.dict, *f);
            for (const std::string& list : lists) {
                const std::string key = Lower(list);
                if (!knownLists.count(key)) continue;
                checkable = true;
                auto it = names.find(key);
                if (it != names.end() && it->second.count(value)) found = true;
            }
            if (!checkable || found) continue;
            // The lists by the system data list's entries that make their
            // objects, where it has them.
            std::string named;
            for (const std::string& list : lists) {
                const std::string_view category = solwick::CategoryOfList(list);
                const std::string entry =
                    category.empty() ? list : "the system data list's " + std::string(category);
                // Several lists can belong to one category, and this test keeps the same words
                // from being repeated in the message.
                if (named.find(entry) == std::string::npos)
                    named += (named.empty() ? "" : " or ") + entry;
            }
            report.Add(*e.object, e.dict, static_cast<int>(i), kReference,
                       Quote(fields[i]) + " names no object of " + named);
        }
    }
}

// The zones of a zone or zone list name.
std::vector<std::string> ZonesOf(const Input& in, const std::string& name) {
    // A name that is no ZoneList is returned as a zone by itself, without a look at whether such a
    // zone exists. Field 0 of the list is its own name, so the zones start at 1.
    if (const Entry* list = in.Named("ZoneList", name)) {
        std::vector<std::string> zones;
        for (size_t i = 1; i < list->object->fields.size(); ++i)
            if (!list->object->fields[i].empty()) zones.push_back(list->object->fields[i]);
        return zones;
    }
    return {name};
}

// The engine stops on a mechanical ventilation controller's zone whose
// outdoor air no design specification gives: neither its row nor the
// zone's Sizing:Zone names one.
void CheckVentilationZones(const Input& in, Report& report) {
    std::unordered_set<std::string> specified;  // zones whose sizing names one
    // A Sizing:Zone may name a zone list, so its name is expanded: each zone of the list counts as
    // having a specification.
    for (const Entry* e : in.OfType("Sizing:Zone"))
        if (!e->Value("Design Specification Outdoor Air Object Name").empty())
            for (const std::string& zone : ZonesOf(in, e->object->Name()))
                specified.insert(Lower(zone));
    for (const Entry* e : in.OfType("Controller:MechanicalVentilation")) {
        const auto& fields = e->object->fields;
        // The loop below depends on rows of three fields, with the zone first and its outdoor air
        // specification next. A dictionary with another row length is passed over, because its
        // fields would be read at the wrong places.
        if (e->dict->extensible != 3 || e->dict->extensibleStart < 0) continue;
        for (size_t i = static_cast<size_t>(e->dict->extensibleStart); i < fields.size(); i += 3) {
            // Only a row that has a zone but no specification goes on. A row that ends right after
            // its zone counts as one without a specification.
            if (fields[i].empty() || (i + 1 < fields.size() && !fields[i + 1].empty())) continue;
            for (const std::string& zone : ZonesOf(in, fields[i])) {
                if (specified.count(Lower(zone))) continue;
                // The finding points at the specification field after the zone, which may lie past
                // the last field given.
                report.Add(*e->object, e->dict, static_cast<int>(i + 1), kReference,
                           "the zone " + Quote(zone) +
                               " has no outdoor air: neither this field nor its Sizing:Zone "
                               "names a DesignSpecification:OutdoorAir");
                // One finding per row: of a zone list with three uncovered zones, only the first
                // is named.
                break;
            }
        }
    }
}

// Names need to be unique within one type only, so a Branch and a zone may share one. The first
// object with a key is kept and each later one is reported against it: three equal names give two
// findings, both with the line of the first.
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
        // A utility tariff's charges, qualifiers, ratchets, variables and
        // computations are named within their tariff.
        std::string scope;
        if (e.dict->fields.size() > 1 && Lower(e.dict->fields[1].name) == "tariff name" &&
            e.object->fields.size() > 1)
            scope = Lower(e.object->fields[1]);
        // A saturated fluid property names its fluid: one object per
        // property and phase.
        if (Lower(e.dict->type) == "fluidproperties:saturated")
            scope = Lower(e.Value("Fluid Property Type")) + "|" + Lower(e.Value("Fluid Phase"));
        // The key joins type, scope and name: a Branch called B1 becomes "branch||b1", with the
        // scope left empty. Two charges of the same name under different tariffs get different
        // keys and do not clash.
        auto [it, fresh] =
            seen.emplace(Lower(e.dict->type) + "|" + scope + "|" + Lower(name), e.object);
        if (!fresh)
            report.Add(*e.object, e.dict, 0, kUniqueName,
                       "the name is taken by the " + e.dict->type + " on line " +
                           std::to_string(it->second->line));
    }
}

// Tests its two rules itself, so the caller calls it under any mask.
void CheckObjectCounts(const Idd& idd, const Input& in, Rules rules, Report& report) {
    if (rules & kUniqueObject) {
        // Keyed by the dictionary entry instead of the written type, so objects whose types differ
        // only in letter case count together.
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
            // There is no object to report on, so an otherwise empty one carrying just the type is
            // made for the finding.
            IdfObject missing;
            missing.type = d->type;
            report.Add(missing, d.get(), -1, kRequiredObject,
                       "the input has no " + d->type + " object");
        }
    }
}

// --- node connections -------------------------------------------------

struct BranchComponent {
    // Both indexes count from the start of the Branch object, not of the component's group. They
    // are set even when the object ends before them, in which case the node text stays empty.
    // Users of this type go back two fields from `inletField` to the component's type.
    int inletField = -1, outletField = -1;
    std::string inlet, outlet;
};

// The components of a Branch in order, with their node fields.
std::vector<BranchComponent> ComponentsOf(const Entry& branch) {
    std::vector<BranchComponent> out;
    const IddObject& d = *branch.dict;
    // A dictionary entry without repeating groups, or without the two node fields tested below,
    // gives no components, and the checks built on them then report nothing.
    if (d.extensible <= 0 || d.extensibleStart < 0) return out;
    // Turns the place of the first component's node field into its offset within a group, which
    // then holds for every group. If groups of 4 fields start at index 2 and the first inlet is at
    // 4, the offset is 2, and the second group, starting at 6, has its inlet at 8.
    const int inletAt = d.FieldIndex("Component 1 Inlet Node Name") - d.extensibleStart;
    const int outletAt = d.FieldIndex("Component 1 Outlet Node Name") - d.extensibleStart;
    if (inletAt < 0 || outletAt < 0) return out;
    const auto& fields = branch.object->fields;
    for (size_t g = static_cast<size_t>(d.extensibleStart); g < fields.size();
         g += static_cast<size_t>(d.extensible)) {
        bool any = false;
        for (size_t k = g; k < std::min(fields.size(), g + d.extensible); ++k)
            any = any || !fields[k].empty();
        // A group of blanks only is dropped, and the components around it become neighbours in the
        // result. The indexes kept in each component still point to its real fields.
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

// Field `i` of the object, "" past its last.
const std::string& FieldAt(const std::vector<std::string>& fields, size_t i) {
    return i < fields.size() ? fields[i] : kEmpty;
}

// Looks at the node texts only; the field index in each pair plays no part.
bool Holds(const std::vector<std::pair<int, std::string>>& nodes, const std::string& node) {
    return std::any_of(nodes.begin(), nodes.end(),
                       [&](const auto& n) { return Lower(n.second) == Lower(node); });
}

// The nodes of `value` (a node or a NodeList), lower case, into `set`.
void AddNodes(const Input& in, std::string_view value, std::unordered_set<std::string>& set) {
    for (const std::string& n : in.NodesOf(value)) set.insert(Lower(n));
}

// Makes three passes over the branches: no node may be the inlet, or the outlet, of two
// components; each component's own nodes must agree with those on its branch; and each component
// must begin where the one before it ends.
void CheckBranches(const Input& in, Report& report) {
    // A node is the inlet of one branch component and the outlet of one:
    // across all branches of all loops.
    struct Seen {
        const Entry* branch;
        size_t typeField;  // of the component that has the node
    };
    // Two maps, because the node between two components is rightly the outlet of one and the inlet
    // of the next. Only a second use in the same role is a finding.
    std::unordered_map<std::string, Seen> inlets, outlets;
    auto once = [&](std::unordered_map<std::string, Seen>& seen, const Entry* b,
                    const BranchComponent& c, const std::string& node, int field,
                    const char* role) {
        if (node.empty()) return;
        // Relies on the order of fields in a group: type, name, inlet node. Two before the inlet
        // is the type, one before it the name.
        const size_t typeField = static_cast<size_t>(c.inletField) - 2;
        // The first user of a node stays in the map, so a third use is also reported against the
        // first one and not against the second.
        auto [it, fresh] = seen.emplace(Lower(node), Seen{b, typeField});
        if (fresh) return;
        const auto& first = it->second.branch->object->fields;
        report.Add(*b->object, b->dict, field, kNodes,
                   Quote(node) + " is the " + role + " of " + FieldAt(first, it->second.typeField) +
                       " " + Quote(FieldAt(first, it->second.typeField + 1)) + " on Branch " +
                       Quote(it->second.branch->object->Name()) + " already");
    };
    for (const Entry* b : in.OfType("Branch"))
        for (const BranchComponent& c : ComponentsOf(*b)) {
            once(inlets, b, c, c.inlet, c.inletField, "inlet");
            once(outlets, b, c, c.outlet, c.outletField, "outlet");
        }
    // A branch lists each component with the component's own nodes.
    for (const Entry* b : in.OfType("Branch")) {
        const auto& fields = b->object->fields;
        const std::vector<BranchComponent> comps = ComponentsOf(*b);
        for (const BranchComponent& c : comps) {
            const size_t typeField = static_cast<size_t>(c.inletField) - 2;
            const Entry* component =
                in.Named(FieldAt(fields, typeField), FieldAt(fields, typeField + 1));
            if (!component) continue;  // the reference rule's
            for (const auto& [field, node, role] :
                 {std::tuple{c.inletField, c.inlet, "inlet node"},
                  std::tuple{c.outletField, c.outlet, "outlet node"}}) {
                const auto own = RoleNodes(*component, role);
                // Nothing is compared when the branch leaves the node blank or when the component
                // yields no nodes for this role.
                if (node.empty() || own.empty() || Holds(own, node)) continue;
                report.Add(*b->object, b->dict, field, kNodes,
                           component->dict->type + " " + Quote(component->object->Name()) +
                               " has no " + role + " " + Quote(node));
            }
        }
    }
    for (const Entry* b : in.OfType("Branch")) {
        const std::vector<BranchComponent> comps = ComponentsOf(*b);
        // Compares each component with the one before it, so a branch of three gives two
        // comparisons and a branch of one gives none. The message counts from one: `k` = 1 speaks
        // of component 2 beginning where component 1 ends.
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
    // Keeps each name's field index, as blanks are skipped and the position in the result says
    // nothing about the field. The fields L, B1, blank, B2 give (1, B1) and (3, B2).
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
            // CheckReferences looks up branch names when the reference rule is on, so this test
            // steps in only without it and the same gap is not reported twice.
            if (!(rules & kReference) && !in.Named("Branch", branch))
                report.Add(*list->object, list->dict, field, kNodes,
                           "there is no Branch " + Quote(branch));
            // A branch may be on one list, once: a repeat is reported whether it stands on another
            // list or again on this one.
            auto [it, fresh] = listOf.emplace(Lower(branch), list->object->Name());
            if (!fresh)
                report.Add(*list->object, list->dict, field, kNodes,
                           "the branch " + Quote(branch) + " is on BranchList " +
                               Quote(it->second) + " already");
        }
    }
}

// Holds the dictionary's names for the fields that describe one side of one loop type, so that
// CheckLoopSide and LoopOf can treat all sides alike. The names are looked up as written here and
// have to match the dictionary.
struct LoopSide {
    const char* loopType;
    const char* side;
    const char* inlet;
    const char* outlet;
    const char* branchList;
    const char* connectorList;
};

// A plant or condenser loop has a row for each of its two sides. The air loop has only its supply
// side here; what lies beyond it is checked through the supply and return paths in
// CheckZoneConnections.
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

// Compares a side's branch list with the loop's end nodes, then with the connectors in both
// directions: the inner branches must be on the splitter and the mixer, and the branches that
// connectors name must be on the list.
void CheckLoopSide(const Input& in, const Entry& loop, const LoopSide& s, Report& report) {
    const Entry* list = in.Named("BranchList", loop.Value(s.branchList));
    if (!list) return;  // the reference rule names it
    const auto branches = BranchesOf(*list);
    std::unordered_set<std::string> onSide;
    for (const auto& b : branches) onSide.insert(Lower(b.second));
    const std::string where = std::string(" of the ") + s.side + " side";

    if (!branches.empty()) {
        const std::string& inlet = loop.Value(s.inlet);
        // A branch that is not in the input has no nodes to compare and is passed over here. With
        // only one branch on the list, it is both the first and the last and is tested at both
        // ends.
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
            // The loop's outlet may be a NodeList, and reaching any one of its nodes is enough.
            // Starting as true when there is nothing to compare keeps a blank field from being
            // reported as a mismatch.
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
    // On a side with a splitter and a mixer, every branch but the first and
    // the last leaves the splitter and enters the mixer.
    const Entry* splitter = nullptr;
    const Entry* mixer = nullptr;
    // After the list's own name the fields come in pairs of type and name, at 1 and 2, 3 and 4,
    // and so on; the bound leaves out a type without a name. A connector that is named but not in
    // the input stays null, which turns off the membership test below.
    for (size_t i = 1; i + 1 < pairs.size(); i += 2) {
        if (Lower(pairs[i]) == "connector:splitter") splitter = in.Named(pairs[i], pairs[i + 1]);
        if (Lower(pairs[i]) == "connector:mixer") mixer = in.Named(pairs[i], pairs[i + 1]);
    }
    if (splitter && mixer) {
        for (const auto& [connector, role] :
             {std::pair{splitter, "an outlet"}, std::pair{mixer, "an inlet"}}) {
            std::unordered_set<std::string> members;
            const auto& fields = connector->object->fields;
            // Field 0 is the connector's name and field 1 its single branch, the splitter's inlet
            // or the mixer's outlet, so the parallel branches start at 2.
            for (size_t k = 2; k < fields.size(); ++k) members.insert(Lower(fields[k]));
            // Leaves out the first and last branch: of A, B, C and D, only B and C are tested.
            // With two branches or fewer there is nothing to test.
            for (size_t b = 1; b + 1 < branches.size(); ++b)
                if (!members.count(Lower(branches[b].second)))
                    report.Add(*connector->object, connector->dict, -1, kNodes,
                               "the branch " + Quote(branches[b].second) + where + " is not " +
                                   role + " branch of it");
        }
    }
    // Fields past what the dictionary lists are reported by the field count check.
    for (size_t i = 1; i + 1 < pairs.size() && connectors->dict->Field(i + 1); i += 2) {
        const Entry* c = in.Named(pairs[i], pairs[i + 1]);
        if (!c) {
            report.Add(*connectors->object, connectors->dict, static_cast<int>(i + 1), kNodes,
                       "there is no " + pairs[i] + " " + Quote(pairs[i + 1]));
            continue;
        }
        const auto& fields = c->object->fields;
        // Starts at 1, so that the connector's single branch is tested as well as its parallel
        // ones.
        for (size_t k = 1; k < fields.size() && c->dict->Field(k); ++k) {
            if (fields[k].empty() || onSide.count(Lower(fields[k]))) continue;
            report.Add(*c->object, c->dict, static_cast<int>(k), kNodes,
                       "the branch " + Quote(fields[k]) + " is not on BranchList " +
                           Quote(list->object->Name()) + where + " of " + loop.dict->type + " " +
                           Quote(loop.object->Name()));
        }
    }
}

// The setpoint node fields of a setpoint manager.
std::vector<int> SetpointFields(const Entry& e) {
    // Finds the fields by a phrase in their names, so managers with differently worded setpoint
    // fields need no table of their own. Only fields the dictionary lists itself are looked at.
    std::vector<int> out;
    for (size_t i = 0; i < e.object->fields.size() && i < e.dict->fields.size(); ++i)
        if (!e.object->fields[i].empty() &&
            solwick::NormaliseFieldName(e.dict->fields[i].name)
                    .find("setpoint node or nodelist name") != std::string::npos)
            out.push_back(static_cast<int>(i));
    return out;
}

// The nodes that some setpoint manager sets, lower case.
std::unordered_set<std::string> ManagedNodes(const Input& in) {
    std::unordered_set<std::string> managed;
    for (const Entry& e : in.Entries())
        if (IsSetpointManager(*e.dict))
            for (int i : SetpointFields(e))
                AddNodes(in, e.object->fields[static_cast<size_t>(i)], managed);
    return managed;
}

// The nodes of the system, lower case: those a component, path or loop
// names (managers, controllers and node lists do not count).
std::unordered_set<std::string> SystemNodes(const Input& in) {
    std::unordered_set<std::string> system;
    for (const Entry& e : in.Entries()) {
        const std::string type = Lower(e.dict->type);
        // Managers, controllers and lists are left out because they would vouch for the very names
        // CheckSetpoints tests: a mistyped setpoint node would count as part of the system by
        // being mentioned. The last test is for a prefix, so it covers the types that continue
        // after "OutdoorAir:Node" too.
        if (IsSensing(*e.dict) || type == "nodelist" || type.rfind("outdoorair:node", 0) == 0)
            continue;
        for (size_t i = 0; i < e.object->fields.size(); ++i) {
            const IddField* f = e.dict->Field(i);
            if (!f) break;
            if (!e.object->fields[i].empty() && NamesNode(*f))
                AddNodes(in, e.object->fields[i], system);
        }
    }
    return system;
}

// Gathered once in CheckNodes and shared by the checks that follow. Lookups in these sets use
// lower-case keys.
struct NodeSets {
    std::unordered_set<std::string> managed, system, outdoor;
};

void CheckSetpoints(const Input& in, const NodeSets& nodes, Report& report) {
    const std::pair<const char*, const char*> loops[] = {
        {"PlantLoop", "Loop Temperature Setpoint Node Name"},
        {"CondenserLoop", "Condenser Loop Temperature Setpoint Node Name"}};
    for (const auto& [type, field] : loops) {
        for (const Entry* loop : in.OfType(type)) {
            const std::string& node = loop->Value(field);
            // The setpoint may come through a NodeList, as ManagedNodes has already expanded the
            // lists.
            if (node.empty() || nodes.managed.count(Lower(node))) continue;
            report.Add(*loop->object, loop->dict, loop->Index(field), kNodes,
                       "no setpoint manager sets the node " + Quote(node));
        }
    }
    // A manager sets nodes of the system; what managers and controllers
    // sense is a node of the system or outdoor air.
    for (const Entry& e : in.Entries()) {
        // The outdoor air controller is left out here; CheckControllers tests its actuator node.
        if (!IsSensing(*e.dict) || Lower(e.dict->type) == "controller:outdoorair") continue;
        // A controller gets an empty list, so each of its nodes counts as sensed and none as set.
        const std::vector<int> setpoints =
            IsSetpointManager(*e.dict) ? SetpointFields(e) : std::vector<int>{};
        for (size_t i = 0; i < e.object->fields.size(); ++i) {
            const IddField* f = e.dict->Field(i);
            if (!f) break;
            if (e.object->fields[i].empty() || !NamesNode(*f) ||
                solwick::NormaliseFieldName(f->name) == "actuator node name")
                continue;
            // Decides how strict the test is. A sensed node may be in the system or outdoors,
            // while a setpoint node has to be in the system: an outdoor air node that no component
            // names passes as a sensor but is reported as a setpoint node.
            const bool sets = std::find(setpoints.begin(), setpoints.end(), static_cast<int>(i)) !=
                              setpoints.end();
            for (const std::string& n : in.NodesOf(e.object->fields[i])) {
                const std::string key = Lower(n);
                if (nodes.system.count(key) || (!sets && nodes.outdoor.count(key))) continue;
                report.Add(*e.object, e.dict, static_cast<int>(i), kNodes,
                           (sets ? "the setpoint node " : "the sensed node ") + Quote(n) +
                               " is no node of the system" +
                               (sets ? "" : " and no outdoor air node"));
            }
        }
    }
}

// A water coil's controller moves the water flow at the coil's water inlet
// to meet the setpoint at its sensor node.
void CheckControllers(const Input& in, const NodeSets& nodes, Report& report) {
    // Collected before the controllers are read, so a coil may come after its controller in the
    // input.
    std::unordered_set<std::string> waterInlets;
    for (const char* coil :
         {"Coil:Cooling:Water", "Coil:Cooling:Water:DetailedGeometry", "Coil:Heating:Water"})
        for (const Entry* e : in.OfType(coil))
            if (!e->Value("Water Inlet Node Name").empty())
                waterInlets.insert(Lower(e->Value("Water Inlet Node Name")));
    for (const Entry* c : in.OfType("Controller:WaterCoil")) {
        // The engine stops on either node blank, which the dictionary allows.
        for (const char* field : {"Sensor Node Name", "Actuator Node Name"})
            if (c->Value(field).empty())
                report.Add(*c->object, c->dict, c->Index(field), kRequired,
                           "the field is blank, which the engine stops on");
        const std::string& actuator = c->Value("Actuator Node Name");
        // A blank node has been reported just above, so it is not reported again as a wrong one;
        // the sensor test below does the same.
        if (!actuator.empty() && !waterInlets.count(Lower(actuator)))
            report.Add(*c->object, c->dict, c->Index("Actuator Node Name"), kNodes,
                       "the actuator node " + Quote(actuator) +
                           " is not the water inlet node of a water coil");
        const std::string& sensor = c->Value("Sensor Node Name");
        // The controller needs a setpoint at this node, so it is looked up among the managed nodes
        // and not merely among those of the system.
        if (!sensor.empty() && !nodes.managed.count(Lower(sensor)))
            report.Add(*c->object, c->dict, c->Index("Sensor Node Name"), kNodes,
                       "no setpoint manager sets the sensor node " + Quote(sensor));
    }
    // The outdoor-air controller moves the outdoor air its system takes in.
    for (const Entry* c : in.OfType("Controller:OutdoorAir")) {
        const std::string& actuator = c->Value("Actuator Node Name");
        if (!actuator.empty() && !nodes.outdoor.count(Lower(actuator)))
            report.Add(*c->object, c->dict, c->Index("Actuator Node Name"), kNodes,
                       "the actuator node " + Quote(actuator) + " is no outdoor air node");
    }
}

// An outdoor-air system's component takes its air from outdoors or from
// another component of the system; a zone unit's outdoor-air mixer from
// outdoors or from any component.
void CheckOutdoorAirEntries(const std::vector<solwick::UnfedInlet>& unfed, Report& report) {
    using Where = solwick::UnfedInlet::Where;
    // The list of unfed inlets serves two checks: this one takes the entries of outdoor air
    // systems and unit mixers and leaves the components to CheckFedInlets. `u.system` is read only
    // in the first case, where the message names the equipment list.
    for (const solwick::UnfedInlet& u : unfed) {
        const Entry& e = *u.entry;
        if (u.where == Where::OutdoorAirSystem)
            report.Add(*e.object, e.dict, u.field, kNodes,
                       "the air enters at " + Quote(u.node) +
                           ", which is no outdoor air node and leaves no component "
                           "of AirLoopHVAC:OutdoorAirSystem:EquipmentList " +
                           Quote(u.system->object->Name()));
        else if (u.where == Where::UnitMixer)
            report.Add(*e.object, e.dict, u.field, kNodes,
                       "the outdoor air enters at " + Quote(u.node) +
                           ", which is no outdoor air node and leaves no component: declare it "
                           "one (the system data list's OutsideAirInletNodeLists)");
    }
}

// The components an air path names, in order.
std::vector<const Entry*> PathComponents(const Input& in, const char* pathType) {
    // The components stand in pairs of type and name from field 2 on. Those of all paths of the
    // type go into one list; a pair that names nothing in the input is dropped.
    std::vector<const Entry*> out;
    for (const Entry* path : in.OfType(pathType)) {
        const auto& fields = path->object->fields;
        for (size_t i = 2; i + 1 < fields.size(); i += 2)
            if (const Entry* c = in.Named(fields[i], fields[i + 1])) out.push_back(c);
    }
    return out;
}

// The numbered node fields of a path component: "Outlet 1 Node Name", ...
std::vector<std::pair<int, std::string>> NumberedNodes(const Entry& e, const std::string& side) {
    std::vector<std::pair<int, std::string>> nodes;
    for (const auto& [i, n] : RoleNodes(e, "node name")) {
        const std::string name =
            solwick::NormaliseFieldName(e.dict->FieldName(static_cast<size_t>(i)));
        // For the side "outlet", the name "outlet 1 node name" has its digit at index 7 and is
        // taken; "outlet node name" has an "n" there and is not. The length test comes first so
        // that the index is valid, and the cast is needed because isdigit is undefined for
        // negative characters.
        if (name.size() > side.size() + 1 && name.rfind(side + " ", 0) == 0 &&
            std::isdigit(static_cast<unsigned char>(name[side.size() + 1])))
            nodes.emplace_back(i, n);
    }
    return nodes;
}

// What the supply and return paths join: the zone splitters' and supply
// plenums' outlets enter air terminals or zones, each air distribution
// unit leaves into a zone, the return plenums' and zone mixers' inlets are
// the zones' return air nodes.
void CheckZoneConnections(const Input& in, Report& report) {
    // These sets have to be complete before the first comparison, since a path component can feed
    // another that comes later: `zoneInlets` and `entered` are where supply air may go,
    // `zoneReturns` is where return air may come from.
    std::unordered_set<std::string> zoneInlets, zoneReturns, entered;
    for (const Entry* z : in.OfType("ZoneHVAC:EquipmentConnections")) {
        AddNodes(in, z->Value("Zone Air Inlet Node or NodeList Name"), zoneInlets);
        AddNodes(in, z->Value("Zone Return Air Node Name"), zoneReturns);
    }
    for (const Entry& e : in.Entries())
        if (Lower(e.dict->type).rfind("airterminal:", 0) == 0)
            for (const auto& [i, n] : RoleNodes(e, "inlet node")) entered.insert(Lower(n));
    const std::vector<const Entry*> supply = PathComponents(in, "AirLoopHVAC:SupplyPath");
    const std::vector<const Entry*> returns = PathComponents(in, "AirLoopHVAC:ReturnPath");
    // The outlet of one supply component may be the inlet of the next, as where a splitter feeds a
    // plenum, so these inlets count as entered. The line below does the same for return air, where
    // a plenum may lead into a mixer.
    for (const Entry* c : supply) entered.insert(Lower(c->Value("Inlet Node Name")));
    for (const Entry* c : returns) zoneReturns.insert(Lower(c->Value("Outlet Node Name")));
    for (const Entry* c : supply)
        for (const auto& [i, n] : NumberedNodes(*c, "outlet"))
            if (!entered.count(Lower(n)) && !zoneInlets.count(Lower(n)))
                report.Add(*c->object, c->dict, i, kNodes,
                           "the outlet node " + Quote(n) + " enters no air terminal and no zone");
    for (const Entry* u : in.OfType("ZoneHVAC:AirDistributionUnit")) {
        const char* field = "Air Distribution Unit Outlet Node Name";
        const std::string& n = u->Value(field);
        // Compared with the zone inlets alone: unlike a splitter's outlet, a distribution unit's
        // outlet may not lead into another air terminal.
        if (!n.empty() && !zoneInlets.count(Lower(n)))
            report.Add(*u->object, u->dict, u->Index(field), kNodes,
                       "the outlet node " + Quote(n) +
                           " is no zone's air inlet node: the zone group form's Update NodeList "
                           "puts the outlets linked into the zone node there");
    }
    for (const Entry* c : returns)
        for (const auto& [i, n] : NumberedNodes(*c, "inlet"))
            if (!zoneReturns.count(Lower(n)))
                report.Add(*c->object, c->dict, i, kNodes,
                           "the inlet node " + Quote(n) + " is no zone's return air node");
}

// The loop a component is on: the plant or condenser loop whose branch list
// names the branch that holds it; null when there is none.
const Entry* LoopOf(const Input& in, const Entry& component) {
    // Searches from the component to a branch holding it, from there to a branch list naming the
    // branch, and then to a loop naming the list. The first complete chain wins; a branch that is
    // on no list, or a list on no loop, does not end the search.
    const std::string type = Lower(component.dict->type);
    const std::string name = Lower(component.object->Name());
    for (const Entry* b : in.OfType("Branch"))
        for (const BranchComponent& c : ComponentsOf(*b)) {
            const size_t typeField = static_cast<size_t>(c.inletField) - 2;
            const auto& fields = b->object->fields;
            if (Lower(FieldAt(fields, typeField)) != type ||
                Lower(FieldAt(fields, typeField + 1)) != name)
                continue;
            const std::string branch = Lower(b->object->Name());
            for (const Entry* list : in.OfType("BranchList")) {
                const auto branches = BranchesOf(*list);
                if (std::none_of(branches.begin(), branches.end(),
                                 [&](const auto& e) { return Lower(e.second) == branch; }))
                    continue;
                // Goes through the same table as CheckLoopSide but skips the air loop's row, as
                // the callers want the loop that carries the liquid.
                for (const LoopSide& s : kLoopSides)
                    for (const Entry* loop : in.OfType(s.loopType))
                        if (Lower(s.loopType) != "airloophvac" &&
                            Lower(loop->Value(s.branchList)) == Lower(list->object->Name()))
                            return loop;
            }
        }
    return nullptr;
}

// The source side of a parameter-estimation coil on a loop: the heat
// transfer coefficient where the loop carries water, both resistances
// where it carries another fluid. A coil with neither set is the coil's
// own finding.
void CheckEstimationSources(const Input& in, Report& report) {
    for (const Entry& coil : in.Entries()) {
        if (!solwick::IsEstimationCoil(coil.dict->type)) continue;
        const IdfObject& o = *coil.object;
        const std::vector<std::string_view> water = solwick::SourceSideFields(true);
        const std::vector<std::string_view> other = solwick::SourceSideFields(false);
        // CheckEstimationCoil has already reported a coil with neither set complete, so it is not
        // reported a second time.
        if (!AllAboveZero(o, *coil.dict, water) && !AllAboveZero(o, *coil.dict, other)) continue;
        const Entry* loop = LoopOf(in, coil);
        // Without a loop the fluid is unknown, and either set may be the right one.
        if (!loop) continue;
        const std::string fluid = Trim(loop->Value("Fluid Type"));
        // A blank fluid type counts as water. A coil with both resistances but no coefficient
        // therefore passes on a loop of another fluid and is reported on a water loop.
        const bool isWater = fluid.empty() || Lower(fluid) == "water";
        for (std::string_view field : isWater ? water : other)
            if (!AboveZero(ValueOf(o, *coil.dict, field)))
                report.Add(o, coil.dict, coil.dict->FieldIndex(field), kRequired,
                           "no value above zero, which the " +
                               (isWater ? std::string("Water") : fluid) + " of " +
                               loop->dict->type + " " + Quote(loop->object->Name()) + " needs");
    }
}

// --- what feeds a component's inlet, what holds a component ------------

// A component's inlet takes what an outlet, a loop, a zone or outdoors
// gives: the engine stops on one that nothing feeds. The components of
// outdoor-air systems are judged with their system.
void CheckFedInlets(const std::vector<solwick::UnfedInlet>& unfed, Report& report) {
    // Takes only the entries that CheckOutdoorAirEntries leaves, so an unfed inlet is reported
    // once. The advice about the exhaust node field is added only for the air inlet of a zone
    // unit.
    for (const solwick::UnfedInlet& u : unfed)
        if (u.where == solwick::UnfedInlet::Where::Component)
            report.Add(*u.entry->object, u.entry->dict, u.field, kNodes,
                       "nothing feeds the inlet node " + Quote(u.node) +
                           ": it leaves no component and is no node of a loop, branch "
                           "or zone, nor an outdoor air node" +
                           (solwick::IsZoneUnitAirInlet(*u.entry, u.field)
                                ? std::string("; a zone unit takes this air from its zone "
                                              "through the zone group's Zone Air Exhaust "
                                              "Node(s) field")
                                : std::string()));
}

// An outlet declared an outdoor air node: the engine gives that node the
// outdoor air's conditions, and what the component did to the air is lost.
void CheckOutdoorAirOutlets(const Input& in, Report& report) {
    for (const solwick::NodeAt& o : solwick::OutdoorAirOutlets(in))
        report.Add(*o.entry->object, o.entry->dict, o.field, kNodes,
                   "the outlet node " + Quote(o.node) +
                       " is an outdoor air node: the engine gives it the outdoor air's "
                       "conditions, whatever leaves the component");
}

// A component, something with an inlet and an outlet, lies on a branch or
// in what holds it (a unit, an air terminal unit, an air path, an equipment
// list): one on none the engine leaves out ("not on any Branch or Parent
// Object"). Where its nodes place it, the finding says where it goes.
void CheckHeldComponents(const Input& in, Report& report) {
    // The whole component is at fault and not one of its fields, hence -1. The remedy is asked for
    // in English to fit the rest of the message.
    for (const solwick::UnheldComponent& u : solwick::UnheldComponents(in))
        report.Add(*u.entry->object, u.entry->dict, -1, kNodes,
                   "the component is on no Branch, and no unit, air terminal unit, air path or "
                   "equipment list holds it: " +
                       solwick::HoldingRemedy(u, solwick::EnglishMsg()));
}

// What the objects of the system data list must give the drawn system
// (system_needs.h).
void CheckSystemObjects(const Input& in, Report& report) {
    using Kind = solwick::SystemNeed::Kind;
    // What each argument means depends on the kind of need, so the cases below must keep to the
    // order in which FindSystemNeeds fills them.
    for (const solwick::SystemNeed& n : solwick::FindSystemNeeds(in)) {
        // Gives "" past the last argument, so a short list leaves a gap in the message and does
        // not read out of range.
        auto arg = [&n](size_t i) { return i < n.args.size() ? n.args[i] : std::string(); };
        std::string message;
        // Has no default: a kind without a case would still be reported, but with an empty
        // message.
        switch (n.kind) {
            case Kind::NoSupplyPath:
                message =
                    "no AirLoopHVAC:SupplyPath begins at the demand inlet node " + Quote(arg(0));
                break;
            case Kind::NoReturnPath:
                message =
                    "no AirLoopHVAC:ReturnPath or zone return air node ends at " + Quote(arg(0));
                break;
            case Kind::NamesNothingDrawn:
                message = "the object names nothing drawn: delete it (the system data list's " +
                          arg(0) + ") or point it at what is drawn";
                break;
            case Kind::BranchOnNoList:
                message =
                    "the branch is on no BranchList: add it to the branch list of its loop's side "
                    "(the system data list's BranchLists)";
                break;
            case Kind::ListOnNoLoop:
                message =
                    "no loop names the branch list, so the components on its branches are on no "
                    "loop: make the loop (the system data list's Loops)";
                break;
            case Kind::NoConnectorList:
                // Uses arguments 1 and 2, the branch list and its number of branches, and passes
                // over argument 0.
                message = "the branch list " + Quote(arg(1)) + " holds " + arg(2) +
                          " branches, but no connector list names the side's splitter and mixer "
                          "(the system data list's ConnectorLists)";
                break;
            case Kind::CoilWithoutController:
                message = "no Controller:WaterCoil controls the coil on the air loop " +
                          Quote(arg(0)) + ": none has its water inlet " + Quote(arg(1)) +
                          " as actuator node (the system data list's Controllers > "
                          "Controller_Simples)";
                break;
            case Kind::ControllerNotListed:
                // Arguments 0 and 1 are the type and name of what is controlled, and argument 2 is
                // the air loop, which the sentence mentions first.
                message = "no controller list of the air loop " + Quote(arg(2)) +
                          " or of its outdoor air system lists this controller of " + arg(0) + " " +
                          Quote(arg(1)) + " (the system data list's ControllerLists)";
                break;
            case Kind::AirBranchNoFlow:
                message = "a branch of the air loop " + Quote(arg(0)) +
                          " without flow, which the engine stops on: type autosize or a flow";
                break;
            case Kind::AirLoopNoFlow:
                message =
                    "an air loop without flow, which the engine stops on: type autosize or "
                    "a flow";
                break;
            case Kind::NoSystemSizing:
                message =
                    "the air loop autosizes, and no Sizing:System names it (the system "
                    "data list's Sizings > SystemSizings)";
                break;
            case Kind::NoZoneSizing:
                message = "the equipment of the zone " + Quote(arg(0)) +
                          " autosizes, and no Sizing:Zone is made (the system data list's "
                          "Sizings > ZoneSizings)";
                break;
            case Kind::NoPlantSizing:
                message =
                    "the loop autosizes, and no Sizing:Plant names it (the system data "
                    "list's Sizings > PlantSizings)";
                break;
            case Kind::ThermostatNoEquipment:
                message = "the zone " + Quote(arg(0)) +
                          " has no ZoneHVAC:EquipmentConnections: draw its equipment, or delete "
                          "the zone control (the system data list's ZoneControls)";
                break;
            case Kind::ZoneSizingNoEquipment:
                message =
                    "zone sizing, and no ZoneHVAC:EquipmentConnections: draw the zones' "
                    "equipment, or delete the zone sizings";
                break;
        }
        // All needs are reported under the nodes rule, those about sizing and flow included, so
        // they appear only when that rule is on.
        report.Add(*n.entry->object, n.entry->dict, n.field, kNodes, std::move(message));
    }
}

// `rules` is handed on only to CheckBranchLists, which has to know whether the reference rule
// covers missing branches. The order of the calls shows only among findings of the same line,
// which the final sort leaves in the order they were added.
void CheckNodes(const Input& in, Rules rules, Report& report) {
    CheckBranches(in, report);
    CheckBranchLists(in, rules, report);
    for (const LoopSide& s : kLoopSides)
        for (const Entry* loop : in.OfType(s.loopType)) CheckLoopSide(in, *loop, s, report);
    // Each of these sets takes a walk over the input, so they are built once here, as is the list
    // of unfed inlets below, which two checks share.
    const NodeSets nodes{ManagedNodes(in), SystemNodes(in), OutdoorNodes(in)};
    const std::vector<solwick::UnfedInlet> unfed = solwick::UnfedInlets(in);
    CheckSetpoints(in, nodes, report);
    CheckControllers(in, nodes, report);
    CheckOutdoorAirEntries(unfed, report);
    CheckZoneConnections(in, report);
    CheckFedInlets(unfed, report);
    CheckOutdoorAirOutlets(in, report);
    CheckHeldComponents(in, report);
    CheckSystemObjects(in, report);
}

}  // namespace

// The object-list names some field of the dictionary fills: only those can
// be checked against the input.
static std::unordered_set<std::string> ReferencedLists(const Idd& idd) {
    std::unordered_set<std::string> lists;
    for (const auto& d : idd.Objects()) {
        // Class names and field references are the two sources CheckReferences collects from, and
        // the two places must stay in step: a list counted here but not filled there would make
        // each reference to it a finding.
        for (const std::string& l : d->referenceClassNames) lists.insert(Lower(l));
        for (const IddField& f : d->fields)
            for (const std::string& l : f.references) lists.insert(Lower(l));
    }
    return lists;
}

// The lists depend on the dictionary alone, so they are gathered once and serve every later call.
// They are built from the parameter and not from the member, so the order of the members does not
// matter.
Checker::Checker(const Idd& idd) : idd_(idd), referencedLists_(ReferencedLists(idd)) {}

// Checks one object with no knowledge of others, so asking for references, unique names or nodes
// has no effect here. The required rule does less as well: the fluid of an estimation coil's loop
// is judged only in CheckObjects.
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
    // The ventilation zones go with this rule because their findings are reported as references.
    if (rules & kReference) {
        CheckReferences(in, referencedLists_, report);
        CheckVentilationZones(in, report);
    }
    if (rules & kUniqueName) CheckUniqueNames(in, report);
    // Belongs to the required rule but needs the whole input to find a coil's loop, so it cannot
    // be part of CheckOne.
    if (rules & kRequired) CheckEstimationSources(in, report);
    CheckObjectCounts(idd_, in, rules, report);
    if (rules & kNodes) CheckNodes(in, rules, report);
    // The checks run one after another over the whole input, so their findings arrive grouped by
    // check. A stable sort brings them into line order and keeps those of one line in the order
    // they were found, which makes the output repeatable.
    std::stable_sort(out.begin(), out.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return out;
}

std::vector<Finding> Checker::CheckText(std::string_view idf, Rules rules) const {
    // The parsed objects are a temporary that lives until the call returns, long enough for the
    // index built over them.
    return CheckObjects(ParseIdf(idf), rules);
}

}  // namespace idfcheck
