#pragma once
// Builds a descriptor's property list in the notations the family tables are
// written in: plain lists, numbered series ("Coefficient1" to "Coefficient5"),
// groups repeated per number ("Speed1..." for speeds 1 to 4, "LnValue1",
// "GValue1" pairs) and lists reused with other defaults. A '#' in a pattern
// stands for the number. The builder owns the names it makes, so it must live
// until the ClassCatalog::Add that reads its Specs() has returned.
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/class_info.h"

namespace plenarium {

class PropsBuilder {
public:
    PropsBuilder() = default;
    PropsBuilder(std::initializer_list<PropSpec> props) { Add(props); }
    // The specs point into names_: a copy would point into the original.
    PropsBuilder(const PropsBuilder&) = delete;
    PropsBuilder& operator=(const PropsBuilder&) = delete;

    PropsBuilder& Add(std::initializer_list<PropSpec> props);
    PropsBuilder& Add(const std::vector<PropSpec>& props);
    // The pattern for n = from .. to, each with the same default.
    PropsBuilder& Series(std::string_view pattern, int from, int to,
                         std::string_view defaultText = {});
    // For n = from .. to in turn, every pattern of the group with n for '#'.
    PropsBuilder& Repeat(int from, int to, std::initializer_list<PropSpec> group);
    // Gives an existing property another default; throws std::logic_error
    // when the list has no such property (exact name).
    PropsBuilder& Default(std::string_view prop, std::string_view defaultText);

    const std::vector<PropSpec>& Specs() const { return specs_; }
    size_t Count() const { return specs_.size(); }

private:
    std::string_view Keep(std::string text);

    std::deque<std::string> names_;  // stable addresses for the views in specs_
    std::vector<PropSpec> specs_;
};

}  // namespace plenarium
