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

namespace solwick {

// `bytes` as the engine upper-cases it: "a"-"z" and 0xE0-0xFE lose 0x20.
std::string EngineUpperCase(std::string_view bytes);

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
    // Forms are matched at character starts, the longest first.
    std::string Restore(std::string_view text) const;

    // Names of the input that the engine takes for one: per engine form
    // that stands for more than one name, the names as the input wrote
    // them, in the order they came first.
    struct Clash {
        std::string engineForm;
        std::vector<std::string> names;
    };
    const std::vector<Clash>& Clashes() const { return clashes_; }

private:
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

// Rewrites `path` (through a temporary file) with the names restored in
// every line; line ends and every other byte stay. False when nothing
// changed (the file is not rewritten). Throws std::runtime_error naming the
// file when it cannot be read or written.
bool RestoreNamesInFile(const std::filesystem::path& path, const EngineNames& names);

}  // namespace solwick
