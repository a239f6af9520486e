/*
 * Turns the class tables into checked descriptors and finds them by name. Each ClassSpec goes
 * through the ClassInfo constructor, which gives every property a slot, the number of its stored
 * text, and throws on a table that contradicts itself. ModelCatalog builds the program's catalog
 * once: the families register first, then DefaultBlank fills in the sizing words, which needs the
 * classes to be there.
 */
#include "editor/model/class_info.h"

#include <algorithm>

#include "editor/model/families.h"

namespace plenarium {

namespace {

[[noreturn]] void Bad(const std::string& cls, const std::string& what) {
    throw std::logic_error("Class descriptor " + cls + ": " + what);
}

constexpr SizingDefault kSizingDefaults[] = {
#include "sizing_defaults.inc"
};

}  // namespace

ClassInfo::ClassInfo(const ClassSpec& spec)
    : name(spec.name),
      base(spec.base),
      kind(spec.kind),
      list(spec.list),
      nameProp(spec.nameProp),
      namePrefix(spec.namePrefix),
      nameIsReference(spec.nameIsReference) {
    props.reserve(spec.props.size());
    for (const PropSpec& p : spec.props) {
        int i = static_cast<int>(props.size());
        if (!index_.emplace(std::string(p.name), i).second)
            Bad(name, "property " + std::string(p.name) + " given twice");
        // Each property starts with its own index as its slot; only a shared group changes that.
        props.push_back({std::string(p.name), std::string(p.defaultText), i});
    }

    // Shared values: every later name of a group stores in the first one's slot.
    std::vector<bool> grouped(props.size(), false);
    for (const auto& group : spec.shared) {
        if (group.size() < 2) Bad(name, "a shared value needs two or more names");
        int first = PropIndex(group[0]);
        if (first < 0) Bad(name, "shared property " + std::string(group[0]) + " unknown");
        for (std::string_view other : group) {
            int i = PropIndex(other);
            if (i < 0) Bad(name, "shared property " + std::string(other) + " unknown");
            // Catches a name in two groups as well as one repeated within a group.
            if (grouped[i]) Bad(name, "property " + std::string(other) + " shared twice");
            grouped[i] = true;
            props[i].slot = first;
        }
        // One stored text has one default: the non-empty one, all equal.
        std::string def;
        for (std::string_view other : group) {
            const std::string& d = props[PropIndex(other)].defaultText;
            if (d.empty()) continue;
            // Defaults of "" and "autosize" give both names "autosize"; "1" and "2" are refused.
            if (!def.empty() && d != def) Bad(name, "shared values with different defaults");
            def = d;
        }
        for (std::string_view other : group) props[PropIndex(other)].defaultText = def;
    }
    // Number the stored texts densely in property order.
    std::vector<int> dense(props.size(), -1);
    // For properties A, B, C with C and A shared in that order, the slots before this loop are 2,
    // 1, 2; they become 0, 1, 0 and slotCount is 2.
    for (PropInfo& p : props) {
        if (dense[p.slot] < 0) dense[p.slot] = slotCount++;
        p.slot = dense[p.slot];
    }

    if (!nameProp.empty()) {
        nameIndex = PropIndex(nameProp);
        if (nameIndex < 0) Bad(name, "name property " + nameProp + " unknown");
    }
    for (auto c : spec.columns) columns.emplace_back(c);
    if (spec.subNameProps.size() != spec.subIdfTypes.size())
        Bad(name, "sub-component names and types differ in number");
    for (auto s : spec.subNameProps) {
        if (PropIndex(s) < 0) Bad(name, "sub-component property " + std::string(s) + " unknown");
        subNameProps.emplace_back(s);
    }
    for (auto s : spec.subIdfTypes) subIdfTypes.emplace_back(s);
}

int ClassInfo::PropIndex(std::string_view prop) const {
    auto it = index_.find(prop);
    return it == index_.end() ? -1 : it->second;
}

const ClassInfo& ClassCatalog::Add(const ClassSpec& spec) {
    if (index_.find(spec.name) != index_.end())
        throw std::logic_error("Class descriptor " + std::string(spec.name) + " given twice");
    // Growing a deque at its end moves no element, so the pointers in index_ stay valid. A
    // descriptor that throws here leaves both containers as they were.
    const ClassInfo& info = infos_.emplace_back(spec);
    index_.emplace(info.name, &info);
    return info;
}

const ClassInfo* ClassCatalog::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
}

void ClassCatalog::DefaultBlank(std::string_view cls, std::string_view prop,
                                std::string_view text) {
    auto it = index_.find(cls);
    // The name as given is tried first, so a system class such as TPlantLoop is found as itself;
    // only an unknown T name is looked up again with a D in front.
    if (it == index_.end() && cls.size() > 1 && (cls[0] == 'T' || cls[0] == 't'))
        it = index_.find("D" + std::string(cls.substr(1)));
    if (it == index_.end()) Bad(std::string(cls), "no such class");
    // index_ gives const pointers, so the entry to change is looked up in infos_ by its address.
    ClassInfo& info =
        *std::find_if(infos_.begin(), infos_.end(),
                      [found = it->second](const ClassInfo& c) { return &c == found; });
    const int i = info.PropIndex(prop);
    if (i < 0) Bad(info.name, "property " + std::string(prop) + " unknown");
    const int slot = info.props[static_cast<size_t>(i)].slot;
    // A default from the table wins. Names sharing a slot have equal defaults, so testing one of
    // them is enough.
    if (!info.props[static_cast<size_t>(i)].defaultText.empty()) return;
    for (PropInfo& p : info.props)
        if (p.slot == slot) p.defaultText = text;
}

std::span<const SizingDefault> SizingDefaults() { return kSizingDefaults; }

const ClassCatalog& ModelCatalog() {
    static const ClassCatalog catalog = [] {
        ClassCatalog c;
        RegisterModelFamilies(c);
        for (const SizingDefault& d : kSizingDefaults) c.DefaultBlank(d.cls, d.prop, d.word);
        // The catalog leaves the lambda in place or by move, and the elements of infos_ keep their
        // addresses; in a copy, index_ would point into the other catalog.
        return c;
    }();
    return catalog;
}

const ClassInfo* FindClassInfo(std::string_view name) { return ModelCatalog().Find(name); }

}  // namespace plenarium
