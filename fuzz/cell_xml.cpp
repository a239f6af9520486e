// CellXML documents as ImportXML reads them: UTF-8 that GBK can hold,
// by position or by alias into a report with named cells. Malformed
// documents fail and store nothing; nothing is expanded; the grid keeps the
// painter's rules.
#include "platform/com/variant.h"
#include "report/io/report_stream.h"
#include "report/io/text_exchange.h"
#include "report_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto r = fuzz::NewReport(6, 6);
    r->Cells[2][1].Extra.edit().Alias = "a";
    r->Cells[3][3].Extra.edit().Alias = "total";
    const std::string before = tabulon::WriteReportStream(*r);
    try {
        const std::u16string wide = platform::com::Utf8ToUtf16(fuzz::Bytes(data, size));
        tabulon::ImportCellXml(*r, tabulon::CellXmlText(wide));
    } catch (const std::exception&) {
        if (tabulon::WriteReportStream(*r) != before)
            fuzz::Broken("a refused import stored values");
    }
    fuzz::CheckAndPaint(*r);
    return 0;
}
