#include "report/grid/gbk_text.h"

#include <cstdio>

#include "platform/com/variant.h"
#include "platform/text/codepage.h"
#include "report/grid/tabulon_error.h"

namespace tabulon {

namespace {

[[noreturn]] void Refuse(char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    std::string text = std::string("字符 ") + code;
    if (cp < 0xD800 || cp > 0xDFFF) {
        std::u16string wide;
        if (cp >= 0x10000) {
            wide += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            wide += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<char16_t>(cp);
        }
        text += "（" + platform::com::Utf16ToUtf8(wide) + "）";
    }
    throw TabulonError(platform::com::E_INVALIDARG, text + "无法以 GBK 编码保存");
}

// A lone surrogate cannot be converted at all.
void CheckSurrogates(std::u16string_view wide) {
    for (size_t i = 0; i < wide.size(); ++i) {
        char16_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            Refuse(c);
        }
    }
}

}  // namespace

std::u16string GbkToWide(std::string_view gbk) {
    bool ascii = true;
    for (char c : gbk) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::u16string(gbk.begin(), gbk.end());
    return platform::com::Utf8ToUtf16(platform::text::GbkToUtf8(gbk));
}

std::string WideToGbk(std::u16string_view wide) {
    bool ascii = true;
    for (char16_t c : wide) ascii = ascii && c < 0x80;
    if (ascii) return std::string(wide.begin(), wide.end());
    CheckSurrogates(wide);
    return platform::text::Utf8ToGbk(platform::com::Utf16ToUtf8(wide),
                                     [](char32_t cp) -> std::string { Refuse(cp); });
}

void CheckFitsGbk(std::u16string_view wide) { (void)WideToGbk(wide); }

QString GbkToQString(std::string_view gbk) {
    std::u16string wide = GbkToWide(gbk);
    return QString::fromStdU16String(wide);
}

}  // namespace tabulon
