// The interface members that save and open reports as files and strings.
#include "platform/com/variant.h"
#include "platform/text/text_writer.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/tabulon_error.h"
#include "report/io/report_files.h"
#include "report/io/report_stream.h"
#include "report/io/stream/report_text.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

// A member's failure, told through OnError already: the call fails with it.
[[noreturn]] void Fail(const std::string& message) {
    throw TabulonError(platform::com::E_FAIL, message);
}

}  // namespace

HRESULT TabulonControl::Impl_SaveReport(const std::u16string& aFileName) {
    TTabulon& r = *report_;
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    const std::string path = platform::com::Utf16ToUtf8(aFileName);
    try {
        const std::string stream = WriteReportStream(r);
        CheckStreamReadable(r, stream.size());
        platform::text::TextWriter file(path);
        file.WriteRaw(stream);
        file.Commit();
    } catch (const std::exception& e) {
        // The old file stays as it was, and Saved.
        const std::string message =
            FileFailure("控件错误，不能保存文件", path, WriteFailureCause(e));
        r.FireError(message);
        Fail(message);
    }
    r.Saved = true;
    return S_OK;
}

HRESULT TabulonControl::Impl_OpenReport(const std::u16string& aFileName) {
    if (auto failure = OpenReportFile(*report_, platform::com::Utf16ToUtf8(aFileName)))
        Fail(*failure);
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
    if (auto failure = OpenReportString(*report_, WideToGbk(aReport), aCompression)) Fail(*failure);
    return S_OK;
}

}  // namespace tabulon
