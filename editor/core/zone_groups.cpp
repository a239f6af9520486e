#include "editor/core/zone_groups.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "editor/core/project_file.h"
#include "editor/model/node_class_info.h"
#include "platform/xml/xml.h"

namespace plenarium {

using platform::xml::XmlElement;

namespace {

constexpr std::string_view kZoneNode = "TControlledZoneEquipConfiguration";
constexpr std::string_view kAirTerminalBase = "TAirDistributionEquipment";
constexpr std::string_view kNone = "N";

constexpr std::array<std::string_view, 7> kAirTerminals = {
    "TSingleDuct_VAV_Reheat_CoilHE",
    "TSingleDuct_VAV_Reheat_CoilHW",
    "TSingleDuct_ParallelPiu_Reheat_CoilHE",
    "TSingleDuct_ParallelPiu_Reheat_CoilHW",
    "TSingleDuct_SeriesPiu_Reheat_CoilHE",
    "TSingleDuct_SeriesPiu_Reheat_CoilHW",
    "TSingleDuct_VAV_NoReheat",
};

constexpr std::array<std::string_view, 30> kZoneEquipment = {
    "TPurchasedAir",
    "TFanCoilUnit_4Pipe_FanCon",
    "TFanCoilUnit_4Pipe_FanVar",
    "TFanCoilUnit_4Pipe_FanOnF",
    "TSingleDuct_VAV_Reheat_CoilHE",
    "TSingleDuct_VAV_Reheat_CoilHW",
    "TSingleDuct_ParallelPiu_Reheat_CoilHE",
    "TSingleDuct_ParallelPiu_Reheat_CoilHW",
    "TSingleDuct_SeriesPiu_Reheat_CoilHE",
    "TSingleDuct_SeriesPiu_Reheat_CoilHW",
    "TSingleDuct_VAV_NoReheat",
    "TDirectAir",
    "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE",
    "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHW",
    "TZoneHVAC_PackagedTerminalAirConditioner_FOFCHE",
    "TZoneHVAC_PackagedTerminalAirConditioner_FOFCHW",
    "TZoneHVAC_PackagedTerminalHeatPump_FanCon",
    "TZoneHVAC_PackagedTerminalHeatPump_FanOnF",
    "TZoneHVAC_WaterToAirHeatPump_FanCon",
    "TZoneHVAC_WaterToAirHeatPump_FanOnF",
    "TZoneHVAC_EnergyRecoveryVentilator",
    "TFan_ZoneExhaust",
    "TBaseboardHeater_Water_Convective",
    "TLowTempRadiantSystem_ConstantFlow",
    "TLowTempRadiantSystem_Electric",
    "TLowTempRadiantSystem_Hydronic",
    "TZoneHVAC_Baseboard_Convective_Electric",
    "TZoneHVAC_Baseboard_RadiantConvective_Electric",
    "TZoneHVAC_Baseboard_RadiantConvective_Water",
    "TZoneHVAC_HighTemperatureRadiant",
};

template <size_t N>
bool In(const std::array<std::string_view, N>& set, std::string_view name) {
    for (std::string_view s : set)
        if (s == name) return true;
    return false;
}

// The node's class and its bases as the node tables give them.
template <typename Pred>
bool AnyAncestor(const TGraphNode& node, Pred pred) {
    if (pred(std::string_view(node.ClassName()))) return true;
    const NodeClassInfo* info = node.ClassInfo();
    for (int depth = 0; info && depth < 16; ++depth) {
        std::string_view base = info->Spec().base;
        if (base.empty()) break;
        if (pred(base)) return true;
        info = FindNodeClassInfo(base);
    }
    return false;
}

std::string PropOf(const TDataObject* d, std::string_view prop) {
    if (!d) return {};
    const std::string* v = d->FindProp(prop);
    return v ? *v : std::string();
}

void AddOnce(std::vector<std::string>& v, std::string s) {
    if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(std::move(s));
}

std::string Join(const std::vector<std::string>& entries) {
    std::string out;
    for (const std::string& e : entries) out += e + ",";
    if (!out.empty()) out.pop_back();
    return out;
}

// The zone group of the objects of a document. Each look-up answers from
// indexes built once, on first use, with the first match in list or drawing
// order winning, as a scan would find it.
class Groups {
public:
    explicit Groups(const TGraphDocument& doc, const BranchIndex* branches = nullptr)
        : doc_(doc), branches_(branches) {
        for (TGraphObject* o : doc.Objects)
            if (!o->IsLink()) nodes_.push_back(static_cast<TGraphNode*>(o));
    }

