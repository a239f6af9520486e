#include "report/grid/report_settings.h"

#include <charconv>
#include <cmath>

namespace tabulon {

int MmTextToPx(const std::string& mm) {
    double value = 0;
    auto [end, ec] = std::from_chars(mm.data(), mm.data() + mm.size(), value);
    if (ec != std::errc() || end != mm.data() + mm.size() || !std::isfinite(value)) return 0;
    // nearbyint rounds half to even in the default rounding mode.
    double px = std::nearbyint(value / 25.4 * kPixelsPerInch);
    if (px > INT32_MAX || px < INT32_MIN) return 0;
    return static_cast<int>(px);
}

TPrintSettings DefaultPrintSettings() {
    TPrintSettings s;
    s.PaperName = "A4 210 \xA1\xC1 297 mm";  // "×" in GBK
    s.PageWidthPx = MmTextToPx(s.PageWidth);
    s.PageHeightPx = MmTextToPx(s.PageHeight);
    s.LeftMarginPx = MmTextToPx(s.LeftMargin);
    s.TopMarginPx = MmTextToPx(s.TopMargin);
    s.RightMarginPx = MmTextToPx(s.RightMargin);
    s.BottomMarginPx = MmTextToPx(s.BottomMargin);
    s.HeaderMarginPx = MmTextToPx(s.HeaderMargin);
    s.FooterMarginPx = MmTextToPx(s.FooterMargin);
    for (TCellFont& f : s.PageFonts) f = TCellFont("\xCB\xCE\xCC\xE5", 9);  // 宋体
    return s;
}

}  // namespace tabulon
