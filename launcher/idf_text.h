#pragma once
// Line-level handling of IDF text: object tokens and names, the building
// model import cut, the removal of schedules the building model defines
// already, file copies and Energy+.ini. IDF files are 8-bit text; lines are
// handled as bytes and written with CR LF.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/text/idf_line.h"

namespace platform::text {
class TextWriter;
}

namespace solwick {

class Idd;

using platform::text::ObjectName;
using platform::text::ObjectToken;
using platform::text::SameObjectName;
using platform::text::SameObjectToken;
using platform::text::SameTextNoCase;
using platform::text::TrimBlanks;

// The pieces of `text` between commas, empty ones included ("" gives one).
std::vector<std::string_view> SplitAtCommas(std::string_view text);

// Why a text is no simulation input: the reason in a phrase for the user,
// and the line from which the file is worth showing (0: none).
struct InputFault {
    std::string reason;
    int line = 0;
};

// Makes `text`, a building model to import, text in the code page the suite
// keeps building models in, GBK: ASCII and GBK text stay as they are, UTF-8
// text (with or without its byte order mark) is converted and loses the
// mark. The names and values (the text outside comments) decide: without
// the mark, values that are valid UTF-8 are taken for GBK only when they
// are valid GBK too and their UTF-8 reading holds no more ideographs (CJK
// punctuation and full-width forms included) than characters other than
// those and common signs (°, ², ℃, Ⅱ, ①, ...); characters past U+FFFF
// (emoji) count as ideographs. Values that are no UTF-8 are GBK as they
// stand, unless one of their lines is UTF-8 text. Values all ASCII leave it
// to the comments, taken together, by the same rule. Comments hold no
// names: in UTF-8 text, or one by one in GBK text that is no UTF-8 as a
// whole, a comment in UTF-8 is converted with "?" for each character GBK
// cannot hold, and each line that lost one is added to `replaced` (at most
// a dozen, then "…"); a comment that is no UTF-8 stays as it stands. The
// reason, and `text` unchanged, for UTF-16 text, for a mark before values
// that are no UTF-8, for values that mix UTF-8 lines with lines that are
// no UTF-8 (naming one of each) and for a character of a value GBK cannot
// hold (named with its line and code).
std::optional<InputFault> BuildingTextToGbk(std::string& text,
                                            std::vector<std::string>* replaced = nullptr);

// Writes the lines of `text` up to, not including, the first line whose
// object token is "Sizing:Parameters" to `target` (CR LF after each), then one
// more empty line; a byte order mark before the first line is dropped.
// `target` is replaced only when all went well; failures throw
// std::runtime_error naming the file.
void ImportBuildingModelText(const std::string& text, const std::filesystem::path& target);
// The same for the bytes of the file `source`, as they are.
void ImportBuildingModelFile(const std::filesystem::path& source,
                             const std::filesystem::path& target);

// Why `text` is no simulation input, or nothing when it is one: text (no
// NUL byte) whose objects are each ended by ";", among them at least one of
// a type the dictionary knows. Comments ("!" to the end of the line) are
// passed over.
std::optional<InputFault> SimulationInputFault(std::string_view text, const Idd& idd);

// At most `count` lines of `text` from line `from` (1-based), each as it
// stands (decoded from UTF-8, or else the system code page) and cut after
// about `width` characters at a blank with "…"; a last line "…" when more
// follow. Empty when the text has no such line.
std::string TextExcerpt(std::string_view text, int from, int count = 4, int width = 72);

// Drops from the HVAC part `b` every ScheduleTypeLimits and Schedule:Compact
// object whose name the building part `a` defines already (a Schedule:Compact
// also when `a` names a Schedule:Constant, :Year or :File so, as the engine
// refuses one name over two of them; names compared ignoring case, comments
// left out); a kept one gets its canonical type line.
// An object written on one line takes its name from that line. `b` is
// rewritten with one more empty line at its end.
void RemoveDuplicateSchedules(const std::filesystem::path& a, const std::filesystem::path& b);

// Byte copy that replaces `target` in one step (through a temporary file in
// its folder), without the byte order mark of UTF-8 text at the start when
// `dropByteOrderMark`. Throws platform::text::FileError naming the file.
void CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target,
                       bool dropByteOrderMark = false);
// Writes `text`, the building model as IDF File takes it, to `target` as it
// stands, replacing it whole.
void WriteBuildingIdf(std::string_view text, const std::filesystem::path& target);

// Writes every line of `source` to `out`.
void AppendTextFile(const std::filesystem::path& source, platform::text::TextWriter& out);

// The types, lower-cased, of the objects in `path` that the dictionary marks
// unique: the engine stops on a second object of such a type.
std::unordered_set<std::string> UniqueObjectTypes(const std::filesystem::path& path,
                                                  const Idd& idd);

// The names (first fields, UTF-8) of the objects of `type` in the IDF file
// `path`, letter case of the type aside.
std::vector<std::string> ObjectNamesOfType(const std::filesystem::path& path,
                                           std::string_view type);

// Writes the lines of `source` to `out`, leaving out each object whose type,
// lower-cased, is in `skip`. An object is taken from the line it starts on
// to the line that ends it.
void AppendTextFileSkipping(const std::filesystem::path& source, platform::text::TextWriter& out,
                            const std::unordered_set<std::string>& skip);

// Rewrites "<programDir>/EPWorkSpace/Energy+.ini" for the simulation engine.
// Its program folder is "./", the workspace the engine runs in: the 7.x
// engines lower-case that path, which would break any absolute path with a
// capital letter on a file system where case counts. Throws
// std::runtime_error when it cannot write the file.
void WriteEnergyPlusIni(const std::string& programDir);

}  // namespace solwick