    std::string OfEquipmentList(std::string_view listName) const {
        if (listName.empty()) return std::string(kNone);
        const std::string* group = Index().groupOfList.Find(listName);
        return group ? *group : std::string(kNone);
    }

    // The zone equipment list with a row naming `ref`; null when none.
    const TSystemData* ListOfReference(std::string_view ref) const {
        if (ref.empty()) return nullptr;
        const TSystemData* const* list = Index().listOfReference.Find(ref);
        return list ? *list : nullptr;
    }

    std::string OfReference(std::string_view ref) const {
        const TSystemData* list = ListOfReference(ref);
        return list ? OfEquipmentList(list->Name()) : std::string(kNone);
    }

    std::string OfNode(const TGraphNode& node) const {
        if (!node.Data()) return std::string(kNone);
        std::string ref =
            kinds_.Of(node).terminal ? PropOf(node.Data(), "AirDistributionUnitName") : node.DataName();
        return OfReference(ref);
    }

    std::string OfEquipment(std::string_view className, std::string_view name) const {
        if (In(kAirTerminals, className)) {
            const TGraphNode* const* n = Index().terminalByName.Find(name);
            return n ? OfReference(PropOf((*n)->Data(), "AirDistributionUnitName"))
                     : std::string(kNone);
        }
        return OfReference(name);
    }

    std::string OfBranch(std::string_view branchName) const {
        const TSystemData* const* found = Index().branchByName.Find(branchName);
        const TSystemData* branch = found ? *found : nullptr;
        if (!branch || branch->Cells.empty()) return {};
        if (branch->Cells.size() < 2 || branch->Cells[1].empty()) return std::string(kNone);
        // A branch is asked for by its own object, its branch list and the
        // splitter and mixer it joins: worked out once.
        auto [known, added] = branchGroups_.try_emplace(branch);
        if (added) {
            const TGraphNode* const* n = Index().componentByName.Find(branch->Cells[1]);
            known->second = n ? OfNode(**n) : std::string(kNone);
        }
        return known->second;
    }

    std::string OfPortName(std::string_view nodeName) const {
        if (nodeName.empty()) return std::string(kNone);
        const TGraphNode* const* n = Index().equipmentByPort.Find(nodeName);
        return n ? OfNode(**n) : std::string(kNone);
    }

    // A node list: the groups whose zone nodes name it as their inlets or
    // exhausts; else the groups of the zone equipment with a port of its
    // first node's name. Several groups claiming it are all given.
    std::string OfNodeList(std::string_view listName) const {
        const TSystemData* const* l = Index().nodeListByName.Find(listName);
        if (!l) return std::string(kNone);
        std::vector<std::string> groups;
        if (const std::vector<std::string>* named = Index().groupsNamingList.Find(listName)) {
            for (const std::string& g : *named) AddOnce(groups, g);
            return Join(groups);
        }
        if ((*l)->Cells.empty()) return std::string(kNone);
        if (const auto* nodes = Index().equipmentWithPort.Find((*l)->Cells.front()))
            for (const TGraphNode* n : *nodes)
                if (std::string g = OfNode(*n); g != kNone) AddOnce(groups, std::move(g));
        return groups.empty() ? std::string(kNone) : Join(groups);
    }

