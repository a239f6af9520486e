#pragma once
// The font object of the control's Font property: a small dispatch object
// with Name, Size, Bold, Italic, Underline, Strikethrough and Charset.
#include <cstdint>
#include <string>

#include "platform/com/dispatch.h"

namespace tabulon {

struct TFormFont {
    std::u16string Name = u"宋体";
    int32_t Size = 9;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int16_t Charset = 134;  // GB2312

    friend bool operator==(const TFormFont&, const TFormFont&) = default;
};

// A new font object holding a copy of `font`, with one reference.
platform::com::ComPtr<platform::com::IDispatch> MakeFontObject(const TFormFont& font);

// Reads a font object's properties by name into `font`; what the object
// does not have keeps its value. Throws TabulonError(E_INVALIDARG) when a
// name holds a character GBK cannot hold.
void ReadFontObject(platform::com::IDispatch& object, TFormFont& font);

}  // namespace tabulon
