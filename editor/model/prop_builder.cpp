#include "editor/model/prop_builder.h"

#include <stdexcept>

namespace plenarium {

namespace {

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

std::string_view PropsBuilder::Keep(std::string text) {
    return names_.emplace_back(std::move(text));
}

PropsBuilder& PropsBuilder::Add(std::initializer_list<PropSpec> props) {
    specs_.insert(specs_.end(), props.begin(), props.end());
    return *this;
}

PropsBuilder& PropsBuilder::Add(const std::vector<PropSpec>& props) {
    specs_.insert(specs_.end(), props.begin(), props.end());
    return *this;
}

PropsBuilder& PropsBuilder::Series(std::string_view pattern, int from, int to,
                                   std::string_view defaultText) {
    for (int n = from; n <= to; ++n) specs_.push_back({Keep(Numbered(pattern, n)), defaultText});
    return *this;
}

PropsBuilder& PropsBuilder::Repeat(int from, int to, std::initializer_list<PropSpec> group) {
    for (int n = from; n <= to; ++n)
        for (const PropSpec& p : group)
            specs_.push_back({Keep(Numbered(p.name, n)), p.defaultText});
    return *this;
}

PropsBuilder& PropsBuilder::Default(std::string_view prop, std::string_view defaultText) {
    for (PropSpec& p : specs_) {
        if (p.name == prop) {
            p.defaultText = defaultText;
            return *this;
        }
    }
    throw std::logic_error("Property " + std::string(prop) + " is not in the list");
}

}  // namespace plenarium
