#pragma once
// The names of a simulation input as the 7.x engines give them back. The
// engine upper-cases names byte by byte, as if they were Latin-1: besides
// "a"-"z" it lowers every byte 0xE0-0xFE by 0x20, both bytes of a GBK
// character included, so 办公室 (B0EC ...) comes back as 疤公室 (B0CC ...).
// After a run the launcher gives the input's double-byte names back where
// the engine's form stands for one name of the input only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/idf_line.h"

namespace solwick {

using platform::text::EngineUpperCase;

class EngineNames {
public:
    // The field values of simulation input text (GBK) that hold a byte of
    // 0x80 or more, comments left out.
    static EngineNames FromInput(std::string_view idfText);

    // True when no name comes back changed and none clashes.
    bool Empty() const { return forms_.empty(); }

    // `text` of the engine (GBK) with the engine's form of each name given
    // back as the input wrote it, ASCII letters upper-case as the engine
    // writes them. A form two names of the input share stays as it is.
    // A form is given back only where it stands whole, the longest first:
    // in a message (Restore) between the line's ends, blanks and the marks
    // , ; : = ( ) " ' < >; in a line of a CSV result (RestoreFields) as a
    // whole field, blanks around it aside, or as a whole ":" part of one (the
    // key of a variable, the zone of a zone meter) before its units, or as
    // an item of a list "A |B |" (the surfaces that may shadow one); in a
    // page of HTML (RestorePage) likewise as the whole text between two tags
    // or a ":" part of it. A text that only holds a form stays as it is.
    std::string Restore(std::string_view text) const;
    std::string RestoreFields(std::string_view line) const;
    std::string RestorePage(std::string_view page) const;

    // Names of the input that the engine takes for one: per engine form
    // that stands for more than one name, the names as the input wrote
    // them, in the order they came first.
    struct Clash {
        std::string engineForm;
        std::vector<std::string> names;
    };
    const std::vector<Clash>& Clashes() const { return clashes_; }

private:
    // `text` with the forms given back that stand from a place where
    // `starts` holds to one where `ends` holds.
    template <typename Starts, typename Ends>
    std::string RestoreWhere(std::string_view text, Starts starts, Ends ends) const;
    // One field of a CSV line or one text of a page.
    std::string RestoreField(std::string_view field) const;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Engine form -> what Restore writes for it (the form itself when two
    // names share it).
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> forms_;
    std::vector<size_t> lengths_;  // of the forms, longest first
    std::vector<Clash> clashes_;
};

class Idd;

// Objects of one kind whose names differ only in the letter case of their
// ASCII letters: the engine upper-cases names before it compares them and
// stops on the second ("Schedule:Compact Name, duplicate name=OCCUPY-1").
// A kind is a type, or the types the engine keeps one list of names for:
// the schedules (Schedule:Compact, :Constant, :Year and :File), the week
// schedules (Schedule:Week:Daily and :Compact) and the materials
// (Material, Material:..., WindowMaterial:...). Only objects whose first
// field the dictionary names "Name" count, but for the report (Output:...)
// and tariff (UtilityCost:...) objects, which the engine lets share a name.
// Measured on zones, materials, constructions, schedules and their limits,
// loops, branches, node lists, fans, coils, pumps, curves, controllers and
// setpoint managers. Per name as the engine reads it, the objects' types and
// names as the input wrote them, in their order.
struct CaseClash {
    std::string engineForm;
    std::vector<std::pair<std::string, std::string>> objects;  // type, name
};
std::vector<CaseClash> CaseClashes(std::string_view idfText, const Idd& idd);

// Rewrites `path` (through a temporary file) with the names restored in
// every line as fields of a CSV result; line ends and every other byte stay.
// False when nothing changed (the file is not rewritten). Throws
// std::runtime_error naming the file when it cannot be read or written.
bool RestoreNamesInFile(const std::filesystem::path& path, const EngineNames& names);

// The code page a page of the engine is in: "UTF-8" when its text beyond
// ASCII is all UTF-8 (GBK text next to never is), else "GBK", the code page
// of the suite's input.
std::string PageCodePage(std::string_view page);

// Rewrites the report page `path` (an HTML file) with the names restored in
// its texts and its code page declared in its head, unless it declares one.
// False when nothing changed. Throws as RestoreNamesInFile.
bool RestoreNamesInPage(const std::filesystem::path& path, const EngineNames& names);

}  // namespace solwick