    const TGraphNode* Connector(std::string_view cls, std::string_view caption) const {
        const TGraphNode* const* c =
            Index().connectorByCaption.Find(std::string(cls) + '\0' + std::string(caption));
        return c ? *c : nullptr;
    }

    // Zone mixers and return plenums: per inlet the zone node linked to it.
    std::string ZoneInlets(std::string_view cls, std::string_view caption) const {
        const TGraphNode* c = Connector(cls, caption);
        if (!c) return {};
        std::vector<std::string> entries;
        for (const TNode& p : c->Inlets) {
            const TGraphNode* up = p.Link ? p.Link->FromNode : nullptr;
            entries.push_back(up && up->ClassName() == kZoneNode
                                  ? PropOf(up->Data(), "ZoneGroupName")
                                  : std::string(kNone));
        }
        return Join(entries);
    }

    // Zone splitters and supply plenums: per outlet the group its downstream
    // node serves.
    std::string ZoneOutlets(std::string_view cls, std::string_view caption) const {
        const TGraphNode* c = Connector(cls, caption);
        if (!c) return {};
        std::vector<std::string> entries;
        for (const TNode& p : c->Outlets) {
            const TGraphNode* down = p.Link ? p.Link->ToNode : nullptr;
            entries.push_back(down ? OfNode(*down) : std::string(kNone));
        }
        return Join(entries);
    }

    // A mixer's or splitter's many side: per port the group of its branch,
    // which the element's Fields after its name and its single side's branch
    // name (WriteConnector looked each up).
    std::string PlantSide(XmlElement e) const {
        std::vector<std::string> entries;
        int k = 0;
        for (XmlElement f = e.FirstChild(); f; f = f.NextSibling()) {
            if (f.NameView() != "Field" || k++ < 2) continue;
            const std::string b = f.Text();
            entries.push_back(b.empty() ? std::string(kNone) : OfBranch(b));
        }
        return Join(entries);
    }

    std::string OfBranchList(std::string_view listName) const {
        const TSystemData* const* l = Index().branchListByName.Find(listName);
        if (!l) return {};
        std::vector<std::string> entries;
        for (const std::string& cell : (*l)->Cells) entries.push_back(OfBranch(cell));
        return Join(entries);
    }

    std::string OfInletNodeList(int index) const {
        const TSystemDataList& lists = doc_.List(Group::OutsideAirInletNodeLists);
        if (index < 0 || index >= lists.Count()) return {};
        std::vector<std::string> entries;
        for (const std::string& cell : lists.GetItem(index)->Cells)
            entries.push_back(OfPortName(cell));
        return Join(entries);
    }

private:
    // IsAirTerminal and IsZoneEquipmentNode of a node, worked out once per
    // class (the bases of a class are looked up by name).
    class ClassKinds {
    public:
        struct Kind {
            bool terminal, equipment;
        };
        Kind Of(const TGraphNode& n) const {
            if (!n.ClassInfo()) return {IsAirTerminal(n), IsZoneEquipmentNode(n)};
            auto [it, added] = known_.try_emplace(n.ClassInfo());
            if (added) it->second = {IsAirTerminal(n), IsZoneEquipmentNode(n)};
            return it->second;
        }

    private:
        mutable std::unordered_map<const NodeClassInfo*, Kind> known_;
    };

    // Names to the first object that has them. The names are views of the
    // document's own strings (it outlives the look-ups), or strings of their
    // own where they are made for the purpose.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    template <typename T, typename Key = std::string_view>
    class FirstOf {
    public:
        void Add(Key key, T value) { map_.emplace(std::move(key), value); }
        const T* Find(std::string_view key) const {
            auto it = map_.find(key);
            return it == map_.end() ? nullptr : &it->second;
        }

