#include "launcher/idd.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "launcher/idf_text.h"
#include "platform/text/line_reader.h"

namespace solwick {

namespace {

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The count at the start of `text` ("5 comment"); 0 when there is none or
// it does not fit.
int ReadCount(std::string_view text) {
    text = TrimBlanks(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && value > 0 ? value : 0;
}

// "A12" or "N3": a field token; 'A' or 'N' (upper case) when it is one.
char FieldTokenKind(std::string_view t) {
    if (t.size() < 2) return 0;
    char kind = t[0] == 'a' ? 'A' : t[0] == 'n' ? 'N' : t[0];
    if (kind != 'A' && kind != 'N') return 0;
    for (size_t i = 1; i < t.size(); ++i)
        if (!IsDigit(t[i])) return 0;
    return kind;
}

// A property name: letters and '-' after the "\" ("min-fields",
// "minimum"), case folded; `rest` gets the text after it.
std::string PropertyName(std::string_view prop, std::string_view& rest) {
    size_t n = 0;
    while (n < prop.size() && (IsAlpha(prop[n]) || prop[n] == '-')) ++n;
    rest = prop.substr(n);
    return LowerCopy(prop.substr(0, n));
}

IddFieldType TypeFromName(std::string_view value, bool numeric) {
    std::string t = LowerCopy(TrimBlanks(value));
    if (t == "choice") return IddFieldType::Choice;
    if (t == "object-list") return IddFieldType::ObjectList;
    if (t == "node") return IddFieldType::Node;
    if (t == "external-list") return IddFieldType::ExternalList;
    if (t == "integer") return IddFieldType::Integer;
    if (t == "real") return IddFieldType::Real;
    if (t == "alpha") return IddFieldType::Alpha;
    return numeric ? IddFieldType::Real : IddFieldType::Alpha;
}

// The number after a bound: "> 0.0", " 1", " >0".
void ReadBound(std::string_view rest, char strict, std::optional<double>& value, bool& exclusive) {
    rest = TrimBlanks(rest);
    if (!rest.empty() && rest[0] == strict) {
        exclusive = true;
        rest.remove_prefix(1);
    }
    // The bound is the first word; some lines carry words after it.
    rest = TrimBlanks(rest);
    value = ParseIddNumber(rest.substr(0, rest.find_first_of(" \t")));
}

}  // namespace

std::string NormaliseFieldName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    bool blank = false;
    for (char c : TrimBlanks(name)) {
        if (static_cast<unsigned char>(c) <= ' ') {
            blank = true;
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    return out;
}

std::optional<double> ParseIddNumber(std::string_view text) {
    text = TrimBlanks(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    std::string normal(text.substr(0, i));
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < text.size() && IsDigit(text[j])) ++j, ++expDigits;
        if (expDigits == 0) return std::nullopt;
        normal += 'e';
        normal += text.substr(i + 1, j - i - 1);
        i = j;
    }
    if (i != text.size()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(normal.c_str(), &end);
    if (errno == ERANGE && (v > 1 || v < -1)) return std::nullopt;  // overflow
    return v;
}

const std::string* IddField::FindKey(std::string_view value) const {
    std::string_view v = TrimBlanks(value);
    for (const std::string& k : keys)
        if (SameTextNoCase(TrimBlanks(k), v)) return &k;
    return nullptr;
}

namespace {

std::string KeyLetters(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '-' && c != '_' && c != '\t')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Items of older forms, in key letters, that name a key in other words.
const std::pair<const char*, const char*> kOlderWords[] = {
    {"userlossfactor", "LossFactor"},
    {"evapcooled", "EvaporativelyCooled"},
    {"reverseaction", "Reverse"},
    {"uaeffectiveness", "UFactorTimesAreaEffectiveness"},
    {"wetbulb", "WetBulbTemperature"},
    {"drybulb", "DryBulbTemperature"},
    {"maxtemp", "MaximumTemperature"},
    {"temperature", "MinimumTemperature"},
    {"tempfirst", "TemperatureFirst"},
    {"vrp", "VentilationRateProcedure"},
    {"iocinternal", "IceOnCoilInternal"},
    {"iocexternal", "IceOnCoilExternal"},
    {"outdoor", "Outdoors"},
    {"outsideairnode", "Outdoors"},
    {"purchasedheating", "DistrictHeating"},
    {"limit", "LimitFlowRate"},  // purchased air: the limit was its maximum flow rate
    {"fixedleavinghumratsetpoint:bypass", "LeavingMaximumHumidityRatioSetpoint"},
    {"nodeleavinghumratsetpoint:bypass", "SystemNodeMaximumHumidityRatioSetpoint"},
    {"coil:dx:coolingbypassfactorempirical", "Coil:Cooling:DX:SingleSpeed"},
    // The hydronic radiant system's older control types.
    {"mat", "MeanAirTemperature"},
    {"mrt", "MeanRadiantTemperature"},
    {"operative", "OperativeTemperature"},
    {"odb", "OutdoorDryBulbTemperature"},
    {"owb", "OutdoorWetBulbTemperature"},
    // The desuperheater's older heat sources.
    {"coil:dx:multimode:coolingempirical", "Coil:Cooling:DX:TwoStageWithHumidityControlMode"},
    {"compressorrack:refrigeratedcase", "Refrigeration:CompressorRack"},
    {"coil:dx:multispeed:coolingempirical", "Coil:Cooling:DX:MultiSpeed"},
    {"coil:water:cooling", "Coil:Cooling:Water"},
    {"coil:water:detailedflatcooling", "Coil:Cooling:Water:DetailedGeometry"},
    {"heatexchanger:airtoair:generic", "HeatExchanger:AirToAir:SensibleAndLatent"},
    {"coilperformance:dx:coolingbypassfactorempirical", "CoilPerformance:DX:Cooling"},
    {"coil:dx:coolingheatexchangerassisted", "CoilSystem:Cooling:DX:HeatExchangerAssisted"},
    {"coil:gas:heating", "Coil:Heating:Gas"},
    {"coil:electric:heating", "Coil:Heating:Electric"},
    {"coil:watertoairhp:equationfit:heating", "Coil:Heating:WaterToAirHeatPump:EquationFit"},
    {"coil:watertoairhp:equationfit:cooling", "Coil:Cooling:WaterToAirHeatPump:EquationFit"},
    {"coil:watertoairhp:parameterestimation:heating",
     "Coil:Heating:WaterToAirHeatPump:ParameterEstimation"},
    {"coil:watertoairhp:parameterestimation:cooling",
     "Coil:Cooling:WaterToAirHeatPump:ParameterEstimation"},
    {"fan:simple:onoff", "Fan:OnOff"},
    {"fan:simple:constvolume", "Fan:ConstantVolume"},
    // The heat pump water heater's coil type and locations.
    {"coil:dx:heatpumpwaterheater", "Coil:WaterHeating:AirToWaterHeatPump"},
    {"exterior", "Outdoors"},
    // The fan coil's cooling coil type, named by the editor's class of the coil.
    {"tcoilwatercooling", "Coil:Cooling:Water"},
};

}  // namespace

const std::string* IddField::FindOlderKey(std::string_view value) const {
    if (type != IddFieldType::Choice || FindKey(value)) return nullptr;
    const std::string letters = KeyLetters(TrimBlanks(value));
    if (letters.empty()) return nullptr;
    for (const std::string& k : keys)
        if (KeyLetters(k) == letters) return &k;
    for (const auto& [older, key] : kOlderWords)
        if (letters == older)
            for (const std::string& k : keys)
                if (SameTextNoCase(k, key)) return &k;
    return nullptr;
}

const std::vector<int>* IddObject::FieldIndexes(std::string_view name) const {
    auto it = byKey.find(NormaliseFieldName(name));
    return it == byKey.end() ? nullptr : &it->second;
}

int IddObject::FieldIndex(std::string_view name) const {
    const std::vector<int>* all = FieldIndexes(name);
    return all ? all->front() : -1;
}

const IddField* IddObject::Field(size_t index) const {
    if (index < fields.size()) return &fields[index];
    if (extensible <= 0 || extensibleStart < 0) return nullptr;
    size_t start = static_cast<size_t>(extensibleStart), n = static_cast<size_t>(extensible);
    if (fields.size() < start + n) return nullptr;
    size_t listedGroups = (fields.size() - start) / n;
    size_t base = start + (listedGroups - 1) * n + (index - start) % n;
    return &fields[base];
}

size_t IddObject::FirstGroupIndex(size_t index) const {
    if (extensible <= 0 || extensibleStart < 0 || index < static_cast<size_t>(extensibleStart))
        return index;
    size_t start = static_cast<size_t>(extensibleStart);
    return start + (index - start) % static_cast<size_t>(extensible);
}

bool IddObject::RequiredAt(size_t index) const {
    const IddField* f = Field(FirstGroupIndex(index));
    return f && f->required;
}

size_t IddObject::RequiredEnd(size_t count) const {
    if (extensible <= 0 || extensibleStart < 0) return fields.size();
    const size_t fixedEnd = static_cast<size_t>(extensibleStart);
    const size_t group = static_cast<size_t>(extensible);
    const size_t begun = count > fixedEnd ? (count - fixedEnd + group - 1) / group : 1;
    return fixedEnd + begun * group;
}

std::vector<size_t> IddObject::BlankRequiredFields(const std::vector<std::string>& values) const {
    std::vector<size_t> blank;
    for (size_t i = 0; i < values.size() && Field(i); ++i)
        if (values[i].find_first_not_of(" \t") == std::string::npos && RequiredAt(i))
            blank.push_back(i);
    for (size_t i = values.size(); i < RequiredEnd(values.size()); ++i)
        if (RequiredAt(i)) blank.push_back(i);
    return blank;
}

std::string IddObject::FieldName(size_t index) const {
    if (index < fields.size()) return fields[index].name;
    const IddField* f = Field(index);
    if (!f) return {};
    // Renumber the first number of the last listed group's field name.
    size_t n = static_cast<size_t>(extensible);
    size_t start = static_cast<size_t>(extensibleStart);
    size_t listedGroups = (fields.size() - start) / n;
    size_t extra = (index - start) / n - (listedGroups - 1);
    const std::string& name = f->name;
    size_t d = name.find_first_of("0123456789");
    if (d == std::string::npos) return name;
    size_t e = d;
    while (e < name.size() && IsDigit(name[e])) ++e;
    unsigned long long number = 0;
    const auto [end, ec] = std::from_chars(name.data() + d, name.data() + e, number);
    if (ec != std::errc() || number > std::numeric_limits<unsigned long long>::max() - extra)
        return name;
    return name.substr(0, d) + std::to_string(number + extra) + name.substr(e);
}

Idd Idd::LoadFile(const std::string& path) { return Parse(platform::text::ReadWholeFile(path)); }

Idd Idd::Parse(std::string_view text) {
    Idd idd;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        idd.AddLine(text.substr(pos, end - pos));
        pos = end + 1;
    }
    for (auto& o : idd.objects_) {
        for (size_t i = 0; i < o->fields.size(); ++i) {
            if (!o->fields[i].name.empty())
                o->byKey[NormaliseFieldName(o->fields[i].name)].push_back(static_cast<int>(i));
            if (o->fields[i].beginExtensible && o->extensibleStart < 0)
                o->extensibleStart = static_cast<int>(i);
        }
        // An extensible object without a marker extends its last fields.
        if (o->extensible > 0 && o->extensibleStart < 0 &&
            o->fields.size() >= static_cast<size_t>(o->extensible))
            o->extensibleStart = static_cast<int>(o->fields.size()) - o->extensible;
        if (o->extensible > 0 && o->extensibleStart < 0) o->extensible = 0;
        // A damaged minimum cannot ask for more fields than the object lists.
        o->minFields = std::min(o->minFields, static_cast<int>(o->fields.size()));
        // A group is made of listed fields; a larger count is a damaged line.
        if (o->extensible > 0)
            o->extensible =
                std::min(o->extensible, static_cast<int>(o->fields.size()) - o->extensibleStart);
    }
    idd.current_ = nullptr;
    return idd;
}

void Idd::AddLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A "!" starts a comment, except inside a property's text (a "\note"
    // may hold one); the field tokens before the first "\" decide.
    size_t slash = line.find('\\');
    size_t bang = line.find('!');
    if (bang != std::string_view::npos && (slash == std::string_view::npos || bang < slash))
        line = line.substr(0, bang), slash = std::string_view::npos;
    if (line.empty()) return;

