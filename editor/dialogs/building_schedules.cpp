#include "editor/dialogs/building_schedules.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/core/document.h"
#include "platform/text/codepage.h"
#include "platform/text/idf_line.h"
#include "platform/text/line_reader.h"

namespace plenarium::dialogs {

namespace {

// A building file line without its "!" comment.
std::string_view Code(std::string_view line) {
    size_t bang = line.find('!');
    return bang == std::string_view::npos ? line : line.substr(0, bang);
}

bool HoldsSemicolon(std::string_view line) {
    return Code(line).find(';') != std::string_view::npos;
}

// The text before the last ";", or when there is none before the last ",",
// trimmed; the file's GBK as UTF-8.
std::string FieldValue(std::string_view line) {
    std::string_view code = Code(line);
    size_t end = code.rfind(';');
    if (end == std::string_view::npos) end = code.rfind(',');
    if (end != std::string_view::npos) code = code.substr(0, end);
    return platform::text::GbkToUtf8(platform::text::TrimBlanks(code));
}

// The fields of one object after its type. The building import writes one
// field per line: each line gives one value and a line holding ";" ends the
// object. Fields written on the type line itself ("Schedule:Compact,A,B;")
// are split at their commas first.
class FieldReader {
public:
    FieldReader(platform::text::LineReader& in, std::string_view typeLine) : in_(in) {
        std::string_view code = Code(typeLine);
        size_t comma = code.find(',');
        std::string_view rest = code.substr(comma + 1);
        while (!platform::text::TrimBlanks(rest).empty()) {
            size_t end = rest.find_first_of(",;");
            const bool last = end != std::string_view::npos && rest[end] == ';';
            pending_.push_back(
                {platform::text::GbkToUtf8(platform::text::TrimBlanks(rest.substr(0, end))), last});
            if (last || end == std::string_view::npos) break;
            rest = rest.substr(end + 1);
        }
    }

    // The next value; `last` tells whether it ends the object. False at the
    // end of the file.
    bool Next(std::string& value, bool& last) {
        if (next_ < pending_.size()) {
            value = pending_[next_].first;
            last = pending_[next_++].second;
            return true;
        }
        // A blank or comment line between fields holds none.
        std::string line;
        do {
            if (!in_.Next(line)) return false;
        } while (platform::text::TrimBlanks(Code(line)).empty());
        value = FieldValue(line);
        last = HoldsSemicolon(line);
        return true;
    }

    // Reads past the object's last field (or to the end of the file).
    void Skip(bool last) {
        std::string value;
        while (!last && Next(value, last)) {
        }
    }

private:
    platform::text::LineReader& in_;
    std::vector<std::pair<std::string, bool>> pending_;
    size_t next_ = 0;
};

TSystemData* FindByName(const TSystemDataList& list, std::string_view name) {
    for (const auto& obj : list)
        if (obj->Name() == name) return obj.get();
    return nullptr;
}

// A "ScheduleTypeLimits" object; one with the name of an existing type is
// skipped.
void ImportScheduleType(TGraphDocument& doc, FieldReader& in, bool& changed) {
    std::string name;
    bool last = false;
    if (!in.Next(name, last)) return;
    TSystemDataList& types = doc.List(Group::ScheduleTypes);
    if (FindByName(types, name)) {
        in.Skip(last);
        return;
    }
    TSystemData* type = types.Add(CreateSystemData("TScheduleType", &doc));
    type->SetProp("ScheduleTypeName", name);
    changed = true;
    static constexpr std::string_view kFields[] = {"LowerLimitValue", "UpperLimitValue",
                                                   "NumericType", "UnitType"};
    std::string value;
    for (size_t field = 2; !last; ++field) {
        if (!in.Next(value, last)) return;
        if (field - 2 < std::size(kFields)) type->SetProp(kFields[field - 2], value);
    }
}

// A "Schedule:Compact" object; one with the name of an existing schedule
// replaces it or is skipped.
void ImportCompactSchedule(TGraphDocument& doc, FieldReader& in, bool replace, bool& changed) {
    std::string name;
    bool last = false;
    if (!in.Next(name, last)) return;
    TSystemDataList& schedules = doc.List(Group::Schedules);
    if (TSystemData* old = FindByName(schedules, name)) {
        if (!replace) {
            in.Skip(last);
            return;
        }
        schedules.Remove(old);
    }
    TSystemData* schedule = schedules.Add(CreateSystemData("TSchedule_Compact", &doc));
    schedule->SetName(name);
    changed = true;
    std::string value;
    for (size_t field = 2; !last; ++field) {
        if (!in.Next(value, last)) return;
        if (field == 2) {
            schedule->SetProp("ScheduleType", value);
        } else {
            schedule->Cells.push_back(value);
        }
    }
}

}  // namespace

bool ImportBuildingSchedules(TGraphDocument& doc, platform::text::LineReader& in, bool replace) {
    bool changed = false;
    std::string line;
    for (bool first = true; in.Next(line); first = false) {
        // A byte order mark is no part of the first object's type.
        if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        if (platform::text::SameObjectToken(line, "scheduletypelimits,")) {
            FieldReader fields(in, line);
            ImportScheduleType(doc, fields, changed);
        } else if (platform::text::SameObjectToken(line, "schedule:compact,")) {
            FieldReader fields(in, line);
            ImportCompactSchedule(doc, fields, replace, changed);
        }
    }
    return changed;
}

}  // namespace plenarium::dialogs