    protected:
        std::unordered_map<Key, T, Hash, std::equal_to<>> map_;
    };
    // Names to every object that has them, in order.
    template <typename T, typename Key = std::string_view>
    class AllOf : public FirstOf<std::vector<T>, Key> {
    public:
        void Add(Key key, T value) { this->map_[std::move(key)].push_back(value); }
    };

    struct Indexes {
        Indexes(const TGraphDocument& doc, const std::vector<const TGraphNode*>& nodes,
                const ClassKinds& kinds, const BranchIndex* given)
            : branches(given ? given : &ownBranches.emplace(doc)) {
            for (const auto& b : doc.List(Group::Branches)) branchByName.Add(b->Name(), b.get());
            for (const auto& l : doc.List(Group::BranchLists)) branchListByName.Add(l->Name(), l.get());
            for (const auto& l : doc.List(Group::NodeLists)) nodeListByName.Add(l->Name(), l.get());
            for (const auto& obj : doc.List(Group::EquipmentLists)) {
                if (obj->ClassName() != "TZoneEquipmentList" || obj->Cells.size() < 4) continue;
                const size_t rows = obj->Cells.size() / 4;
                for (size_t r = 0; r < rows; ++r) listOfReference.Add(obj->Cells[r * 4 + 1], obj.get());
            }
            for (const TGraphNode* n : nodes) {
                if (n->IsConnector()) {
                    connectorByCaption.Add(n->ClassName() + '\0' + n->Text, n);
                    continue;
                }
                if (n->ClassName() == kZoneNode && n->Data()) {
                    const std::string group = PropOf(n->Data(), "ZoneGroupName");
                    groupOfList.Add(PropOf(n->Data(), "ZoneEquipmentListName"), group);
                    for (const char* p : {"ZoneAirInletNodes", "ZoneAirExhaustNodes"})
                        if (std::string list = PropOf(n->Data(), p);
                            !list.empty() && !group.empty())
                            groupsNamingList.Add(std::move(list), group);
                }
                if (!n->Data()) continue;
                if (kinds.Of(*n).terminal) terminalByName.Add(n->DataName(), n);
                const auto& subs = n->SubNameProps();
                if (subs.empty())
                    componentByName.Add(n->DataName(), n);
                else
                    for (size_t i = 0; i < subs.size(); ++i) componentByName.Add(n->SubName(i), n);
            }
            for (const TGraphNode* n : nodes) {
                if (n->IsConnector() || !kinds.Of(*n).equipment) continue;
                for (const TNode& p : n->Inlets) equipmentByPort.Add(n->PortNodeName(p), n);
                for (const TNode& p : n->Outlets) equipmentByPort.Add(n->PortNodeName(p), n);
                for (const TNode& p : n->Inlets) equipmentWithPort.Add(n->PortNodeName(p), n);
                for (const TNode& p : n->Outlets) equipmentWithPort.Add(n->PortNodeName(p), n);
            }
        }
        std::optional<BranchIndex> ownBranches;  // when none is given
        const BranchIndex* branches;
        FirstOf<const TSystemData*> branchByName, branchListByName, nodeListByName, listOfReference;
        FirstOf<std::string, std::string> groupOfList;
        FirstOf<const TGraphNode*> terminalByName, componentByName, equipmentByPort;
        FirstOf<const TGraphNode*, std::string> connectorByCaption;
        AllOf<const TGraphNode*> equipmentWithPort;
        // node list -> groups of the zone nodes naming it
        AllOf<std::string, std::string> groupsNamingList;
    };

    const Indexes& Index() const {
        if (!index_) index_.emplace(doc_, nodes_, kinds_, branches_);
        return *index_;
    }

