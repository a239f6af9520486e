// Report files: the report stream read as OpenReport reads it, into a
// report of its own that replaces the open one only when read whole. A
// damaged stream ends in a failed read, never past its bytes, and leaves
// the open report as it was; a read grid keeps the painter's rules; a
// stream written after a good read reads again. (Not always to the same
// bytes: the format writes negative numbers as remainders, which read back
// as other numbers.)
#include "report/io/report_stream.h"

#include "report/io/report_files.h"
#include "report_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto r = fuzz::NewReport();
    const std::string before = tabulon::WriteReportStream(*r);
    const bool read = tabulon::LoadReportStream(*r, fuzz::Bytes(data, size)).empty();
    fuzz::CheckAndPaint(*r);
    if (!read) {
        if (tabulon::WriteReportStream(*r) != before)
            fuzz::Broken("a failed read changed the report");
        return 0;
    }
    const std::string again = tabulon::WriteReportStream(*r);
    auto copy = fuzz::NewReport();
    if (!tabulon::LoadReportStream(*copy, again).empty())
        fuzz::Broken("a stream written after a good read does not read");
    return 0;
}
