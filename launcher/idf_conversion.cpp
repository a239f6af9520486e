#include "launcher/idf_conversion.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "launcher/engine_needs.h"
#include "launcher/estimation_coils.h"
#include "launcher/form_fields.h"
#include "launcher/idd.h"
#include "launcher/idf_text.h"
#include "launcher/messages.h"
#include "platform/text/codepage.h"
#include "platform/text/text_writer.h"
#include "platform/xml/xml.h"

namespace solwick {

using platform::xml::XmlDocument;
using platform::xml::XmlElement;

namespace {

constexpr int kFieldBlanks = 25;  // comment column of plain field lines
constexpr int kZoneBlanks = 22;   // comment column of zone-expanded field lines

// Every piece between commas counts, empty ones included; an empty text
// gives one empty piece.
std::vector<std::string> SplitByChar(std::string_view text, char sep = ',') {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t p = text.find(sep, start);
        if (p == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, p - start));
        start = p + 1;
    }
}

std::string FirstPiece(std::string_view text) {
    return std::string(text.substr(0, text.find(',')));
}

constexpr std::string_view kZoneNode = "TControlledZoneEquipConfiguration";
constexpr std::string_view kSurfaceGroup = "TRadiantSystemSurfaceGroup";
constexpr std::string_view kZoneInletField = "Zone Air Inlet Node or NodeList Name";

// Names as the engine compares them: letter case aside.
std::string NameKey(std::string_view name) {
    std::string key(TrimBlanks(name));
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool IsZoneInletField(std::string_view type, XmlElement field) {
    return type == kZoneNode && SameTextNoCase(field.Attribute("Name"), kZoneInletField);
}

bool IsLinkType(std::string_view type) {
    return type == "TGraphLink" || type == "TAirLink" || type == "TChilledWaterLink" ||
           type == "TCondenserWaterLink" || type == "THotWaterLink";
}

// Number of fixed Fields of a list kind; -1 for every other class.
int FixedFieldsOfList(std::string_view type) {
    if (type == "TMixer" || type == "TMySplitter" || type == "TZoneMixer" ||
        type == "TZoneSplitter")
        return 2;
    if (type == "TBranchList") return 1;
    if (type == "TOutsideAirInletNodeList") return 0;
    if (type == "TZoneSupplyPlenum" || type == "TZoneReturnPlenum") return 4;
    return -1;
}

struct FieldInfo {
    XmlElement element;
    std::string text;
    std::string name;       // the EnergyPlus field name
    std::string unitType;   // opens an IDF object when not empty
    std::string flag;       // ExpandFlag
    std::string property;   // the editor's property of a Field without an engine field
    bool derived = false;   // its value is written through Fields made from it
    bool constant = false;  // made by the relation workbook, not a property's
    bool used = false;      // without an engine field, yet its value chose the object's fields
};

std::vector<FieldInfo> FieldsOf(XmlElement object) {
    std::vector<FieldInfo> fields;
    for (XmlElement c = object.FirstChild(); c; c = c.NextSibling()) {
        if (c.Name() != "Field") continue;
        fields.push_back({c, c.Text(), c.Attribute("Name"), c.Attribute("UnitType"),
                          c.Attribute("ExpandFlag"), c.Attribute("Property"),
                          c.HasAttribute("Derived"), c.HasAttribute("Constant")});
    }
    return fields;
}

// The parameter-estimation coils. The Fields after the compressor
// efficiency that name no engine field are the numbered parameters of the
// older layout; they stand for the fields of the compressor type, then for
// those of the source-side fluid.

// The index of the coil's source-side fluid Field in [begin, end); `end`
// when it has none.
size_t SourceFluidField(const std::vector<FieldInfo>& fields, size_t begin, size_t end) {
    size_t k = begin;
    while (k < end && !(fields[k].name.empty() && fields[k].property == kSourceFluidProperty)) ++k;
    return k;
}

// The fields the numbered parameters of the coil in [begin, end) stand for,
// in order; empty when its compressor type is none the engine knows.
std::vector<std::string_view> ParameterFields(const std::vector<FieldInfo>& fields, size_t begin,
                                              size_t end) {
    std::vector<std::string_view> names;
    for (size_t k = begin; k < end; ++k)
        if (SameTextNoCase(fields[k].name, "Compressor Type"))
            names = CompressorFields(fields[k].text);
    if (names.empty()) return names;
    const size_t fluid = SourceFluidField(fields, begin, end);
    for (std::string_view f : SourceSideFields(IsWaterFluid(fluid < end ? fields[fluid].text : "")))
        names.push_back(f);
    return names;
}

// Names the numbered parameters of every parameter-estimation coil among
// the IDF objects of one element. The fluid, having chosen their fields,
// counts as written.
void NameEstimationParameters(std::vector<FieldInfo>& fields, const std::string& idfType) {
    for (size_t begin = 0, end; begin < fields.size(); begin = end) {
        for (end = begin + 1; end < fields.size() && fields[end].unitType.empty();) ++end;
        const std::string& type = fields[begin].unitType.empty() ? idfType : fields[begin].unitType;
        if (!IsEstimationCoil(type)) continue;
        const std::vector<std::string_view> names = ParameterFields(fields, begin, end);
        if (names.empty()) continue;
        size_t k = begin;
        while (k < end && !SameTextNoCase(fields[k].name, "Compressor Efficiency")) ++k;
        if (k == end) continue;
        for (size_t next = 0; ++k < end && next < names.size();)
            if (fields[k].name.empty()) fields[k].name = names[next++];
        if (const size_t fluid = SourceFluidField(fields, begin, end); fluid < end)
            fields[fluid].used = true;
    }
}

std::string NameOf(XmlElement object) {
    for (XmlElement c = object.FirstChild(); c; c = c.NextSibling())
        if (c.Name() == "Field") return c.Text();
    return {};
}

bool HoldsStructureChar(std::string_view v) {
    return v.find_first_of(",;!\r\n") != std::string_view::npos;
}

// A line of a compact schedule as the editor stores it, "Until: 24:00,1":
// the engine's two fields, split by the one comma, each half filled.
bool IsTwoFieldScheduleLine(std::string_view v) {
    size_t comma = v.find(',');
    if (comma == std::string_view::npos) return false;
    std::string_view time = v.substr(0, comma), value = v.substr(comma + 1);
    return !HoldsStructureChar(time) && !HoldsStructureChar(value) && !TrimBlanks(time).empty() &&
           !TrimBlanks(value).empty();
}

// The fields of a Schedule:Compact are named "Field <n>".
bool IsCompactScheduleField(std::string_view objectType, std::string_view fieldName) {
    return SameTextNoCase(objectType, "Schedule:Compact") &&
           NormaliseFieldName(fieldName).rfind("field ", 0) == 0;
}

// The objects of written IDF lines: a line not indented opens one ("Type,"),
// the indented lines after it are its fields.
struct WrittenObject {
    std::string type;
    size_t begin, end;  // lines [begin, end), the type line first
};

std::vector<WrittenObject> WrittenObjects(const std::vector<std::string>& lines) {
    std::vector<WrittenObject> objects;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("   ", 0) == 0) {
            if (!objects.empty()) objects.back().end = i + 1;
            continue;
        }
        std::string type = lines[i];
        if (!type.empty() && type.back() == ',') type.pop_back();
        objects.push_back({std::move(type), i, i + 1});
    }
    return objects;
}

// Whether a message line is of the object `type` "`name`": it begins so,
// then ":" (in Chinese "：").
bool NamesObject(std::string_view line, std::string_view type, std::string_view name) {
    const std::string head = std::string(type) + " \"" + std::string(name) + "\"";
    if (!line.starts_with(head)) return false;
    const std::string_view rest = line.substr(head.size());
    return rest.starts_with(":") || rest.starts_with("\xEF\xBC\x9A");
}

// The value of a field line: what stands before its separator.
std::string WrittenValue(std::string_view line) {
    line.remove_prefix(std::min<size_t>(3, line.size()));
    return std::string(TrimBlanks(line.substr(0, line.find_first_of(",;"))));
}

// The field name a field line's comment gives.
std::string_view WrittenFieldName(std::string_view line) {
    const size_t bang = line.find('!');
    return bang == std::string_view::npos ? std::string_view() : line.substr(bang + 1);
}

