#pragma once
// The building model's SimulationControl object: its five Yes/No switches
// are read out of the building file, every other line is kept byte for byte,
// and the file is written back with the object, in one fixed layout, at its
// end. No window here.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plenarium::dialogs {

// The five switches in field order: zone sizing, system sizing, plant
// sizing, run for sizing periods, run for weather file run periods.
using SimulationControlFields = std::array<std::string, 5>;

struct SimulationControlText {
    // Every line outside a SimulationControl object, as read, without its line end.
    std::vector<std::string> keptLines;
    // The values of the last object in the file (trimmed, comments dropped,
    // missing fields empty); none when the file holds no object.
    std::optional<SimulationControlFields> fields;
};

// Splits building-file text. An object starts on a line, or after a ";" of
// a line, whose text before its first "," or ";" is "SimulationControl" (letter case ignored, after
// a byte order mark on the first line; with ";" its fields are empty) and runs, field by field over
// as many lines as it takes, to its ";" (or, when the ";" is missing, to the separator after its
// fifth field or to the end of the line holding that field's value, unless
// the next line begins with its separator); text after "!" is a comment. An
// indented line following a "," is another object's field, never a header. Lines
// of an object are not kept, except what follows its ";" on the same line
// when that is more than a comment. Every object is removed.
SimulationControlText ParseSimulationControl(std::string text);
// The same from a file; throws std::runtime_error naming the file when it
// cannot be read.
SimulationControlText ReadSimulationControl(const std::filesystem::path& file);

// The new file's bytes: each kept line with CR LF, then
// "SimulationControl," and the five fields on lines of their own, indented by
// four blanks, the first four ended by ",", the last by ";", every line ended
// by CR LF, and one more CR LF.
std::string SimulationControlFileText(const std::vector<std::string>& keptLines,
                                      const SimulationControlFields& fields);
// Replaces the file with that text in one step (temporary file and rename);
// throws std::runtime_error naming the file on failure, the file untouched.
void WriteSimulationControl(const std::filesystem::path& file,
                            const std::vector<std::string>& keptLines,
                            const SimulationControlFields& fields);

}  // namespace plenarium::dialogs
