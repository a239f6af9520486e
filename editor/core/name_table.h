#pragma once
// The document's name table: 2316 texts in six areas with fixed entry
// numbers, which forms read by number. Each area is filled from its first
// entry on; it ends at its first empty entry or at its last entry.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/nocase.h"

namespace plenarium {

enum class NameArea { Classes, Types, Zones, Surfaces, Materials, Constructions };

struct NameAreaBounds {
    int first;     // entry number of the area's first entry
    int capacity;  // number of entries
};

class NameTable {
public:
    static constexpr int kSize = 2316;
    static constexpr NameAreaBounds Bounds(NameArea area) {
        switch (area) {
            case NameArea::Classes:
                return {0, 256};
            case NameArea::Types:
                return {256, 256};
            case NameArea::Zones:
                return {512, 201};
            case NameArea::Surfaces:
                return {713, 1201};
            case NameArea::Materials:
                return {1914, 201};
            case NameArea::Constructions:
                return {2115, 201};
        }
        return {0, 0};
    }

    // Entry by number; empty outside 0 .. kSize - 1.
    const std::string& Entry(int index) const;

    // Entry k of an area. A write past the area's capacity is dropped (it
    // never reaches the next area) and answers false, so the filler can warn.
    const std::string& Get(NameArea area, int k) const;
    bool Set(NameArea area, int k, std::string value);
    // Empties every entry of the area.
    void ClearArea(NameArea area);
    // The area's names up to its first empty entry.
    std::vector<std::string> Names(NameArea area) const;

    // The relation table held in the class and type areas: the object type of
    // entry i for the first class entry equal to className (case ignored), or
    // empty; and every class name whose type equals idfType (case ignored),
    // each followed by ",", in entry order.
    std::string IdfTypeOfClass(std::string_view className) const;
    std::string ClassesOfIdfType(std::string_view idfType) const;

private:
    void BuildRelationIndex() const;

    std::array<std::string, kSize> entries_;
    // Case-ignoring indexes of the class and type areas, rebuilt on first use
    // after a write to them.
    mutable bool relationDirty_ = true;
    mutable NoCaseMap<int> classIndex_;
    mutable NoCaseMap<std::string> classesOfType_;
};

}  // namespace plenarium