// The fields the engine takes for an outdoor-air node: it stops on one that
// no OutdoorAir:Node or OutdoorAir:NodeList declares (the DX coils'
// condenser air inlets, the outdoor pipe's ambient node, the outdoor node
// a water heater's or chilled water tank's ambient indicator names).
struct OutdoorNodeField {
    std::string_view type;
    std::string_view field;  // normalised
};
constexpr OutdoorNodeField kOutdoorNodeFields[] = {
    {"Coil:Cooling:DX:SingleSpeed", "condenser air inlet node name"},
    {"Coil:Cooling:DX:TwoSpeed", "condenser air inlet node name"},
    {"Coil:Cooling:DX:MultiSpeed", "condenser air inlet node name"},
    {"CoilPerformance:DX:Cooling", "condenser air inlet node name"},
    {"Pipe:Outdoor", "ambient temperature outdoor air node name"},
    {"WaterHeater:Mixed", "ambient temperature outdoor air node name"},
    {"WaterHeater:Stratified", "ambient temperature outdoor air node name"},
    {"ThermalStorage:ChilledWater:Mixed", "ambient temperature outdoor air node name"},
    {"ThermalStorage:ChilledWater:Stratified", "ambient temperature outdoor air node name"}};

// The outdoor-air node field of objects of `type`, or empty.
std::string_view OutdoorNodeFieldOf(std::string_view type) {
    for (const OutdoorNodeField& f : kOutdoorNodeFields)
        if (SameTextNoCase(type, f.type)) return f.field;
    return {};
}

// The outdoor-air nodes of written lines and the condenser air inlets that
// must be among them.
struct OutdoorAirNodes {
    std::unordered_set<std::string> single;  // named by an OutdoorAir:Node
    std::unordered_map<std::string, std::vector<std::string>> nodeLists;
    std::unordered_set<std::string> listed;    // in an OutdoorAir:NodeList, NodeLists expanded
    std::vector<std::string> condenserInlets;  // and outdoor pipes' ambient nodes, as written

    bool Declares(const std::string& node) const {
        return single.count(NameKey(node)) || listed.count(NameKey(node));
    }
};

OutdoorAirNodes ReadOutdoorAirNodes(const std::vector<std::string>& lines,
                                    const std::vector<WrittenObject>& objects) {
    OutdoorAirNodes nodes;
    std::vector<std::string> listMembers;
    for (const WrittenObject& o : objects) {
        if (o.end - o.begin < 2) continue;
        if (SameTextNoCase(o.type, "OutdoorAir:Node")) {
            nodes.single.insert(NameKey(WrittenValue(lines[o.begin + 1])));
        } else if (SameTextNoCase(o.type, "NodeList")) {
            std::vector<std::string>& members =
                nodes.nodeLists[NameKey(WrittenValue(lines[o.begin + 1]))];
            for (size_t i = o.begin + 2; i < o.end; ++i) members.push_back(WrittenValue(lines[i]));
        } else if (SameTextNoCase(o.type, "OutdoorAir:NodeList")) {
            for (size_t i = o.begin + 1; i < o.end; ++i)
                if (std::string m = WrittenValue(lines[i]); !m.empty())
                    listMembers.push_back(std::move(m));
        } else if (const std::string_view field = OutdoorNodeFieldOf(o.type); !field.empty()) {
            for (size_t i = o.begin + 1; i < o.end; ++i)
                if (NormaliseFieldName(WrittenFieldName(lines[i])) == field)
                    if (std::string n = WrittenValue(lines[i]); !n.empty())
                        nodes.condenserInlets.push_back(std::move(n));
        }
    }
    // The engine reads a member that names a NodeList as the list's nodes.
    for (const std::string& m : listMembers) {
        auto it = nodes.nodeLists.find(NameKey(m));
        if (it == nodes.nodeLists.end())
            nodes.listed.insert(NameKey(m));
        else
            for (const std::string& n : it->second) nodes.listed.insert(NameKey(n));
    }
    return nodes;
}

// An OutdoorAir:NodeList of `members`; none for no member.
std::vector<std::string> OutdoorAirNodeListLines(const std::string& typeLine,
                                                 const std::vector<std::string>& members) {
    std::vector<std::string> lines;
    if (members.empty()) return lines;
    lines.push_back(typeLine);
    for (size_t k = 0; k < members.size(); ++k)
        lines.push_back("   " + members[k] + (k + 1 == members.size() ? ';' : ',') +
                        std::string(kFieldBlanks, ' ') + "!Node or NodeList Name " +
                        std::to_string(k + 1));
    return lines;
}

