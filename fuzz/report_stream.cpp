// Report files: the report stream read into a cleared report and the view
// rebuilt. A damaged stream ends in a failed read, never past its bytes;
// the grid it leaves keeps the painter's rules; a stream written after a
// good read reads again. (Not always to the same bytes: the format writes
// negative numbers as remainders, which read back as other numbers.)
#include "report/io/report_stream.h"

#include "report/io/report_files.h"
#include "report_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartQt(argc, argv);
    return 0;
}

namespace {

bool Read(tabulon::TTabulon& r, std::string_view bytes) {
    r.ClearReport();
    bool read = false;
    try {
        read = tabulon::ReadReportStream(r, bytes);
    } catch (const std::exception&) {
    }
    tabulon::RefreshAfterLoad(r, read);
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto r = fuzz::NewReport();
    const bool read = Read(*r, fuzz::Bytes(data, size));
    fuzz::CheckAndPaint(*r);
    if (!read) return 0;
    const std::string again = tabulon::WriteReportStream(*r);
    auto copy = fuzz::NewReport();
    if (!Read(*copy, again)) fuzz::Broken("a stream written after a good read does not read");
    return 0;
}
