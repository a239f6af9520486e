/*
 * Checks each node class description as it is registered, counts its ports by kind, settles the
 * port colours and files the result by name. A contradictory description throws std::logic_error
 * from the constructor, before it enters the index. NodeCatalog runs all family registrations on
 * first use, and later lookups read that same catalog. The free functions at the top test points
 * against a node's body and mirror them.
 */
#include "editor/model/node_class_info.h"

#include <stdexcept>
#include <string>

#include "editor/model/node_families.h"

namespace plenarium {

namespace {

[[noreturn]] void Bad(std::string_view cls, const std::string& what) {
    throw std::logic_error("Node class " + std::string(cls) + ": " + what);
}

}  // namespace

bool RegionBodyRect(const NodeBox& box, TPoint p) { return box.body.Contains(p); }

bool RegionWidenedRight(const NodeBox& box, TPoint p) {
    TRect r = box.body;
    r.Right += box.grid;
    return r.Contains(p);
}

// Mirrors X within the body unless lr is 1. The -1 is there because the right edge is outside:
// with Left 10 and Right 40, X 10 becomes 39 and 39 becomes 10.
TPoint DesignedPoint(const NodeBox& box, TPoint p) {
    if (box.lr == 1) return p;
    return {box.body.Left + box.body.Right - 1 - p.X, p.Y};
}

NodeClassInfo::NodeClassInfo(const NodeClassSpec& spec) : spec_(spec) {
    if (spec_.name.size() < 2 || spec_.name[0] != 'T') Bad(spec_.name, "name must start with T");
    for (const PortSpec& p : spec_.ports) {
        switch (p.kind) {
            case PortKind::Inlet:
                ++inNum_;
                break;
            case PortKind::Outlet:
                ++outNum_;
                break;
            case PortKind::Internal:
                ++internalNum_;
                break;
        }
        // An unnamed port may lack a medium: nothing can link to it.
        if (p.kind != PortKind::Internal && p.medium == 0 && !p.portName.empty())
            Bad(spec_.name, "port " + std::string(p.portName) + " without medium");
    }
    if (spec_.multiSide != MultiSide::None) {
        if (!spec_.layout) Bad(spec_.name, "a multi side needs a layout");
        if (spec_.multiMedium == 0) Bad(spec_.name, "a multi side needs a medium");
        if (!spec_.ports.empty()) Bad(spec_.name, "a multi-side class lays its ports out by count");
    }
    if (spec_.naming != PortNaming::Device && spec_.multiSide == MultiSide::None)
        Bad(spec_.name, "connector naming without a multi side");

    size_t needed = static_cast<size_t>(std::max(inNum_, outNum_));
    if (!spec_.portColors.empty()) {
        if (spec_.portColors.size() < needed) Bad(spec_.name, "fewer port colours than ports");
        colors_ = spec_.portColors;
    } else {
        std::vector<const PortSpec*> ins = Ports(PortKind::Inlet);
        std::vector<const PortSpec*> outs = Ports(PortKind::Outlet);
        // Inlet i decides the colour and outlet i only steps in when inlets run out. With one
        // inlet and two outlets, colour 1 comes from outs[1], which exists because i stays below
        // the larger count.
        for (size_t i = 0; i < needed; ++i)
            colors_.push_back(MediumColor(i < ins.size() ? ins[i]->medium : outs[i]->medium));
    }

    for (size_t i = 0; i < spec_.subNames.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (SameTextAscii(spec_.subNames[i].prop, spec_.subNames[k].prop))
                Bad(spec_.name, "sub-component " + std::string(spec_.subNames[i].prop) + " twice");
}

std::vector<const PortSpec*> NodeClassInfo::Ports(PortKind kind) const {
    std::vector<const PortSpec*> out;
    for (const PortSpec& p : spec_.ports)
        if (p.kind == kind) out.push_back(&p);
    return out;
}

const NodeClassInfo& NodeClassCatalog::Add(const NodeClassSpec& spec) {
    if (index_.find(spec.name) != index_.end())
        throw std::logic_error("Node class " + std::string(spec.name) + " given twice");
    const NodeClassInfo& info = infos_.emplace_back(spec);
    index_.emplace(std::string(info.Name()), &info);
    return info;
}

const NodeClassInfo* NodeClassCatalog::Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
}

// Initialisation of the static runs once, even with several threads calling. If a registration
// throws, the exception reaches the caller and the next call builds the catalog again.
const NodeClassCatalog& NodeCatalog() {
    static const NodeClassCatalog catalog = [] {
        NodeClassCatalog c;
        RegisterNodeFamilies(c);
        return c;
    }();
    return catalog;
}

const NodeClassInfo* FindNodeClassInfo(std::string_view name) { return NodeCatalog().Find(name); }

}  // namespace plenarium
