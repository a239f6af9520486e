// The interface members that save and open reports as files and strings.
#include "platform/com/variant.h"
#include "platform/text/text_writer.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon_control.h"
#include "report/io/report_files.h"
#include "report/io/report_stream.h"
#include "report/io/stream/report_text.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

HRESULT TabulonControl::Impl_SaveReport(const std::u16string& aFileName) {
    TTabulon& r = *report_;
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    try {
        const std::string stream = WriteReportStream(r);
        CheckStreamReadable(r, stream.size());
        platform::text::TextWriter file(platform::com::Utf16ToUtf8(aFileName));
        file.WriteRaw(stream);
        file.Commit();
    } catch (const std::exception&) {
        // The old file stays as it was, and Saved.
        r.FireError("控件错误，不能保存文件");
        return S_OK;
    }
    r.Saved = true;
    return S_OK;
}

HRESULT TabulonControl::Impl_OpenReport(const std::u16string& aFileName) {
    OpenReportFile(*report_, platform::com::Utf16ToUtf8(aFileName));
    return S_OK;
}

HRESULT TabulonControl::Impl_SaveString(bool aCompression, std::u16string& Value) {
    TTabulon& r = *report_;
    Value.clear();
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    try {
        const std::string stream = WriteReportStream(r);
        CheckStreamReadable(r, stream.size());
        Value = GbkToWide(MakeReportString(r.ControlVersion, stream, aCompression));
    } catch (const std::exception&) {
        Value.clear();
        r.FireError("控件错误，不能保存报表字符串");
    }
    return S_OK;
}

HRESULT TabulonControl::Impl_OpenString(const std::u16string& aReport, bool aCompression) {
    OpenReportString(*report_, WideToGbk(aReport), aCompression);
    return S_OK;
}

}  // namespace tabulon
