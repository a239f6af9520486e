#include "editor/dialogs/simulation_control.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/text/idf_line.h"
#include "platform/text/line_reader.h"
#include "platform/text/text_writer.h"

namespace plenarium::dialogs {

namespace {

using platform::text::TrimBlanks;

constexpr std::string_view kType = "SimulationControl";
constexpr std::string_view kHeader = "SimulationControl,";

std::string_view WithoutComment(std::string_view s) {
    const size_t bang = s.find('!');
    return bang == std::string_view::npos ? s : s.substr(0, bang);
}

// Collects one object's fields while its lines come in.
class ObjectReader {
public:
    // Takes the text of one line of the object. Returns true when the
    // object ends in it; `rest` then holds the line's text after the ";",
    // or after the fifth field's "," when its ";" is missing, so that a
    // missing ";" does not take the next object with it.
    bool Feed(std::string_view line, std::string_view& rest) {
        const std::string_view body = WithoutComment(line);
        for (size_t i = 0; i < body.size(); ++i) {
            const char c = body[i];
            if (c == ',' || c == ';') {
                Store();
                if (c == ';' || count_ == fields_.size()) {
                    rest = line.substr(i + 1);
                    return true;
                }
            } else {
                current_ += c;
            }
        }
        // The fifth value ends its line without a separator: the object
        // ends there unless the next line begins with one.
        awaiting_ = count_ + 1 == fields_.size() && !TrimBlanks(current_).empty();
        current_ += ' ';  // a line end separates words like a blank
        return false;
    }
    bool AwaitingSeparator() const { return awaiting_; }
    // The fields read so far; a field still open at the end counts.
    SimulationControlFields Finish() {
        if (!TrimBlanks(current_).empty()) Store();
        return fields_;
    }

private:
    void Store() {
        if (count_ < fields_.size()) fields_[count_] = std::string(TrimBlanks(current_));
        ++count_;
        current_.clear();
    }

    SimulationControlFields fields_;
    size_t count_ = 0;
    std::string current_;
    bool awaiting_ = false;
};

// True when `line` opens a SimulationControl object: its text before the
// first "," or ";" outside a comment is the type, letter case ignored.
// `sep` gets that separator's place.
bool OpensObject(std::string_view line, size_t& sep) {
    const std::string_view body = WithoutComment(line);
    sep = body.find_first_of(",;");
    return sep != std::string_view::npos &&
           platform::text::SameTextNoCase(TrimBlanks(body.substr(0, sep)), kType);
}

// Whether the text read so far ends in a "," once `line` is added (comments
// and blank lines change nothing).
// Where an object after a ";" of `line` opens a SimulationControl object
// (several objects written on one line); npos when none does.
size_t ObjectAfterEnd(std::string_view line) {
    const std::string_view body = WithoutComment(line);
    size_t sep = 0;
    for (size_t end = body.find(';'); end != std::string_view::npos; end = body.find(';', end + 1))
        if (OpensObject(body.substr(end + 1), sep)) return end + 1;
    return std::string_view::npos;
}

bool EndsInField(std::string_view line, bool before) {
    const std::string_view body = TrimBlanks(WithoutComment(line));
    return body.empty() ? before : body.back() == ',';
}

SimulationControlText Parse(platform::text::LineReader& reader) {
    SimulationControlText out;
    std::optional<ObjectReader> object;
    size_t afterLastObject = std::string::npos;  // kept lines when the last object ended
    auto close = [&] {
        out.fields = object->Finish();
        object.reset();
        afterLastObject = out.keptLines.size();
    };
    bool inField = false;  // the kept text so far ends in a ","
    std::string line;
    for (bool first = true; reader.Next(line); first = false) {
        std::string_view pending = line;
        // A byte order mark before the object goes with it.
        size_t sep = 0;
        if (first && pending.starts_with("\xEF\xBB\xBF") && OpensObject(pending.substr(3), sep))
            pending.remove_prefix(3);
        // A line may close an object and hold more text after its ";".
        while (true) {
            if (object && object->AwaitingSeparator()) {
                const std::string_view body = TrimBlanks(WithoutComment(pending));
                if (body.empty() || (body.front() != ',' && body.front() != ';')) {
                    close();  // this line is read afresh
                    continue;
                }
            }
            if (!object) {
                size_t sep = 0;
                // After a "," another object's field follows: an indented
                // value "SimulationControl" (a schedule's name) is no header.
                // The header as written here stands at the line's start.
                const bool field = inField && !pending.empty() &&
                                   (pending.front() == ' ' || pending.front() == '\t');
                if (field || !OpensObject(pending, sep)) {
                    const size_t next = ObjectAfterEnd(pending);
                    if (next != std::string_view::npos) {
                        // The line's text up to the object stays a line of its own.
                        out.keptLines.emplace_back(pending.substr(0, next));
                        inField = false;
                        pending.remove_prefix(next);
                        continue;
                    }
                    inField = EndsInField(pending, inField);
                    out.keptLines.emplace_back(pending);
                    break;
                }
                object.emplace();
                // "SimulationControl;" is an object of empty (default) fields.
                pending = pending.substr(pending[sep] == ',' ? sep + 1 : sep);
            }
            std::string_view rest;
            if (!object->Feed(pending, rest)) break;
            close();
            if (TrimBlanks(WithoutComment(rest)).empty()) break;
            pending = rest;
        }
    }
    if (object) out.fields = object->Finish();  // an object left open at the end
    // The empty line the writer puts after the object at the end is not
    // kept, so that writing the file again does not add one more each time.
    if (afterLastObject != std::string::npos &&
        std::all_of(out.keptLines.begin() + static_cast<std::ptrdiff_t>(afterLastObject),
                    out.keptLines.end(), [](const std::string& l) { return l.empty(); }))
        out.keptLines.resize(afterLastObject);
    return out;
}

}  // namespace

SimulationControlText ParseSimulationControl(std::string text) {
    platform::text::LineReader reader = platform::text::LineReader::FromString(std::move(text));
    return Parse(reader);
}

SimulationControlText ReadSimulationControl(const std::filesystem::path& file) {
    platform::text::LineReader reader(file);
    return Parse(reader);
}

std::string SimulationControlFileText(const std::vector<std::string>& keptLines,
                                      const SimulationControlFields& fields) {
    std::string text;
    for (const std::string& line : keptLines) {
        text += line;
        text += "\r\n";
    }
    text += kHeader;
    text += "\r\n";
    for (size_t i = 0; i < fields.size(); ++i) {
        text += "    ";
        text += fields[i];
        text += i + 1 < fields.size() ? ",\r\n" : ";\r\n";
    }
    text += "\r\n";
    return text;
}

void WriteSimulationControl(const std::filesystem::path& file,
                            const std::vector<std::string>& keptLines,
                            const SimulationControlFields& fields) {
    platform::text::TextWriter writer(file);
    writer.WriteRaw(SimulationControlFileText(keptLines, fields));
    writer.Commit();
}

}  // namespace plenarium::dialogs
