// Sheaflow's reading of a result file: lines in chunks, statistics per column.
#include "fuzz_support.h"
#include "sheaflow/line_reader.h"
#include "sheaflow/main_mod.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MemoryFile file(fuzz::Bytes(data, size));
    // A small chunk so that lines cross chunk boundaries.
    sheaflow::LineReader reader(file.Fd(), 64);
    sheaflow::StatisticsText(reader, "input.csv");
    if (reader.Error() != 0) fuzz::Broken("reading memory failed");
    return 0;
}
