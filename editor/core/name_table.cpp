/*
 * Keeps all texts in one flat array, read by absolute number or by area and offset, and answers
 * which object type a class has and which classes a type has. Reads out of range return one shared
 * empty string; area writes out of range are refused. A write to the class or type area only marks
 * the relation maps stale, and the next relation lookup rebuilds both, so a const lookup can
 * change mutable members.
 */
#include "editor/core/name_table.h"

namespace plenarium {

namespace {
const std::string kEmpty;
}

const std::string& NameTable::Entry(int index) const {
    return index < 0 || index >= kSize ? kEmpty : entries_[static_cast<size_t>(index)];
}

const std::string& NameTable::Get(NameArea area, int k) const {
    NameAreaBounds b = Bounds(area);
    return k < 0 || k >= b.capacity ? kEmpty : entries_[static_cast<size_t>(b.first + k)];
}

bool NameTable::Set(NameArea area, int k, std::string value) {
    NameAreaBounds b = Bounds(area);
    if (k < 0 || k >= b.capacity) return false;
    entries_[static_cast<size_t>(b.first + k)] = std::move(value);
    if (area == NameArea::Classes || area == NameArea::Types) relationDirty_ = true;
    return true;
}

void NameTable::ClearArea(NameArea area) {
    NameAreaBounds b = Bounds(area);
    for (int k = 0; k < b.capacity; ++k) entries_[static_cast<size_t>(b.first + k)].clear();
    if (area == NameArea::Classes || area == NameArea::Types) relationDirty_ = true;
}

std::vector<std::string> NameTable::Names(NameArea area) const {
    std::vector<std::string> out;
    for (int k = 0; k < Bounds(area).capacity; ++k) {
        const std::string& s = Get(area, k);
        if (s.empty()) break;
        out.push_back(s);
    }
    return out;
}

void NameTable::BuildRelationIndex() const {
    if (!relationDirty_) return;
    classIndex_.clear();
    classesOfType_.clear();
    const int n = Bounds(NameArea::Classes).capacity;
    for (int i = 0; i < n; ++i) {
        const std::string& cls = Get(NameArea::Classes, i);
        // An empty class entry is passed over and does not end the scan, unlike in Names.
        if (cls.empty()) continue;
        classIndex_.emplace(cls, i);  // the first equal entry wins
        // Classes TA and TB of one type give the text "TA,TB,", so a reader can cut at each comma.
        classesOfType_[Get(NameArea::Types, i)] += cls + ",";
    }
    relationDirty_ = false;
}

std::string NameTable::IdfTypeOfClass(std::string_view className) const {
    BuildRelationIndex();
    auto it = classIndex_.find(className);
    return it == classIndex_.end() ? std::string() : Get(NameArea::Types, it->second);
}

std::string NameTable::ClassesOfIdfType(std::string_view idfType) const {
    // Classes with an empty type entry are gathered under the empty key, which must not be handed
    // out.
    if (idfType.empty()) return {};
    BuildRelationIndex();
    auto it = classesOfType_.find(idfType);
    return it == classesOfType_.end() ? std::string() : it->second;
}

}  // namespace plenarium
