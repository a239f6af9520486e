// The rich-text cells' Rich Text Format reader: any bytes read without
// reading past them; what it reads keeps whole GBK characters, and written
// back and read again gives the same text and formats.
#include "fuzz_support.h"
#include "report/grid/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tabulon;
    const RichText read = ReadRtf(fuzz::Bytes(data, size));
    const std::string& t = read.Text;
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(t[i]);
        if (b >= 0x81 && b <= 0xFE) {
            if (i + 1 >= t.size()) __builtin_trap();
            ++i;
        }
    }
    if (!t.empty() && (read.Runs.empty() || read.Runs.front().Start != 0)) __builtin_trap();
    for (const RichFormatRun& r : read.Runs)
        if (r.Format.FaceName.size() > 31) __builtin_trap();
    const RichText again = ReadRtf(WriteRtf(read));
    if (again.Text != read.Text || again.Runs != read.Runs || again.Unmappable) __builtin_trap();
    return 0;
}
