/*
 * Grows an ordered list of owned name and default pairs, which the chained calls extend at the end
 * and Specs() hands out as PropSpec entries. Add, Series, Repeat and Default change the builder
 * itself, while ForEachSpeed and WithoutDefaults leave it alone and return a new one. Duplicate
 * names are not checked for, but a pattern without its mark, or a name that is not in the list,
 * throws std::logic_error.
 */
#include "editor/model/prop_builder.h"

#include <stdexcept>

namespace plenarium {

namespace {

// Only the first '#' is replaced: "Coefficient#" with 3 gives "Coefficient3".
std::string Numbered(std::string_view pattern, int n) {
    size_t at = pattern.find('#');
    if (at == std::string_view::npos)
        throw std::logic_error("Property pattern " + std::string(pattern) + " has no '#'");
    std::string out(pattern.substr(0, at));
    out += std::to_string(n);
    out += pattern.substr(at + 1);
    return out;
}

}  // namespace

PropsBuilder& PropsBuilder::Add(std::initializer_list<PropSpec> props) {
    for (const PropSpec& p : props) items_.emplace_back(p.name, p.defaultText);
    return *this;
}

PropsBuilder& PropsBuilder::Add(const std::vector<PropSpec>& props) {
    for (const PropSpec& p : props) items_.emplace_back(p.name, p.defaultText);
    return *this;
}

PropsBuilder& PropsBuilder::Add(const PropsBuilder& more) {
    if (&more == this) {
        // vector::insert must not be given a range from the vector it grows, so adding a builder
        // to itself goes through a copy.
        auto copy = items_;
        items_.insert(items_.end(), copy.begin(), copy.end());
    } else {
        items_.insert(items_.end(), more.items_.begin(), more.items_.end());
    }
    return *this;
}

PropsBuilder& PropsBuilder::Series(std::string_view pattern, int from, int to,
                                   std::string_view defaultText) {
    // Both ends count, so 1 to 5 adds five entries, and a from above to adds none.
    for (int n = from; n <= to; ++n) items_.emplace_back(Numbered(pattern, n), defaultText);
    return *this;
}

PropsBuilder& PropsBuilder::Repeat(int from, int to, std::initializer_list<PropSpec> group) {
    for (int n = from; n <= to; ++n)
        for (const PropSpec& p : group) items_.emplace_back(Numbered(p.name, n), p.defaultText);
    return *this;
}

PropsBuilder& PropsBuilder::Default(std::string_view prop, std::string_view defaultText) {
    // Stops at the first match, so a later duplicate keeps its default.
    for (auto& [name, def] : items_) {
        if (name == prop) {
            def = defaultText;
            return *this;
        }
    }
    throw std::logic_error("Property " + std::string(prop) + " is not in the list");
}

PropsBuilder PropsBuilder::ForEachSpeed(int count) const {
    constexpr std::string_view kMark = "Speed1";
    PropsBuilder out;
    // A count below 1 returns an empty list without checking any name.
    for (int n = 1; n <= count; ++n) {
        for (const auto& [name, def] : items_) {
            std::string named = name;
            size_t at = named.find(kMark);
            if (at == std::string::npos)
                throw std::logic_error("speed block property " + name + " has no Speed1");
            named.replace(at, kMark.size(), "Speed" + std::to_string(n));
            out.items_.emplace_back(std::move(named), def);
        }
    }
    return out;
}

PropsBuilder PropsBuilder::WithoutDefaults() const {
    PropsBuilder out = *this;
    for (auto& item : out.items_) item.second.clear();
    return out;
}

std::vector<PropSpec> PropsBuilder::Specs() const {
    std::vector<PropSpec> specs;
    specs.reserve(items_.size());
    for (const auto& [name, def] : items_) specs.push_back({name, def});
    return specs;
}

}  // namespace plenarium
