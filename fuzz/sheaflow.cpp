// Sheaflow's reading of a result file: lines in chunks, the refusal of text
// that is not in the system code page, statistics per column.
#include "fuzz_support.h"
#include "sheaflow/line_reader.h"
#include "sheaflow/main_mod.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MemoryFile file(fuzz::Bytes(data, size));
    // A small chunk so that lines cross chunk boundaries.
    sheaflow::LineReader reader(file.Fd(), 64);
    // A path GBK holds only in part: its code page follows the header.
    std::string refusal, note;
    const std::string text =
        sheaflow::StatisticsText(reader, "\xE6\x95\xB0\xF0\x9F\x98\x80.csv", &refusal, &note);
    if (reader.Error() != 0) fuzz::Broken("reading memory failed");
    if (!refusal.empty() && !text.empty()) fuzz::Broken("a refused input gave statistics");
    return 0;
}
