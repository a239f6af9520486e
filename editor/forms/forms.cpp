#include "editor/forms/forms.h"

#include <memory>
#include <optional>
#include <vector>

#include "editor/core/name_integrity.h"
#include "editor/core/registry.h"
#include "editor/formkit/connector_editors.h"
#include "editor/model/nocase.h"

namespace plenarium::forms {

namespace {

// What each field of a component's form offers, by data class and
// property: a document list's names, drawn components' names, node names,
// other names (zones, the building's) or nothing a rename reaches, or no
// list at all, where any name may stand.
struct Offer {
    enum Kind { Any, List, Components, Nodes, Others } kind = Any;
    Group group = Group::Schedules;  // List
};

std::vector<Offer> OffersOf(const ListSource& s) {
    switch (s.kind) {
        case ListSource::None:
            return {{}};
        case ListSource::List:
            if (std::optional<Group> g = GroupOfName(s.group)) return {{Offer::List, *g}};
            return {{Offer::Components}};  // "Objects": the drawing
        case ListSource::Curves:
            return {{Offer::List, Group::Curves}};
        case ListSource::Nodes:
            return {{Offer::Nodes}};
        case ListSource::NodeOrNodeList:
            return {{Offer::Nodes}, {Offer::List, Group::NodeLists}};
        case ListSource::WaterTanks:
        case ListSource::WaterUseEquipment:
        case ListSource::Drawn:
            return {{Offer::Components}};
        default:
            return {{Offer::Others}};
    }
}

// A free field that holds a number (a checked one, one marked so, one with
// a unit that names no curve or schedule), one of its fixed keys, a type, a
// mode, a control variable or an end-use subcategory names nothing, one that holds a node name at
// most a node list, one that holds a typed curve or schedule name a curve or a schedule (a
// part-load correlation a curve), a fluid or material name nothing, one that holds a typed coil,
// tank, heat exchanger, heat source, tower model coefficient, performance object, (controlled)
// component, outdoor-air system or fan name a component: a component, schedule or curve of the same
// text is another thing. A name field with fixed items still takes any name typed.
Offer FreeFieldOffer(const FieldSpec& f) {
    const std::string prop = AsciiLowerCase(f.prop);
    if (SameTextAscii(f.check.type, "float") || SameTextAscii(f.check.type, "int") || f.number ||
        (!f.choices.empty() && !prop.ends_with("name")) || prop.ends_with("subcategory") ||
        prop.ends_with("type") || prop.ends_with("mode") ||  // an object, control or fit type
        prop.ends_with("controlvariable"))                   // a mode; a controlled quantity
        return {Offer::Others};
    if (prop.find("node") != std::string::npos) return {Offer::List, Group::NodeLists};
    // A fluid or a material is the engine's own.
    if (prop.ends_with("fluidname") || prop.ends_with("materialname")) return {Offer::Others};
    // A schedule field with fixed keys besides (a fan mode's).
    if (prop.ends_with("schedulename")) return {Offer::List, Group::Schedules};
    if (!f.choices.empty()) return {};
    // A curve's coefficient is a number (its fit type a type, above).
    if (prop.find("curve") != std::string::npos ||
        prop.find("partloadfractioncorrelation") != std::string::npos) {
        if (prop.starts_with("coefficient")) return {Offer::Others};
        return {Offer::List, Group::Curves};
    }
    if (prop.ends_with("schedule") || prop.ends_with("schedulename"))
        return {Offer::List, Group::Schedules};
    // A typed coil, tank, heat exchanger, heat source, tower model
    // coefficient, performance object or fan name names a component.
    if (prop.ends_with("coilname") || prop.ends_with("tankname") ||
        prop.ends_with("heatexchangername") || prop.ends_with("heatingsourcename") ||
        prop.ends_with("coefficientname") || prop.ends_with("fandefinedelsewhere") ||
        prop.ends_with("performanceobjectname") ||
        prop.find("componentname") != std::string::npos || prop == "oasystemname" ||
        (prop.starts_with("nameof") && prop.find("storagetank") != std::string::npos))
        return {Offer::Components};
    // A quantity: a free field with a unit that names no curve or schedule.
    if (!f.unit.empty()) return {Offer::Others};
    return {};
}

// A property whose engine field is a number, with the engine's bounds.
struct EngineBound {
    const char* cls;
    const char* prop;
    double lo;
    char loKind;  // '-' none, 'i' inclusive, 'x' exclusive
    double hi;
    char hiKind;
};

constexpr EngineBound kEngineBounds[] = {
#include "engine_bounds.inc"
};

// The kind of name a property's engine field holds (not a number): a
// document list's group name, "Components", "Nodes", or "" for a key or a
// name of nothing the editor renames.
struct EngineName {
    const char* cls;
    const char* prop;
    const char* kind;
};

constexpr EngineName kEngineNames[] = {
#include "engine_names.inc"
};

std::vector<Offer> OffersOfKind(std::string_view kind) {
    if (kind == "Components") return {{Offer::Components}};
    // A node field may hold a node list's name.
    if (kind == "Nodes") return {{Offer::Nodes}, {Offer::List, Group::NodeLists}};
    if (std::optional<Group> g = GroupOfName(kind)) return {{Offer::List, *g}};
    return {{Offer::Others}};
}

// The kinds of name the engine's fields hold, by data class and property.
NoCaseMap<std::vector<Offer>> EngineNameOffers() {
    NoCaseMap<std::string> dataClass;
    for (const RegisteredClass* c : Registry().Classes())
        if (c->IsModel() && !c->data.empty()) dataClass[std::string(c->name)] = c->data;
    NoCaseMap<std::vector<Offer>> offers;
    for (const EngineName& e : kEngineNames)
        if (auto it = dataClass.find(e.cls); it != dataClass.end()) {
            std::vector<Offer>& held = offers[it->second + "." + e.prop];
            for (const Offer& o : OffersOfKind(e.kind)) held.push_back(o);
        }
    return offers;
}

// Each registered form with the class it edits.
template <class Fn>
void ForEachModelForm(Fn fn) {
    for (const RegisteredClass* c : Registry().Classes()) {
        if (!c->IsModel() || c->form.empty()) continue;
        if (FormDescription* d = Forms().Find(c->form)) fn(*c, *d);
    }
}

// The engine's bound of each form field it reads as a number, by form field.
template <class Fn>
void ForEachEngineNumberField(Fn fn) {
    NoCaseMap<const EngineBound*> bounds;
    for (const EngineBound& b : kEngineBounds) bounds[std::string(b.cls) + "." + b.prop] = &b;
    ForEachModelForm([&](const RegisteredClass& c, FormDescription& d) {
        for (FieldSpec& f : d.fields)
            if (auto it = bounds.find(std::string(c.name) + "." + f.prop); it != bounds.end())
                fn(d, f, *it->second);
    });
}

// One side of a check kept to the engine's bound: `beyond` tells whether a
// value lies past `limit` on this side.
void KeepTo(bool& check, float& limit, bool& exclusive, double engine, char kind,
            bool (*beyond)(float, float)) {
    if (kind == '-') return;
    const auto bound = static_cast<float>(engine);
    if (!check || beyond(limit, bound)) {
        check = true;
        limit = bound;
        exclusive = kind == 'x';
    } else if (limit == bound && kind == 'x') {
        exclusive = true;
    }
}

// A number the form lets through but the engine refuses would stop the
// simulation: each field check keeps to the engine's range as well as its
// own, the narrower bound winning.
void KeepChecksToTheEngine() {
    ForEachEngineNumberField([](FormDescription&, FieldSpec& f, const EngineBound& b) {
        FieldCheck& c = f.check;
        if (c.kind != CheckKind::Field ||
            !(SameTextAscii(c.type, "float") || SameTextAscii(c.type, "int")))
            return;
        KeepTo(c.checkMin, c.min, c.minExclusive, b.lo, b.loKind,
               [](float v, float bound) { return v < bound; });
        KeepTo(c.checkMax, c.max, c.maxExclusive, b.hi, b.hiKind,
               [](float v, float bound) { return v > bound; });
    });
}

// The fields, by data class and property, whose engine field is a number.
NoCaseMap<bool> EngineNumberFields() {
    NoCaseMap<bool> fields;
    ForEachEngineNumberField([&fields](FormDescription& d, FieldSpec& f, const EngineBound&) {
        fields[d.dataClass + "." + f.prop] = true;
    });
    return fields;
}

// A field offering no list names what its engine field names: nothing for
// a number or a key, a node, a list's objects, a component (a unit's
// sub-component's own name); where the engine does not say, what its form
// field tells. A property no form shows names what its engine field names.
void InstallReferenceFilter() {
    auto offers = std::make_shared<NoCaseMap<std::vector<Offer>>>();
    const NoCaseMap<bool> numbers = EngineNumberFields();
    const NoCaseMap<std::vector<Offer>> engine = EngineNameOffers();
    // A drawn component's copy of one of its own fields (a mirror target)
    // follows that field, not another component's node.
    auto mirrored = std::make_shared<NoCaseMap<bool>>();
    for (const FormDescription* d : Forms().All()) {
        if (d->dataClass.empty()) continue;
        const bool drawn = !GroupOfClass(d->dataClass);
        for (const FieldSpec& f : d->fields) {
            if (drawn)
                for (const std::string& target : f.mirrors)
                    (*mirrored)[d->dataClass + "." + target] = true;
            const std::string key = d->dataClass + "." + f.prop;
            std::vector<Offer>& held = (*offers)[key];
            for (Offer o : OffersOf(f.list)) {
                if (o.kind != Offer::Any) {
                    held.push_back(o);
                } else if (numbers.count(key)) {
                    held.push_back({Offer::Others});
                } else if (auto it = engine.find(key); it != engine.end()) {
                    held.insert(held.end(), it->second.begin(), it->second.end());
                } else {
                    held.push_back(FreeFieldOffer(f));
                }
            }
        }
    }
    for (const auto& [key, kinds] : engine)
        if (!offers->count(key)) (*offers)[key] = kinds;
    // What the others' names tell.
    for (const RegisteredClass* c : Registry().Classes()) {
        const ClassInfo* info = c->IsModel() ? c->Descriptor() : nullptr;
        if (!info) continue;
        for (const PropInfo& p : info->props) {
            const std::string key = info->name + "." + p.name;
            if (offers->count(key)) continue;
            FieldSpec f;
            f.prop = p.name;
            (*offers)[key].push_back(FreeFieldOffer(f));
        }
    }
    SetDrawnReferenceFilter([offers, mirrored](std::string_view cls, std::string_view prop,
                                               std::optional<Group> g, bool node) {
        const std::string key = std::string(cls) + "." + std::string(prop);
        if (node && !g && mirrored->count(key)) return false;
        auto it = offers->find(key);
        if (it == offers->end()) return true;
        for (const Offer& o : it->second)
            if (o.kind == Offer::Any || (o.kind == Offer::List && g && o.group == *g) ||
                (o.kind == Offer::Components && !g && !node) ||
                // a node list's field names a node as well; a number,
                // key or zone of equal text is no node
                (node && !g &&
                 (o.kind == Offer::Nodes ||
                  (o.kind == Offer::List && o.group == Group::NodeLists))))
                return true;
        return false;
    });
}

}  // namespace

void RegisterAllForms() {
    static const bool done = [] {
        RegisterConnectorForms(Forms());
        RegisterSystemForms();
        RegisterPlantForms();
        RegisterAirsideForms();
        RegisterCompoundForms();
        KeepChecksToTheEngine();
        InstallReferenceFilter();
        return true;
    }();
    (void)done;
}

}  // namespace plenarium::forms