// The engine stops when a node named by an OutdoorAir:Node is also in an
// OutdoorAir:NodeList, itself or through a NodeList the list names. Such a
// node leaves the lists (a NodeList holding one is written out in its
// place), so it keeps its OutdoorAir:Node and with it its height; a list
// left with no member goes.
void SeparateOutdoorAirNodes(std::vector<std::string>& lines,
                             const std::vector<WrittenObject>& objects,
                             const OutdoorAirNodes& nodes) {
    const auto& single = nodes.single;
    const auto& nodeLists = nodes.nodeLists;
    if (single.empty()) return;
    auto conflicts = [&](const std::string& member) {
        if (single.count(NameKey(member))) return true;
        auto it = nodeLists.find(NameKey(member));
        if (it == nodeLists.end()) return false;
        for (const std::string& n : it->second)
            if (single.count(NameKey(n))) return true;
        return false;
    };
    for (auto o = objects.rbegin(); o != objects.rend(); ++o) {
        if (!SameTextNoCase(o->type, "OutdoorAir:NodeList")) continue;
        std::vector<std::string> members;
        bool changed = false;
        for (size_t i = o->begin + 1; i < o->end; ++i) {
            std::string m = WrittenValue(lines[i]);
            if (m.empty()) continue;
            if (!conflicts(m)) {
                members.push_back(std::move(m));
                continue;
            }
            changed = true;
            if (auto it = nodeLists.find(NameKey(m));
                it != nodeLists.end() && !single.count(NameKey(m)))
                for (const std::string& n : it->second)
                    if (!n.empty() && !single.count(NameKey(n))) members.push_back(n);
        }
        if (!changed) continue;
        const std::vector<std::string> rewritten =
            OutdoorAirNodeListLines(lines[o->begin], members);
        auto at = [&](size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
        lines.erase(at(o->begin), at(o->end));
        lines.insert(at(o->begin), rewritten.begin(), rewritten.end());
    }
}

// Settles the outdoor-air nodes of the written lines: separates the nodes
// of OutdoorAir:Nodes from the lists, then declares in one OutdoorAir:NodeList
// at the end every condenser air inlet or outdoor pipe's ambient node no
// written object declares (a blank inlet means outdoor conditions as well).
void SettleOutdoorAirNodes(std::vector<std::string>& lines) {
    const std::vector<WrittenObject> objects = WrittenObjects(lines);
    const OutdoorAirNodes nodes = ReadOutdoorAirNodes(lines, objects);
    SeparateOutdoorAirNodes(lines, objects, nodes);
    std::vector<std::string> undeclared;
    std::unordered_set<std::string> seen;
    for (const std::string& n : nodes.condenserInlets)
        if (!nodes.Declares(n) && seen.insert(NameKey(n)).second) undeclared.push_back(n);
    const std::vector<std::string> list =
        OutdoorAirNodeListLines("OutdoorAir:NodeList,", undeclared);
    lines.insert(lines.end(), list.begin(), list.end());
}

// A written field line of `value` under `comment`; `last` ends the object.
std::string FieldLine(const std::string& value, std::string_view comment, bool last) {
    return "   " + value + (last ? ';' : ',') + std::string(kFieldBlanks, ' ') + "!" +
           std::string(comment);
}

constexpr std::string_view kPartLoadCurveField =
    "electric input to cooling output ratio function of part load ratio curve name";

// The lines of a Curve:Bicubic equal to the Curve:Biquadratic of lines
// [begin, end) (its type line first), named `name`: a biquadratic is a
// bicubic whose cubic terms are zero, so its six coefficients are the first
// six and its limits and unit types follow the four new ones.
std::vector<std::string> BicubicOf(const std::vector<std::string>& lines, size_t begin, size_t end,
                                   const std::string& name) {
    static constexpr std::string_view kCubicTerms[] = {
        "Coefficient7 x**3", "Coefficient8 y**3", "Coefficient9 x**2*y", "Coefficient10 x*y**2"};
    std::vector<std::pair<std::string, std::string>> fields;  // value, comment
    for (size_t i = begin + 1; i < end; ++i) {
        if (fields.size() == 7)
            for (std::string_view term : kCubicTerms) fields.emplace_back("0", term);
        fields.emplace_back(i == begin + 1 ? name : WrittenValue(lines[i]),
                            std::string(WrittenFieldName(lines[i])));
    }
    if (fields.size() == 7)
        for (std::string_view term : kCubicTerms) fields.emplace_back("0", term);
    std::vector<std::string> out{"Curve:Bicubic,"};
    for (size_t k = 0; k < fields.size(); ++k)
        out.push_back(FieldLine(fields[k].first, fields[k].second, k + 1 == fields.size()));
    return out;
}

// The reformulated EIR chiller takes a bicubic part-load curve only, where
// the forms offer biquadratic ones. A Curve:Biquadratic that only such
// fields name is written as the Curve:Bicubic it equals; one that other
// values name too stays, and the chillers name a bicubic copy of it
// ("<curve> Bicubic").
void WriteBicubicPartLoadCurves(std::vector<std::string>& lines) {
    const std::vector<WrittenObject> objects = WrittenObjects(lines);
    std::vector<size_t> partLoad;  // the chillers' curve lines
    for (const WrittenObject& o : objects)
        if (SameTextNoCase(o.type, "Chiller:Electric:ReformulatedEIR"))
            for (size_t i = o.begin + 1; i < o.end; ++i)
                if (NormaliseFieldName(WrittenFieldName(lines[i])) == kPartLoadCurveField &&
                    !WrittenValue(lines[i]).empty())
                    partLoad.push_back(i);
    if (partLoad.empty()) return;
    std::unordered_set<std::string> curveNames;  // every curve's, for the copies' names
    for (const WrittenObject& o : objects)
        if (o.end - o.begin > 1 && NameKey(o.type).rfind("curve:", 0) == 0)
            curveNames.insert(NameKey(WrittenValue(lines[o.begin + 1])));
    std::vector<std::string> copies;
    std::vector<std::pair<const WrittenObject*, std::string>> inPlace;  // curve, its name
    std::unordered_set<std::string> done;
    for (size_t at : partLoad) {
        const std::string curve = WrittenValue(lines[at]), key = NameKey(curve);
        if (!done.insert(key).second) continue;
        const auto biquadratic = std::find_if(objects.begin(), objects.end(), [&](const auto& o) {
            return SameTextNoCase(o.type, "Curve:Biquadratic") && o.end - o.begin > 1 &&
                   NameKey(WrittenValue(lines[o.begin + 1])) == key;
        });
        if (biquadratic == objects.end()) continue;
        bool namedElsewhere = false;
        for (size_t i = 0; i < lines.size() && !namedElsewhere; ++i)
            namedElsewhere = i != biquadratic->begin + 1 &&
                             std::find(partLoad.begin(), partLoad.end(), i) == partLoad.end() &&
                             lines[i].rfind("   ", 0) == 0 &&
                             NameKey(WrittenValue(lines[i])) == key;
        if (!namedElsewhere) {
            inPlace.emplace_back(&*biquadratic, curve);
            continue;
        }
        std::string copy = curve + " Bicubic";
        for (int n = 2; curveNames.count(NameKey(copy)); ++n)
            copy = curve + " Bicubic " + std::to_string(n);
        curveNames.insert(NameKey(copy));
        const std::vector<std::string> bicubic =
            BicubicOf(lines, biquadratic->begin, biquadratic->end, copy);
        copies.insert(copies.end(), bicubic.begin(), bicubic.end());
        for (size_t i : partLoad)
            if (NameKey(WrittenValue(lines[i])) == key) {
                const std::string_view line = lines[i];
                lines[i] = "   " + copy + std::string(line.substr(line.find_first_of(",;", 3)));
            }
    }
    // The curves written over in place, the last first: the lines after one
    // move by its cubic terms.
    std::sort(inPlace.begin(), inPlace.end(),
              [](const auto& a, const auto& b) { return a.first->begin > b.first->begin; });
    for (const auto& [curve, name] : inPlace) {
        const std::vector<std::string> bicubic = BicubicOf(lines, curve->begin, curve->end, name);
        auto at = [&lines](size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
        lines.erase(at(curve->begin), at(curve->end));
        lines.insert(at(curve->begin), bicubic.begin(), bicubic.end());
    }
    lines.insert(lines.end(), copies.begin(), copies.end());
}

// The value under the field `field` (normalised) of the written object `o`,
// or empty.
std::string WrittenField(const std::vector<std::string>& lines, const WrittenObject& o,
                         std::string_view field) {
    for (size_t i = o.begin + 1; i < o.end; ++i)
        if (NormaliseFieldName(WrittenFieldName(lines[i])) == field) return WrittenValue(lines[i]);
    return {};
}

// The written object of `type` named `name`, or none.
const WrittenObject* FindWritten(const std::vector<std::string>& lines,
                                 const std::vector<WrittenObject>& objects, std::string_view type,
                                 const std::string& name) {
    for (const WrittenObject& o : objects)
        if (SameTextNoCase(o.type, type) && o.end - o.begin > 1 &&
            NameKey(WrittenValue(lines[o.begin + 1])) == NameKey(name))
            return &o;
    return nullptr;
}

// A field line with the value `value` in place of its own.
std::string WithValue(std::string_view line, const std::string& value) {
    return "   " + value + std::string(line.substr(line.find_first_of(",;", 3)));
}

// A branch's component field comment ("Component 3 Name") with its number
// moved on by one.
std::string NextComponentComment(const std::string& line) {
    const size_t bang = line.find('!');
    if (bang == std::string::npos || line.compare(bang + 1, 10, "Component ") != 0) return line;
    const size_t digits = bang + 11;
    size_t end = digits;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    if (end == digits) return line;
    return line.substr(0, digits) +
           std::to_string(std::stoi(line.substr(digits, end - digits)) + 1) + line.substr(end);
}

// The 7.2 engine never runs a desiccant system's companion DX coil itself:
// the coil, whose outlet feeds the exchanger's process inlet, runs only as
// a component of the air loop. Where a branch lists such a system from the
// coil's inlet, the coil goes on the branch before it, in a
// CoilSystem:Cooling:DX sensing at the coil's outlet, and the system from
// the exchanger's process inlet.
void PutCompanionCoilsOnBranches(std::vector<std::string>& lines) {
    std::vector<WrittenObject> objects = WrittenObjects(lines);
    std::unordered_set<std::string> systemNames;
    for (const WrittenObject& o : objects)
        if (SameTextNoCase(o.type, "CoilSystem:Cooling:DX") && o.end - o.begin > 1)
            systemNames.insert(NameKey(WrittenValue(lines[o.begin + 1])));
    std::vector<std::string> added;
    for (size_t k = 0; k < objects.size(); ++k) {
        const WrittenObject& unit = objects[k];
        if (!SameTextNoCase(unit.type, "Dehumidifier:Desiccant:System") ||
            unit.end - unit.begin < 2)
            continue;
        const std::string name = WrittenValue(lines[unit.begin + 1]);
        const std::string coilType =
            WrittenField(lines, unit, "companion cooling coil object type");
        const WrittenObject* coil =
            coilType.empty()
                ? nullptr
                : FindWritten(lines, objects, coilType,
                              WrittenField(lines, unit, "companion cooling coil name"));
        const WrittenObject* exchanger = FindWritten(
            lines, objects, WrittenField(lines, unit, "desiccant heat exchanger object type"),
            WrittenField(lines, unit, "desiccant heat exchanger name"));
        if (!coil || !exchanger) continue;
        const std::string coilName = WrittenValue(lines[coil->begin + 1]);
        const std::string coilIn = WrittenField(lines, *coil, "air inlet node name");
        const std::string coilOut = WrittenField(lines, *coil, "air outlet node name");
        const std::string schedule = WrittenField(lines, *coil, "availability schedule name");
        if (coilIn.empty() || coilOut.empty() ||
            NameKey(WrittenField(lines, *exchanger, "process air inlet node name")) !=
                NameKey(coilOut))
            continue;
        // The branch row of the system from the coil's inlet.
        size_t row = 0;
        for (const WrittenObject& b : objects) {
            if (!SameTextNoCase(b.type, "Branch")) continue;
            for (size_t i = b.begin + 1; i + 4 < b.end && !row; ++i)
                if (SameTextNoCase(WrittenValue(lines[i]), "Dehumidifier:Desiccant:System") &&
                    NameKey(WrittenValue(lines[i + 1])) == NameKey(name) &&
                    NameKey(WrittenValue(lines[i + 2])) == NameKey(coilIn))
                    row = i;
            if (!row) continue;
            std::string system = coilName + " System";
            for (int n = 2; systemNames.count(NameKey(system)); ++n)
                system = coilName + " System " + std::to_string(n);
            systemNames.insert(NameKey(system));
            const std::vector<std::string> coilRow = {
                WithValue(lines[row], "CoilSystem:Cooling:DX"), WithValue(lines[row + 1], system),
                lines[row + 2], WithValue(lines[row + 3], coilOut), lines[row + 4]};
            lines[row + 2] = WithValue(lines[row + 2], coilOut);
            for (size_t i = row; i < b.end; ++i) lines[i] = NextComponentComment(lines[i]);
            auto at = [&lines](size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
            lines.insert(at(row), coilRow.begin(), coilRow.end());
            const std::pair<std::string, std::string_view> fields[] = {
                {system, "Name"},
                {schedule, "Availability Schedule Name"},
                {coilIn, "DX Cooling Coil System Inlet Node Name"},
                {coilOut, "DX Cooling Coil System Outlet Node Name"},
                {coilOut, "DX Cooling Coil System Sensor Node Name"},
                {coilType, "Cooling Coil Object Type"},
                {coilName, "Cooling Coil Name"}};
            added.push_back("CoilSystem:Cooling:DX,");
            for (size_t f = 0; f < std::size(fields); ++f)
                added.push_back(
                    FieldLine(fields[f].first, fields[f].second, f + 1 == std::size(fields)));
            break;
        }
        // Lines moved: read the objects again.
        if (row) objects = WrittenObjects(lines);
    }
    lines.insert(lines.end(), added.begin(), added.end());
}

// One line of an IDF object, written when the object is complete so that
// its last line can carry the ";".
struct Item {
    std::string value;
    std::string comment;
    int blanks = kFieldBlanks;
    bool emptyMember = false;  // "   ," + comment, or "   ;" as the last line
    std::string refusedWord = {};  // the sizing word stored where the field takes none
};

class IdfOut {
public:
    // `ended` is told of every object as it ends: its type, the project
    // class that wrote it and its lines.
    using Ended = std::function<void(const std::string& type, const std::string& cls,
                                     const std::vector<Item>& items)>;
    IdfOut(std::vector<std::string>& lines, Ended ended)
        : lines_(lines), ended_(std::move(ended)) {}

    void Open(const std::string& type, const std::string& cls) {
        Close();
        lines_.push_back(type + ",");
        type_ = type;
        cls_ = cls;
        open_ = true;
    }

    void Add(Item item) { items_.push_back(std::move(item)); }
    Item& Last() { return items_.back(); }
    // The lines of the open object so far.
    const std::vector<Item>& Pending() const { return items_; }

    // Ends the open object: its last line takes ";"; an object without lines
    // gets an empty last member.
    void Close() {
        if (!open_) return;
        open_ = false;
        ended_(type_, cls_, items_);
        if (items_.empty()) {
            lines_.push_back("   ;");
            return;
        }
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            bool last = i + 1 == items_.size();
            if (it.emptyMember && last) {
                lines_.push_back("   ;");
                continue;
            }
            std::string line;
            line.reserve(8 + it.value.size() + it.blanks + it.comment.size());
            line += "   ";
            line += it.value;
            line += last ? ';' : ',';
            line.append(static_cast<size_t>(it.blanks), ' ');
            line += '!';
            line += it.comment;
            lines_.push_back(std::move(line));
        }
        items_.clear();
    }

private:
    std::vector<std::string>& lines_;
    Ended ended_;
    std::string type_, cls_;
    std::vector<Item> items_;
    bool open_ = false;
};

// A run of Fields that makes one IDF object, with its place in the engine's
// field order when the dictionary gives one.
struct Segment {
    std::string type;
    size_t begin = 0, end = 0;  // Field indexes [begin, end)
    const IddObject* idd = nullptr;
    std::vector<int> slot;  // engine field index of each Field; empty: write in order
};

class Converter {
public:
    Converter(const XmlDocument& doc, const Idd* idd)
        : doc_(doc),
          idd_(idd),
          out_(result_.lines,
               [this](const std::string& type, const std::string& cls,
                      const std::vector<Item>& items) { NoteMissing(type, cls, items); }) {}

    ConversionResult Run() {
        XmlElement root = doc_.Root();
        if (!root) throw ConversionError("empty project file");
        if (root.Name() != "EnergyPlusRoot")
            throw ConversionError(Format(Msg().MsgNotAProject, {root.Name()}));
        CollectGroups(root);
        for (XmlElement group = root.FirstChild(); group; group = group.NextSibling())
            for (XmlElement object = group.FirstChild(); object; object = object.NextSibling())
                WriteElement(object);
        out_.Close();
        DropUnnamedSurfaceGroups();
        WriteBicubicPartLoadCurves(result_.lines);
        PutCompanionCoilsOnBranches(result_.lines);
        SettleOutdoorAirNodes(result_.lines);
        NoteRepeatedUniques();
        if (curveMissing_) result_.missing.push_back(Msg().MsgCurvesWhere);
        if (idd_) {
            EngineNeeds needs = FindEngineNeeds(result_.lines, *idd_, result_.classes);
            result_.conditions = std::move(needs.conditions);
            result_.setpoints = std::move(needs.setpoints);
            result_.places = std::move(needs.places);
            result_.idle = std::move(needs.idle);
            result_.warned = std::move(needs.warned);
            // What a component needs waits until it stands where it runs.
            for (const auto& object : needs.runElsewhere)
                for (std::vector<std::string>* lines : {&result_.missing, &result_.blankSizes})
                    std::erase_if(*lines, [&](const std::string& l) {
                        return NamesObject(l, object.first, object.second);
                    });
        }
        return std::move(result_);
    }

private:
    // Types the engine takes once (a second Sizing:Parameters made in the
    // system data list stops it), in the order first written.
    void NoteRepeatedUniques() {
        if (!idd_) return;
        std::vector<std::pair<const IddObject*, int>> counts;
        for (const WrittenObject& w : WrittenObjects(result_.lines)) {
            const IddObject* o = idd_->Find(w.type);
            if (!o || !o->uniqueObject) continue;
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [o](const auto& c) { return c.first == o; });
            if (it == counts.end())
                counts.emplace_back(o, 1);
            else
                ++it->second;
        }
        for (const auto& [o, n] : counts)
            if (n > 1)
                result_.repeated.push_back(
                    Format(Msg().MsgRepeatedUnique, {o->type, std::to_string(n)}));
    }

    // The classes no values make an object the engine runs.
    void NoteCannotRun(std::string_view type, const std::string& idfType, const std::string& name) {
        static constexpr struct {
            std::string_view type;
            std::string Messages::*why;
        } kCannotRun[] = {{"TChiller_Spark_EChiller", &Messages::MsgSparkChillerCannotRun}};
        for (const auto& c : kCannotRun)
            if (type == c.type)
                result_.cannotRun.push_back(
                    Format(Msg().MsgCannotRunObject, {idfType, name, Msg().*c.why}));
    }

    // Pass 1: zone lists of the zone nodes, and the radiant surface groups.
    void CollectGroups(XmlElement root) {
        for (XmlElement group = root.FirstChild(); group; group = group.NextSibling()) {
            for (XmlElement object = group.FirstChild(); object; object = object.NextSibling()) {
                std::string type = object.Attribute("Type");
                if (type == "TControlledZoneEquipConfiguration") {
                    if (!object.HasAttribute("BelongedGroup"))
                        throw ConversionError(Format(Msg().MsgZoneNodeNoGroup, {NameOf(object)}));
                    if (object.ChildCount() < 4)
                        throw ConversionError(
                            Format(Msg().MsgZoneNodeIncomplete, {NameOf(object)}));
                    std::string key = object.Attribute("BelongedGroup");
                    if (object.Child(3).Text().empty())
                        result_.noZones.push_back(Format(Msg().MsgZoneGroupWithoutZones, {key}));
                    if (!zoneIndex_.count(key)) zoneIndex_.emplace(key, zoneLists_.size());
                    zoneLists_.push_back(SplitByChar(object.Child(3).Text()));
                } else if (type == kSurfaceGroup) {
                    XmlElement nameField = object.FirstChild();
                    if (!nameField) continue;
                    // A group without a name is found by no member field;
                    // the groups after it still are.
                    std::string name = nameField.Text();
                    if (!name.empty() && !surfaceGroups_.count(name))
                        surfaceGroups_.emplace(name, nameField);
                }
                for (XmlElement c = object.FirstChild(); c; c = c.NextSibling())
                    if (c.Name() == "Field" && !IsZoneInletField(type, c))
                        fieldTexts_.insert(NameKey(c.Text()));
            }
        }
    }

    const std::vector<std::string>* LookupAndSplit(const std::string& key) const {
        auto it = zoneIndex_.find(key);
        return it == zoneIndex_.end() ? nullptr : &zoneLists_[it->second];
    }

    void WriteElement(XmlElement object) {
        std::string type = object.Attribute("Type");
        if (IsLinkType(type)) return;
        std::vector<FieldInfo> fields = FieldsOf(object);
        int fixed = FixedFieldsOfList(type);
        if (fields.empty() && fixed < 0) return;  // nothing to write

        std::string idfType = object.Attribute("IdfType");
        std::string name = fields.empty() ? std::string() : fields.front().text;
        if (idfType.empty()) throw ConversionError(Format(Msg().MsgNoIdfType, {type, name}));
        ctxClass_ = type;
        CheckType(idfType);
        ctxType_ = idfType;
        ctxName_ = name;
        NoteCannotRun(type, idfType, name);
        NameEstimationParameters(fields, idfType);
        // A zone's inlet node (or node list) that nothing else names, letter
        // case aside, is air no link brings: the engine would stop on an
        // inlet nothing feeds.
        if (type == kZoneNode)
            for (FieldInfo& f : fields)
                if (IsZoneInletField(type, f.element) && !fieldTexts_.count(NameKey(f.text)))
                    f.text.clear();

        if (type == kZoneNode) {
            // Named by its group where it is written without a zone.
            groupOfBlank_ = object.Attribute("BelongedGroup");
            WriteObject(object, fields, idfType);
            out_.Close();
            groupOfBlank_.clear();
        } else if (fixed >= 0) {
            WriteList(object, fields, fixed, idfType);
        } else if (type == kSurfaceGroup) {
            // Kept only when a value written names it (DropUnnamedSurfaceGroups).
            out_.Close();
            WrittenGroup g{name, result_.lines.size(), 0, result_.missing.size(), 0};
            writingGroup_ = true;
            WriteObject(object, fields, idfType);
            out_.Close();
            writingGroup_ = false;
            g.lineEnd = result_.lines.size();
            g.missingEnd = result_.missing.size();
            writtenGroups_.push_back(std::move(g));
        } else {
            WriteObject(object, fields, idfType);
        }
    }

    // The radiant surface groups no value written names: the radiant units
    // that take a group's surfaces in place leave its own object unused.
    void DropUnnamedSurfaceGroups() {
        for (auto g = writtenGroups_.rbegin(); g != writtenGroups_.rend(); ++g) {
            if (namedValues_.count(NameKey(g->name))) continue;
            auto at = [](auto& v, size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(i); };
            result_.lines.erase(at(result_.lines, g->lineBegin), at(result_.lines, g->lineEnd));
            result_.missing.erase(at(result_.missing, g->missingBegin),
                                  at(result_.missing, g->missingEnd));
        }
    }

    // An object type of the element being written, which names its class
    // when it is not one.
    void CheckType(const std::string& idfType) const {
        if (HoldsStructureChar(idfType) || TrimBlanks(idfType).empty())
            throw ConversionError(Format(Msg().MsgBadObjectType, {idfType, ctxClass_}));
    }

    void AddValue(std::string value, const std::string& fieldName, int blanks) {
        if (HoldsStructureChar(value) &&
            !(IsCompactScheduleField(segType_, fieldName) && IsTwoFieldScheduleLine(value)))
            throw ConversionError(
                Format(Msg().MsgBadValue,
                       {value, FieldText(segType_, fieldName, ctxClass_), ctxType_, ctxName_}));
        if (fieldName.find_first_of("\r\n") != std::string::npos)
            throw ConversionError(Format(Msg().MsgBadFieldName, {fieldName, ctxType_, ctxName_}));
        if (!writingGroup_ && !inlineMembers_ && !value.empty())
            namedValues_.insert(NameKey(value));
        out_.Add({std::move(value), fieldName, blanks, false});
    }

    // The zone groups an element is written for: the first piece of its
    // BelongedGroup; for a node list every group that claims it (said at
    // IDF File). None for "N".
    std::vector<std::string> GroupsOf(XmlElement object, const std::string& idfType) {
        const std::string belonged = object.Attribute("BelongedGroup");
        std::vector<std::string> groups;
        if (object.Attribute("Type") == "TNodeList") {
            for (std::string& g : SplitByChar(belonged))
                if (!g.empty() && g != "N" &&
                    std::find(groups.begin(), groups.end(), g) == groups.end())
                    groups.push_back(std::move(g));
        } else if (std::string g = FirstPiece(belonged); !g.empty() && g != "N") {
            groups.push_back(std::move(g));
        }
        if (groups.size() > 1) {
            std::string named;
            for (const std::string& g : groups) named += (named.empty() ? "\"" : ", \"") + g + "\"";
            result_.shared.push_back(Format(Msg().MsgSharedList, {idfType, ctxName_, named}));
        }
        return groups;
    }

    // Object rule.
    void WriteObject(XmlElement object, const std::vector<FieldInfo>& fields,
                     const std::string& idfType) {
        const std::vector<std::string> groups = GroupsOf(object, idfType);
        std::vector<Segment> segments = SegmentsOf(fields, idfType, !groups.empty());
        if (groups.empty()) {
            for (const auto& seg : segments) WriteSegment(seg, fields, nullptr, 0, true);
            return;
        }
        bool first = true;  // the values no field takes are noted once
        for (const std::string& group : groups) {
            const std::vector<std::string>* zones = LookupAndSplit(group);
            if (!zones) {
                result_.leftOut.push_back(
                    Format(Msg().MsgLeftOutObject, {idfType, ctxName_, group}));
                continue;
            }
            for (size_t i = 0; i < zones->size(); ++i, first = false)
                for (const auto& seg : segments) WriteSegment(seg, fields, &(*zones)[i], i, first);
        }
    }

    std::vector<Segment> SegmentsOf(const std::vector<FieldInfo>& fields,
                                    const std::string& idfType, bool zoneMode) {
        std::vector<Segment> segments;
        for (size_t k = 0; k < fields.size(); ++k) {
            if (k == 0 || !fields[k].unitType.empty()) {
                if (!segments.empty()) segments.back().end = k;
                Segment s;
                s.type = fields[k].unitType.empty() ? idfType : fields[k].unitType;
                if (!fields[k].unitType.empty()) CheckType(s.type);
                s.begin = k;
                segments.push_back(std::move(s));
            }
        }
        if (!segments.empty()) segments.back().end = fields.size();
        for (auto& s : segments) PlaceInEngineOrder(s, fields, zoneMode);
        return segments;
    }

    // Fills seg.slot when every named Field names a distinct field of the
    // engine object and they do not already stand in the engine's order. A
    // Field without a name has no counterpart in the engine object and is
    // left out (slot -1) rather than pushing later values out of place.
    void PlaceInEngineOrder(Segment& seg, const std::vector<FieldInfo>& fields, bool zoneMode) {
        if (!idd_) return;
        const IddObject* o = idd_->Find(seg.type);
        if (!o) return;
        std::vector<int> slot;
        std::vector<char> used(o->fields.size(), 0);
        int maxSlot = -1, surfaceSlot = -1;
        for (size_t k = seg.begin; k < seg.end; ++k) {
            if (fields[k].name.empty()) {
                slot.push_back(-1);
                continue;
            }
            const std::vector<int>* candidates = o->FieldIndexes(fields[k].name);
            if (!candidates) return;
            int chosen = -1;
            for (int c : *candidates)
                if (!used[static_cast<size_t>(c)]) {
                    chosen = c;
                    break;
                }
            if (chosen < 0) return;
            used[static_cast<size_t>(chosen)] = 1;
            maxSlot = std::max(maxSlot, chosen);
            if (zoneMode && fields[k].flag == "4") surfaceSlot = chosen;
            slot.push_back(chosen);
        }
        // An inline surface group writes several fields from its place, so
        // it has to be the last field written.
        if (surfaceSlot >= 0 && surfaceSlot != maxSlot) return;
        seg.idd = o;
        seg.slot = std::move(slot);
    }

    void WriteSegment(const Segment& seg, const std::vector<FieldInfo>& fields,
                      const std::string* zone, size_t zoneIndex, bool noteUnwritten) {
        out_.Open(seg.type, ctxClass_);
        segType_ = seg.type;
        if (noteUnwritten) {
            NoteUnwritten(seg, fields);
            NoteBlankSizes(seg, fields);
        }
        if (seg.slot.empty()) {
            for (size_t k = seg.begin; k < seg.end; ++k) WriteField(fields[k], zone, zoneIndex);
            return;
        }
        int maxSlot = *std::max_element(seg.slot.begin(), seg.slot.end());  // -1: none named
        bool surfaceGroup = false;
        for (size_t k = seg.begin; k < seg.end; ++k)
            if (zone && fields[k].flag == "4") surfaceGroup = true;
        int count = maxSlot + 1;
        if (!surfaceGroup) count = std::max(count, seg.idd->minFields);
        std::vector<int> fieldAt(static_cast<size_t>(count), -1);
        for (size_t k = seg.begin; k < seg.end; ++k)
            if (seg.slot[k - seg.begin] >= 0)
                fieldAt[static_cast<size_t>(seg.slot[k - seg.begin])] = static_cast<int>(k);
        const size_t moved = CloseListGaps(*seg.idd, fields, fieldAt);
        int blanks = zone ? kZoneBlanks : kFieldBlanks;
        for (int j = 0; j < static_cast<int>(fieldAt.size()); ++j) {
            int k = fieldAt[static_cast<size_t>(j)];
            if (k >= 0 && static_cast<size_t>(j) >= moved &&
                static_cast<size_t>(j) < seg.idd->fields.size()) {
                // A member moved up into an empty member's place takes its name.
                FieldInfo member = fields[static_cast<size_t>(k)];
                member.name = seg.idd->fields[static_cast<size_t>(j)].name;
                WriteField(member, zone, zoneIndex, seg.idd->Field(static_cast<size_t>(j)));
            } else if (k >= 0)
                WriteField(fields[static_cast<size_t>(k)], zone, zoneIndex,
                           seg.idd->Field(static_cast<size_t>(j)));
            else
                AddValue({},
                         j < static_cast<int>(seg.idd->fields.size())
                             ? seg.idd->fields[static_cast<size_t>(j)].name
                             : std::string(),
                         blanks);
        }
        if (IsEstimationCoil(seg.type)) NoteMissingParameters(seg, fields);
    }

    // In a list of single members (the engine's "\extensible:1"), an empty
    // member the relation workbook lets go is dropped and the members after
    // it move up: the engine stops on a blank name inside the list. Answers
    // the first place that changed, fieldAt.size() when none did.
    static size_t CloseListGaps(const IddObject& o, const std::vector<FieldInfo>& fields,
                                std::vector<int>& fieldAt) {
        if (o.extensible != 1 || o.extensibleStart < 0) return fieldAt.size();
        const size_t start = static_cast<size_t>(o.extensibleStart);
        auto gone = [&](int k) {
            return k >= 0 && fields[static_cast<size_t>(k)].text.empty() &&
                   fields[static_cast<size_t>(k)].element.HasAttribute("DeleteIfNull");
        };
        size_t first = start;
        while (first < fieldAt.size() && !gone(fieldAt[first])) ++first;
        bool filledAfter = false;  // else only trailing members are empty: nothing moves
        for (size_t j = first; j < fieldAt.size(); ++j)
            if (fieldAt[j] >= 0 && !gone(fieldAt[j])) filledAfter = true;
        if (!filledAfter) return fieldAt.size();
        size_t to = first;
        for (size_t j = first; j < fieldAt.size(); ++j)
            if (!gone(fieldAt[j])) fieldAt[to++] = fieldAt[j];
        // The trailing places stay, empty: the minimum the dictionary asks.
        const size_t keep = std::max(to, static_cast<size_t>(std::max(o.minFields, 0)));
        fieldAt.resize(std::min(keep, fieldAt.size()));
        for (size_t j = to; j < fieldAt.size(); ++j) fieldAt[j] = -1;
        return first;
    }

    // The numbered parameters of a parameter-estimation coil that the
    // engine needs, written without a value.
    void NoteMissingParameters(const Segment& seg, const std::vector<FieldInfo>& fields) {
        const std::vector<Item>& items = out_.Pending();
        const std::string name = items.empty() ? std::string() : items.front().value;
        for (std::string_view field : ParameterFields(fields, seg.begin, seg.end)) {
            const int j = seg.idd->FieldIndex(field);
            if (j < 0 || !NeedsValue(field)) continue;
            if (static_cast<size_t>(j) < items.size() &&
                !TrimBlanks(items[static_cast<size_t>(j)].value).empty())
                continue;
            result_.missing.push_back(
                Format(Msg().MsgMissingValue,
                       {seg.idd->type, name, FieldText(seg.idd->type, field, ctxClass_)}));
        }
    }

    // The required fields of an object written that have no value, by the
    // input checker's rule: the engine stops on them; `cls` wrote it.
    void NoteMissing(const std::string& type, const std::string& cls,
                     const std::vector<Item>& items) {
        if (!items.empty()) result_.classes.Add(type, items.front().value, cls);
        const IddObject* o = idd_ ? idd_->Find(type) : nullptr;
        if (!o) return;
        std::vector<std::string> values;
        values.reserve(items.size());
        for (const Item& it : items) values.push_back(it.value);
        std::string name = values.empty() ? std::string() : values.front();
        if (name.empty()) name = groupOfBlank_;
        std::vector<size_t> blank = o->BlankRequiredFields(values);
        for (size_t j : NeededBlankFields(*o, values))
            if (std::find(blank.begin(), blank.end(), j) == blank.end()) blank.push_back(j);
        for (size_t j : blank) {
            const std::string field = FieldText(o->type, o->FieldName(j), cls);
            if (const std::string port = ConnectorPortOf(o->type, o->FieldName(j)); !port.empty()) {
                result_.missing.push_back(
                    Format(Msg().MsgConnectorBranchMissing, {o->type, name, field, port}));
                continue;
            }
            curveMissing_ =
                curveMissing_ || NormaliseFieldName(o->FieldName(j)).ends_with("curve name");
            const std::string from = NeededFrom(o->type, o->FieldName(j));
            if (j < items.size() && !items[j].refusedWord.empty())
                result_.missing.push_back(Format(Msg().MsgSizingWordRefused,
                                                 {o->type, name, field, items[j].refusedWord}));
            else if (!from.empty())
                result_.missing.push_back(
                    Format(Msg().MsgMissingValueFrom, {o->type, name, field, from}));
            else
                result_.missing.push_back(Format(Msg().MsgMissingValue, {o->type, name, field}));
        }
    }

    // The port of a splitter or mixer whose branch the field names ("outlet
    // 2"); "" for any other field. The editor fills these fields from the
    // branches that hold the components linked at the ports.
    static std::string ConnectorPortOf(std::string_view type, std::string_view field) {
        if (!SameTextNoCase(type, "Connector:Splitter") && !SameTextNoCase(type, "Connector:Mixer"))
            return {};
        const std::string f = NormaliseFieldName(field);
        const Messages& m = Msg();
        for (const auto& [prefix, word] :
             {std::pair{std::string_view("inlet branch"), &m.MsgConnectorInlet},
              std::pair{std::string_view("outlet branch"), &m.MsgConnectorOutlet}}) {
            if (!f.starts_with(prefix) || !f.ends_with(" name")) continue;
            const std::string number(TrimBlanks(
                std::string_view(f).substr(prefix.size(), f.size() - prefix.size() - 5)));
            return number.empty() ? *word : Format(m.MsgConnectorNumberedPort, {*word, number});
        }
        return {};
    }

    // The blank sizes of an element that the engine reads as 0, where a new
    // object of its class has "autosize" (or "autocalculate"); once per
    // element.
    void NoteBlankSizes(const Segment& seg, const std::vector<FieldInfo>& fields) {
        if (seg.slot.empty()) return;
        std::vector<std::string> values(seg.idd->fields.size());
        for (size_t k = seg.begin; k < seg.end; ++k)
            if (const int j = seg.slot[k - seg.begin];
                j >= 0 && static_cast<size_t>(j) < values.size())
                values[static_cast<size_t>(j)] = fields[k].text;
        for (size_t k = seg.begin; k < seg.end; ++k) {
            const int j = seg.slot[k - seg.begin];
            if (j < 0 || fields[k].constant || !TrimBlanks(fields[k].text).empty()) continue;
            const IddField& f = seg.idd->fields[static_cast<size_t>(j)];
            const std::string_view word = NewObjectSizing(ctxClass_, seg.idd->type, f.name);
            if (word.empty() || !(f.autosizable || f.autocalculatable) || f.defaultValue ||
                seg.idd->RequiredAt(static_cast<size_t>(j)) ||
                NeedsRuleFor(*seg.idd, static_cast<size_t>(j)) ||
                !SizeInUse(*seg.idd, static_cast<size_t>(j), values))
                continue;
            result_.blankSizes.push_back(Format(
                Msg().MsgBlankSize,
                {seg.type, fields[seg.begin].text, FieldText(seg.type, f.name, ctxClass_), word}));
        }
    }

    // "autosize" or "autocalculate": a value the engine works out itself,
    // which it does as well without a field to take it.
    static bool IsSizingWord(std::string_view text) {
        const std::string_view word = TrimBlanks(text);
        return SameTextNoCase(word, "autosize") || SameTextNoCase(word, "autocalculate");
    }

    // The values of Fields that the engine order leaves out, once per element.
    void NoteUnwritten(const Segment& seg, const std::vector<FieldInfo>& fields) {
        if (seg.slot.empty()) return;
        for (size_t k = seg.begin; k < seg.end; ++k) {
            if (seg.slot[k - seg.begin] >= 0 || fields[k].text.empty() || fields[k].derived ||
                fields[k].used || IsSizingWord(fields[k].text))
                continue;
            // A new object's own value is no value anybody typed.
            if (TrimBlanks(fields[k].text) == NewObjectValue(ctxClass_, fields[k].property))
                continue;
            std::string property =
                fields[k].property.empty() ? "#" + std::to_string(k + 1) : fields[k].property;
            result_.unwritten.push_back(
                Format(Msg().MsgUnwrittenValue, {seg.type, ctxName_, property, fields[k].text}));
        }
    }

    // "autosize" or "autocalculate" (an older form's item) where the
    // engine's field does not take that word stops the engine: the other
    // word where the field takes it, else nothing (the field's default; a
    // required field is then listed as missing). None: the text stands.
    static std::optional<std::string> SizingWordFor(const IddField& engine,
                                                    const std::string& text) {
        const std::string_view word = TrimBlanks(text);
        const bool size = SameTextNoCase(word, "autosize");
        if (!size && !SameTextNoCase(word, "autocalculate")) return std::nullopt;
        if (size ? engine.autosizable : engine.autocalculatable) return std::nullopt;
        if (engine.autosizable) return "autosize";
        if (engine.autocalculatable) return "autocalculate";
        return std::string();
    }

    // The number a class stored for "autosize" in a field the engine sizes
    // (the direct-fired chiller-heater's flow rates held -88888 when new):
    // the engine would read it as a negative flow.
    bool StandsForAutosize(const IddField& engine, const std::string& text) const {
        static constexpr struct {
            std::string_view cls, field;
            double value;
        } kSentinels[] = {
            {"TChiller_DirectFiredAbsorption", "Design Chilled Water Flow Rate", -88888},
            {"TChiller_DirectFiredAbsorption", "Design Hot Water Flow Rate", -88888},
        };
        if (!engine.autosizable) return false;
        const std::optional<double> x = ParseIddNumber(text);
        if (!x) return false;
        for (const auto& s : kSentinels)
            if (*x == s.value && SameTextNoCase(ctxClass_, s.cls) &&
                SameTextNoCase(engine.name, s.field))
                return true;
        return false;
    }

    // `engine`: the dictionary's field the value goes to, when known. A
    // value the relation workbook made from older layouts' texts takes the
    // dictionary's spelling of a choice key ("flow/person": "Flow/Person");
    // an older form's item the engine refuses takes the key it stands for.
    void WriteField(const FieldInfo& f, const std::string* zone, size_t i,
                    const IddField* engine = nullptr) {
        if (engine && StandsForAutosize(*engine, f.text)) {
            FieldInfo taken = f;
            taken.text = "autosize";
            WriteField(taken, zone, i);
            return;
        }
        if (engine)
            if (std::optional<std::string> word = SizingWordFor(*engine, f.text)) {
                FieldInfo taken = f;
                taken.text = std::move(*word);
                const size_t before = out_.Pending().size();
                WriteField(taken, zone, i);
                if (taken.text.empty() && out_.Pending().size() == before + 1)
                    out_.Last().refusedWord = std::string(TrimBlanks(f.text));
                return;
            }
        const std::string* key = nullptr;
        if (engine && engine->type == IddFieldType::Choice)
            key = f.constant ? engine->FindKey(f.text) : engine->FindOlderKey(f.text);
        if (!zone) {
            AddValue(key ? *key : f.text, f.name, kFieldBlanks);
            return;
        }
        const std::string& flag = f.flag;
        if (flag == "1") {
            AddValue(f.text.empty() ? std::string() : *zone + "_" + f.text, f.name, kZoneBlanks);
        } else if (flag == "2") {
            AddValue(*zone, f.name, kZoneBlanks);
        } else if (flag == "3") {
            auto pieces = SplitByChar(f.text);
            AddValue(i < pieces.size() ? pieces[i] : std::string(), f.name, kZoneBlanks);
        } else if (flag == "4") {
            WriteSurfaceGroup(f, i);
        } else {
            AddValue(key ? *key : f.text, f.name, kZoneBlanks);
        }
    }

    // The members of the radiant surface group named by piece i, inline.
    void WriteSurfaceGroup(const FieldInfo& f, size_t i) {
        auto pieces = SplitByChar(f.text);
        if (i >= pieces.size()) return;
        auto it = surfaceGroups_.find(pieces[i]);
        if (it == surfaceGroups_.end()) return;
        inlineMembers_ = true;
        for (XmlElement s = it->second.NextSibling(); s; s = s.NextSibling()) {
            if (s.Name() != "Field") continue;
            std::string text = s.Text();
            if (text.empty()) continue;
            AddValue(std::move(text), s.Attribute("Name"), kFieldBlanks);
        }
        inlineMembers_ = false;
    }

    // List rule.
    void WriteList(XmlElement object, const std::vector<FieldInfo>& fields, int fixed,
                   const std::string& idfType) {
        std::vector<std::string> entries = SplitByChar(object.Attribute("BelongedGroup"));
        size_t members = fields.size() > static_cast<size_t>(fixed)
                             ? fields.size() - static_cast<size_t>(fixed)
                             : 0;
        if (entries.size() < members)
            throw ConversionError(
                Format(Msg().MsgListEntriesMissing, {object.Attribute("Type"), ctxName_}));
        out_.Open(idfType, ctxClass_);
        segType_ = idfType;
        const size_t fixedCount = std::min(fields.size(), static_cast<size_t>(fixed));
        WriteFixedFields(fields, fixedCount, idfType);
        const bool branches =
            object.Attribute("Type") == "TMySplitter" || object.Attribute("Type") == "TMixer";
        for (size_t k = fixedCount; k < fields.size(); ++k) {
            const FieldInfo& f = fields[k];
            const std::string& entry = entries[k - static_cast<size_t>(fixed)];
            if (branches && f.text.empty()) {
                const bool splitter = object.Attribute("Type") == "TMySplitter";
                result_.portsWithoutBranch.push_back(
                    Format(splitter ? Msg().MsgOutletWithoutBranch : Msg().MsgInletWithoutBranch,
                           {idfType, ctxName_, std::to_string(k - fixedCount + 1)}));
            }
            if (entry == "N") {
                AddValue(f.text, f.name, kFieldBlanks);
                continue;
            }
            const std::vector<std::string>* zones = LookupAndSplit(entry);
            if (!zones) {
                result_.leftOut.push_back(
                    Format(Msg().MsgLeftOutMember, {idfType, ctxName_, f.text, entry}));
                continue;
            }
            for (const auto& z : *zones) {
                if (f.text.empty()) {
                    if (f.name.find_first_of("\r\n") != std::string::npos)
                        throw ConversionError(
                            Format(Msg().MsgBadFieldName, {f.name, ctxType_, ctxName_}));
                    out_.Add({{}, f.name, kFieldBlanks, true});
                } else {
                    AddValue(z + "_" + f.text, f.name, kFieldBlanks);
                }
            }
        }
        out_.Close();
    }

    // The fixed Fields of a list, placed under the dictionary's fields before
    // its first member field (some lists have fields the editor does not
    // fill there); in their order when the dictionary cannot place them.
    void WriteFixedFields(const std::vector<FieldInfo>& fields, size_t count,
                          const std::string& idfType) {
        const IddObject* o = idd_ ? idd_->Find(idfType) : nullptr;
        std::vector<int> fieldAt;
        if (o && o->extensibleStart >= static_cast<int>(count)) {
            fieldAt.assign(static_cast<size_t>(o->extensibleStart), -1);
            for (size_t k = 0; k < count; ++k) {
                const std::vector<int>* candidates = o->FieldIndexes(fields[k].name);
                int chosen = -1;
                if (candidates)
                    for (int c : *candidates)
                        if (c < o->extensibleStart && fieldAt[static_cast<size_t>(c)] < 0) {
                            chosen = c;
                            break;
                        }
                if (chosen < 0) {
                    fieldAt.clear();
                    break;
                }
                fieldAt[static_cast<size_t>(chosen)] = static_cast<int>(k);
            }
        }
        if (fieldAt.empty()) {
            for (size_t k = 0; k < count; ++k)
                AddValue(fields[k].text, fields[k].name, kFieldBlanks);
            return;
        }
        for (size_t j = 0; j < fieldAt.size(); ++j) {
            if (fieldAt[j] >= 0) {
                const FieldInfo& f = fields[static_cast<size_t>(fieldAt[j])];
                AddValue(f.text, f.name, kFieldBlanks);
            } else {
                AddValue({}, o->fields[j].name, kFieldBlanks);
            }
        }
    }

    const XmlDocument& doc_;
    const Idd* idd_;
    ConversionResult result_;
    IdfOut out_;
    std::unordered_map<std::string, size_t> zoneIndex_;  // first zone node of each group
    std::vector<std::vector<std::string>> zoneLists_;
    std::unordered_map<std::string, XmlElement> surfaceGroups_;
    // The texts of every Field but the zones' inlets, as NameKey.
    std::unordered_set<std::string> fieldTexts_;
    // Surface group objects as written, and every value that may name one.
    struct WrittenGroup {
        std::string name;
        size_t lineBegin, lineEnd, missingBegin, missingEnd;
    };
    std::vector<WrittenGroup> writtenGroups_;
    std::unordered_set<std::string> namedValues_;  // NameKey of each value written
    bool writingGroup_ = false, inlineMembers_ = false;
    bool curveMissing_ = false;                 // a curve's name among the missing values
    std::string ctxClass_, ctxType_, ctxName_;  // the element being written, for messages
    std::string groupOfBlank_;                  // the zone group of a zone node being written
    std::string segType_;                       // the IDF object being written
};

}  // namespace

