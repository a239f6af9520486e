// Report strings: the first byte says whether the payload is compressed,
// the rest is the string (GBK) as OpenString reads it. Inflating stops at
// the report's limit; a string that fails leaves the report as it was, and
// what is read keeps the painter's rules.
#include "report/io/report_files.h"
#include "report/io/report_stream.h"
#include "report_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto r = fuzz::NewReport();
    const std::string before = tabulon::WriteReportStream(*r);
    if (tabulon::OpenReportString(*r, fuzz::Bytes(data + 1, size - 1), data[0] & 1) &&
        tabulon::WriteReportStream(*r) != before)
        fuzz::Broken("a string that failed changed the report");
    fuzz::CheckAndPaint(*r);
    return 0;
}
