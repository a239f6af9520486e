#pragma once
// Text at the control's boundaries: the report holds GBK bytes; the
// interface speaks UTF-16, Qt QString, messages UTF-8.
#include <QString>
#include <string>
#include <string_view>

namespace tabulon {

// GBK to UTF-16; a byte sequence GBK does not define becomes U+FFFD.
std::u16string GbkToWide(std::string_view gbk);
// UTF-16 to GBK. A character GBK cannot hold (an emoji, a lone surrogate)
// throws TabulonError(E_INVALIDARG) with a text naming it; nothing is ever
// replaced by "?".
std::string WideToGbk(std::u16string_view wide);
// Throws as WideToGbk does when `wide` has a character GBK cannot hold.
void CheckFitsGbk(std::u16string_view wide);

QString GbkToQString(std::string_view gbk);

}  // namespace tabulon