void PruneEmptyDeletableFields(XmlDocument& doc) {
    XmlElement root = doc.Root();
    if (!root) return;
    std::vector<XmlElement> drop;
    for (XmlElement group = root.FirstChild(); group; group = group.NextSibling()) {
        for (XmlElement object = group.FirstChild(); object; object = object.NextSibling()) {
            // Walk the Fields backwards; within one IDF object, an empty
            // deletable Field goes only while no non-empty Field follows.
            bool filledAfter = false;
            for (XmlElement c = object.LastChild(); c; c = c.PreviousSibling()) {
                if (c.Name() != "Field") continue;
                bool opens = !c.Attribute("UnitType").empty();
                bool empty = c.Text().empty();
                if (empty && !filledAfter && !opens && c.HasAttribute("DeleteIfNull"))
                    drop.push_back(c);
                if (!empty) filledAfter = true;
                if (opens) filledAfter = false;  // the Fields before belong to another object
            }
            for (XmlElement c : drop) object.RemoveChild(c);
            drop.clear();
        }
    }
}

namespace {

// Prunes the project's empty deletable fields and saves the pruned copy as
// `projectPath` + "XXX".
void PruneAndKeep(XmlDocument& doc, const std::string& projectPath) {
    PruneEmptyDeletableFields(doc);
    doc.SaveFile(projectPath + "XXX");
}

}  // namespace