    const TGraphDocument& doc_;
    const BranchIndex* branches_;
    std::vector<const TGraphNode*> nodes_;
    ClassKinds kinds_;
    mutable std::optional<Indexes> index_;
    mutable std::unordered_map<const TSystemData*, std::string> branchGroups_;
};

}  // namespace

bool IsAirTerminal(const TGraphNode& node) {
    return AnyAncestor(
        node, [](std::string_view n) { return n == kAirTerminalBase || In(kAirTerminals, n); });
}


bool IsZoneEquipmentClassName(std::string_view className) { return In(kZoneEquipment, className); }

bool IsZoneEquipmentNode(const TGraphNode& node) {
    return AnyAncestor(node, [](std::string_view n) { return In(kZoneEquipment, n); });
}

std::string ZoneGroupOfNode(const TGraphDocument& doc, const TGraphNode& node) {
    return Groups(doc).OfNode(node);
}

namespace {

// What decides the zone group of an object of the saved tree, by its type.
enum class GroupRule {
    None,
    Equipment,
    ZoneNode,
    EquipmentList,
    Branch,
    NodeList,
    OutsideAirNode,
    ZoneInlets,
    ZoneOutlets,
    PlantSide,
    BranchList,
    InletNodeList,
};

GroupRule RuleOf(std::string_view type) {
    if (IsZoneEquipmentClassName(type)) return GroupRule::Equipment;
    if (type == kZoneNode) return GroupRule::ZoneNode;
    if (type == "TZoneEquipmentList") return GroupRule::EquipmentList;
    if (type == "TBranch") return GroupRule::Branch;
    if (type == "TNodeList") return GroupRule::NodeList;
    if (type == "TOutsideAirNode") return GroupRule::OutsideAirNode;
    if (type == "TZoneMixer" || type == "TZoneReturnPlenum") return GroupRule::ZoneInlets;
    if (type == "TZoneSplitter" || type == "TZoneSupplyPlenum") return GroupRule::ZoneOutlets;
    if (type == "TMixer" || type == "TMySplitter") return GroupRule::PlantSide;
    if (type == "TBranchList") return GroupRule::BranchList;
    if (type == "TOutsideAirInletNodeList") return GroupRule::InletNodeList;
    return GroupRule::None;
}

}  // namespace

void ComputeBelongedGroups(const TGraphDocument& doc, platform::xml::XmlDocument& xml,
                           const BranchIndex* branches) {
    XmlElement root = xml.Root();
    if (!root) return;
    const Groups g(doc, branches);
    int inletListIndex = 0;
    for (XmlElement group = root.FirstChild(); group; group = group.NextSibling()) {
        for (XmlElement e = group.FirstChild(); e; e = e.NextSibling()) {
            const std::string_view type = e.AttributeView("Type");
            const GroupRule rule = RuleOf(type);
            if (rule == GroupRule::None) continue;
            // Each outdoor-air inlet node list answers from its own list.
            const int inletList = rule == GroupRule::InletNodeList ? inletListIndex++ : -1;
            XmlElement first = e.FindChild("Field");
            if (!first) continue;
            const std::string key = first.Text();
            std::string value;
            switch (rule) {
                case GroupRule::None: break;
                case GroupRule::Equipment: value = g.OfEquipment(type, key); break;
                case GroupRule::ZoneNode: value = key; break;
                case GroupRule::EquipmentList: value = g.OfEquipmentList(key); break;
                case GroupRule::Branch: value = g.OfBranch(key); break;
                case GroupRule::NodeList: value = g.OfNodeList(key); break;
                case GroupRule::OutsideAirNode: value = g.OfPortName(key); break;
                case GroupRule::ZoneInlets: value = g.ZoneInlets(type, key); break;
                case GroupRule::ZoneOutlets: value = g.ZoneOutlets(type, key); break;
                case GroupRule::PlantSide:
                    value = g.PlantSide(e);
                    break;
                case GroupRule::BranchList: value = g.OfBranchList(key); break;
                case GroupRule::InletNodeList: value = g.OfInletNodeList(inletList); break;
            }
            if (!value.empty()) e.SetAttribute("BelongedGroup", value);
        }
    }
}

}  // namespace plenarium
