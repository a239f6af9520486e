#include "launcher/unlinked_ports.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/core/project_file.h"
#include "editor/core/registry.h"
#include "launcher/idd.h"
#include "launcher/idf_text.h"
#include "launcher/messages.h"
#include "launcher/outdoor_air_inlets.h"
#include "platform/xml/xml.h"

namespace solwick {

using platform::xml::XmlDocument;
using platform::xml::XmlElement;

namespace {

constexpr std::string_view kZoneNode = "TControlledZoneEquipConfiguration";

std::string Key(std::string_view name) {
    std::string key(TrimBlanks(name));
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::vector<XmlElement> FieldsOf(XmlElement e) {
    std::vector<XmlElement> fields;
    for (XmlElement c = e.FirstChild(); c; c = c.NextSibling())
        if (c.NameView() == "Field") fields.push_back(c);
    return fields;
}

// A field the engine reads as an inlet of its object: its inlet nodes, and
// an outdoor-air mixer's two streams. A compound unit's drawing gives some
// of its parts' other nodes inlet ports too.
bool IsEngineInlet(std::string_view type, std::string_view field) {
    const std::string name = NormaliseFieldName(field);
    if (name.find("inlet node") != std::string::npos) return true;
    return SameTextNoCase(type, "OutdoorAir:Mixer") &&
           (name == "outdoor air stream node name" || name == "return air stream node name");
}

std::string FirstPiece(std::string_view text) { return std::string(text.substr(0, text.find(','))); }

// The drawing alone: components with their positions, connectors, links. The
// Fields, which carry engine names, stay behind; the ports' node names are
// read from them by position.
struct Drawing {
    XmlDocument xml;
    std::vector<XmlElement> sources;  // the element of each node, in order
};

Drawing DrawingOf(XmlElement root) {
    Drawing d;
    XmlElement top = d.xml.CreateRoot("EnergyPlusRoot");
    XmlElement nodes = top.AppendChild("Components");
    XmlElement links = top.AppendChild("Links");
    for (XmlElement group = root.FirstChild(); group; group = group.NextSibling())
        for (XmlElement e = group.FirstChild(); e; e = e.NextSibling()) {
            const plenarium::RegisteredClass* cls =
                plenarium::Registry().TryFindClass(e.AttributeView("Type"));
            if (!cls) continue;
            if (cls->kind == plenarium::RegKind::Link) {
                links.AppendCopy(e);
            } else if (cls->kind == plenarium::RegKind::Connector) {
                nodes.AppendCopy(e);
                d.sources.push_back(e);
            } else if (cls->kind == plenarium::RegKind::Node) {
                XmlElement copy = nodes.AppendChild(e.NameView());
                copy.SetAttribute("Type", e.AttributeView("Type"));
                for (XmlElement c = e.FirstChild(); c; c = c.NextSibling())
                    if (c.NameView() == "Left" || c.NameView() == "Top" || c.NameView() == "LR")
                        copy.AppendCopy(c);
                d.sources.push_back(e);
            }
        }
    return d;
}

}  // namespace

std::vector<std::string> UnlinkedInletPorts(const XmlDocument& project, const Idd* idd) {
    XmlElement root = project.Root();
    if (!root) return {};
    // The node names each object's Fields hold: a name two objects hold
    // may join them.
    std::unordered_map<std::string, const void*> holder;  // name -> the one object holding it
    std::unordered_set<std::string> shared;               // names more than one object holds
    std::unordered_map<std::string, std::vector<std::string>> zonesOf;  // zone group -> zones
    for (XmlElement group = root.FirstChild(); group; group = group.NextSibling())
        for (XmlElement e = group.FirstChild(); e; e = e.NextSibling()) {
            // A group's zones are those of its first zone node.
            if (e.AttributeView("Type") == kZoneNode &&
                !zonesOf.count(e.Attribute("BelongedGroup"))) {
                const std::string zones = e.ChildText("ZoneNames");
                for (std::string_view zone : SplitAtCommas(zones))
                    zonesOf[e.Attribute("BelongedGroup")].emplace_back(zone);
            }
            for (XmlElement f : FieldsOf(e)) {
                const std::string key = Key(f.Text());
                if (key.empty()) continue;
                auto [it, fresh] = holder.emplace(key, e.internal());
                if (!fresh && it->second != e.internal()) shared.insert(key);
            }
        }

    Drawing drawing = DrawingOf(root);
    plenarium::TGraphDocument doc;
    std::vector<plenarium::TGraphNode*> made;
    try {
        plenarium::ReadDocument(doc, drawing.xml, nullptr,
                                [&made](plenarium::TGraphDocument& d, std::string_view cls,
                                        uint8_t mode, const plenarium::NewNodeValues& values) {
                                    plenarium::TGraphNode* n =
                                        plenarium::CreateNode(d, cls, mode, values);
                                    made.push_back(n);
                                    return n;
                                });
    } catch (const plenarium::ProjectFileError&) {
        return {};
    }
    if (made.size() != drawing.sources.size()) return {};

    std::vector<std::string> out;
    for (size_t i = 0; i < made.size(); ++i) {
        const plenarium::TGraphNode* node = made[i];
        const XmlElement source = drawing.sources[i];
        if (!node || node->IsConnector() || !node->Data() || node->ClassName() == kZoneNode)
            continue;
        // Left out of the input: a zone group without a zone node.
        const std::string group = FirstPiece(source.AttributeView("BelongedGroup"));
        const auto zones = zonesOf.find(group);
        if (!group.empty() && group != "N" && zones == zonesOf.end()) continue;
        const std::vector<XmlElement> fields = FieldsOf(source);
        // The Fields of properties, in their order; the relation workbook
        // adds Fields of constants between them.
        std::vector<size_t> ofProperty;
        for (size_t j = 0; j < fields.size(); ++j)
            if (!fields[j].HasAttribute("Constant")) ofProperty.push_back(j);
        std::unordered_set<size_t> listed;
        for (const plenarium::TNode& port : node->Inlets) {
            if (port.Link) continue;
            const int prop = node->Data()->Info().PropIndex(port.PortName);
            if (prop < 0 || static_cast<size_t>(prop) >= ofProperty.size()) continue;
            const size_t k = ofProperty[static_cast<size_t>(prop)];
            if (!listed.insert(k).second) continue;
            bool passesThrough = false;
            for (const plenarium::TNode& outlet : node->Outlets)
                passesThrough = passesThrough || SameTextNoCase(outlet.PortName, port.PortName);
            const std::string value(TrimBlanks(fields[k].Text()));
            if (passesThrough || value.empty() || shared.count(Key(value))) continue;
            // Written once for each zone of its group as "<zone>_<node>", a
            // name other objects may give as written.
            if (zones != zonesOf.end() && fields[k].AttributeView("ExpandFlag") == "1" &&
                std::all_of(zones->second.begin(), zones->second.end(),
                            [&](const std::string& zone) {
                                return holder.count(Key(zone + "_" + value)) > 0;
                            }))
                continue;
            // The IDF object the Field belongs to: the last one opened before it.
            size_t opens = 0;
            for (size_t j = 0; j <= k; ++j)
                if (!fields[j].Attribute("UnitType").empty()) opens = j;
            const std::string type = opens == 0 && fields[0].Attribute("UnitType").empty()
                                         ? source.Attribute("IdfType")
                                         : fields[opens].Attribute("UnitType");
            const std::string fieldName = fields[k].Attribute("Name");
            if (!IsEngineInlet(type, fieldName)) continue;
            if (const IddObject* o = idd ? idd->Find(type) : nullptr) {
                std::string condenserType;
                for (size_t j = opens; j < fields.size(); ++j) {
                    if (j > opens && !fields[j].Attribute("UnitType").empty()) break;
                    if (SameTextNoCase(fields[j].AttributeView("Name"), "Condenser Type"))
                        condenserType = fields[j].Text();
                }
                const int at = o->FieldIndex(fieldName);
                if (at >= 0 && IsOutdoorAirReference(*o, static_cast<size_t>(at), condenserType))
                    continue;
            }
            out.push_back(
                Format(Msg().MsgUnlinkedPort, {type, fields[opens].Text(), fieldName, value}));
        }
    }
    return out;
}

}  // namespace solwick
