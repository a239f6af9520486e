#pragma once
// Builds a descriptor's property list in the notations the family tables are
// written in: plain lists, numbered series ("Coefficient1" to "Coefficient5"),
// groups repeated per number ("Speed1..." for speeds 1 to 4, "LnValue1",
// "GValue1" pairs), field groups joined into one list, and lists reused with
// other defaults. A '#' in a pattern stands for the number.
//
// A builder is a value that owns its names and defaults: functions return
// field groups and others join them with "+". Specs() gives views into the
// builder, valid while it lives unchanged (until the ClassCatalog::Add that
// reads them has returned).
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/model/class_info.h"

namespace plenarium {

class PropsBuilder {
public:
    PropsBuilder() = default;
    PropsBuilder(std::initializer_list<PropSpec> props) { Add(props); }

    PropsBuilder& Add(std::initializer_list<PropSpec> props);
    PropsBuilder& Add(const std::vector<PropSpec>& props);
    PropsBuilder& Add(const PropsBuilder& more);
    PropsBuilder& operator+=(const PropsBuilder& more) { return Add(more); }
    friend PropsBuilder operator+(PropsBuilder a, const PropsBuilder& b) { return a += b; }

    // The pattern for n = from .. to, each with the same default.
    PropsBuilder& Series(std::string_view pattern, int from, int to,
                         std::string_view defaultText = {});
    // For n = from .. to in turn, every pattern of the group with n for '#'.
    PropsBuilder& Repeat(int from, int to, std::initializer_list<PropSpec> group);
    // Gives an existing property another default; throws std::logic_error
    // when the list has no such property (exact name).
    PropsBuilder& Default(std::string_view prop, std::string_view defaultText);

    // This list written for speed 1, repeated for speeds 1 .. count in turn
    // with "Speed1" in each name replaced by "Speed<n>"; defaults are kept.
    // Throws std::logic_error for a name without "Speed1".
    PropsBuilder ForEachSpeed(int count) const;
    // The same names with every default removed.
    PropsBuilder WithoutDefaults() const;

    // Views into this builder; valid while it lives unchanged.
    std::vector<PropSpec> Specs() const;
    size_t Count() const { return items_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> items_;  // name, default
};

}  // namespace plenarium