void RemoveEmptyDeletableFields(const std::string& projectPath) {
    XmlDocument doc = XmlDocument::LoadFile(projectPath);
    PruneAndKeep(doc, projectPath);
}

namespace {

// What a zone field takes besides the building's zones.
enum class ZoneField { None, Zone, ZoneOrZoneList };

// Whether the dictionary fills field `name` of `type` from the zones (its
// object list "ZoneNames"), or from the zones and zone lists.
ZoneField ZoneFieldOf(const Idd& idd, std::string_view type, std::string_view name) {
    const IddObject* object = idd.Find(type);
    const std::vector<int>* at = object ? object->FieldIndexes(name) : nullptr;
    if (!at) return ZoneField::None;
    ZoneField kind = ZoneField::None;
    for (const std::string& list : object->fields[static_cast<size_t>(at->front())].objectLists) {
        if (SameTextNoCase(list, "ZoneAndZoneListNames")) return ZoneField::ZoneOrZoneList;
        if (SameTextNoCase(list, "ZoneNames")) kind = ZoneField::Zone;
    }
    return kind;
}

}  // namespace

void NoteUnknownZones(ConversionResult& result, const std::vector<std::string>& zones,
                      const std::vector<std::string>& zoneLists, const Idd& idd) {
    std::unordered_set<std::string> known, lists;
    for (const std::string& z : zones) known.insert(NameKey(z));
    for (const std::string& l : zoneLists) lists.insert(NameKey(l));
    for (const WrittenObject& o : WrittenObjects(result.lines)) {
        if (o.end - o.begin < 2) continue;
        for (size_t i = o.begin + 1; i < o.end; ++i) {
            const std::string_view field = WrittenFieldName(result.lines[i]);
            const ZoneField kind = ZoneFieldOf(idd, o.type, field);
            const std::string zone = WrittenValue(result.lines[i]);
            if (kind == ZoneField::None || zone.empty()) continue;
            const std::string key = NameKey(zone);
            if (known.count(key) || (kind == ZoneField::ZoneOrZoneList && lists.count(key)))
                continue;
            const std::string name = WrittenValue(result.lines[o.begin + 1]);
            result.unknownZones.push_back(Format(
                Msg().MsgUnknownZone,
                {o.type, name, FieldText(o.type, field, result.classes.Of(o.type, name)), zone}));
        }
    }
}

ConversionResult ConvertProjectDocument(const XmlDocument& doc, const Idd* idd) {
    return Converter(doc, idd).Run();
}

ConversionResult ConvertHvacXmlToIdf(const std::string& projectPath, const Idd* idd) {
    XmlDocument doc = XmlDocument::LoadFile(projectPath);
    PruneAndKeep(doc, projectPath);
    ConversionResult result = ConvertProjectDocument(doc, idd);

    platform::text::TextWriter out(projectPath + ".idf");
    auto unmappable = [](char32_t) -> std::string { throw std::range_error("unmappable"); };
    for (const auto& line : result.lines) {
        try {
            out.WriteLine(platform::text::Utf8ToGbk(line, unmappable));
        } catch (const std::range_error&) {
            throw ConversionError(Format(Msg().MsgNotInCodePage, {line}));
        }
    }
    out.Commit();
    return result;
}

}  // namespace solwick