    if (IsAlpha(line[0])) {  // an object type starts in the first column
        size_t stop = line.find_first_of(",;");
        auto obj = std::make_unique<IddObject>();
        obj->type = std::string(TrimBlanks(line.substr(0, stop)));
        open_ = stop != std::string_view::npos && line[stop] == ',';
        current_ = obj.get();
        byType_.emplace(LowerCopy(obj->type), obj.get());
        objects_.push_back(std::move(obj));
        return;
    }
    if (!current_) return;

    std::string_view fieldsPart = line.substr(0, slash);
    // Field tokens such as "A1 ," or "N3, N4;" before any "\" property.
    if (open_) {
        size_t p = 0;
        while (p < fieldsPart.size()) {
            size_t q = fieldsPart.find_first_of(",;", p);
            if (q == std::string_view::npos) break;
            std::string_view token = TrimBlanks(fieldsPart.substr(p, q - p));
            if (char kind = FieldTokenKind(token)) {
                IddField f;
                f.numeric = kind == 'N';
                f.type = f.numeric ? IddFieldType::Real : IddFieldType::Alpha;
                current_->fields.push_back(std::move(f));
            }
            if (fieldsPart[q] == ';') {
                open_ = false;
                break;
            }
            p = q + 1;
        }
    }
    if (slash == std::string_view::npos) return;
    AddProperty(line.substr(slash + 1));
}

void Idd::AddProperty(std::string_view prop) {
    std::string_view rest;
    const std::string key = PropertyName(prop, rest);
    if (key != "note" && key != "memo") rest = rest.substr(0, rest.find('!'));
    std::string_view value = TrimBlanks(rest);
    IddObject& o = *current_;

    // Object properties.
    if (key == "min-fields") {
        o.minFields = ReadCount(value);
        return;
    }
    if (key == "extensible") {  // "\extensible:5 comment"
        if (!rest.empty() && rest[0] == ':') o.extensible = ReadCount(rest.substr(1));
        return;
    }
    if (key == "unique-object") o.uniqueObject = true;
    if (key == "required-object") o.requiredObject = true;
    if (key == "obsolete") o.obsolete = true;
    if (key == "reference-class-name") o.referenceClassNames.emplace_back(value);
    if (o.fields.empty()) return;

    // Field properties apply to the last field named so far.
    IddField& f = o.fields.back();
    if (key == "field") {
        f.name = std::string(value);
    } else if (key == "type") {
        f.type = TypeFromName(value, f.numeric);
    } else if (key == "key") {
        f.keys.emplace_back(value);
    } else if (key == "required-field") {
        f.required = true;
    } else if (key == "minimum") {
        ReadBound(rest, '>', f.minimum, f.minimumExclusive);
    } else if (key == "maximum") {
        ReadBound(rest, '<', f.maximum, f.maximumExclusive);
    } else if (key == "autosizable") {
        f.autosizable = true;
    } else if (key == "autocalculatable") {
        f.autocalculatable = true;
    } else if (key == "object-list") {
        f.objectLists.emplace_back(value);
    } else if (key == "reference") {
        f.references.emplace_back(value);
    } else if (key == "default") {
        f.defaultValue = std::string(value);
    } else if (key == "units") {
        f.units = std::string(value);
    } else if (key == "begin-extensible") {
        f.beginExtensible = true;
    } else if (key == "external-list") {
        f.type = IddFieldType::ExternalList;
    }
}

const IddObject* Idd::Find(std::string_view type) const {
    auto it = byType_.find(LowerCopy(type));
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace solwick
