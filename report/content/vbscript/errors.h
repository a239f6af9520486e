#pragma once
// The language's error numbers and their texts, which the control speaks in
// Chinese like everything else it says: the run-time errors, then the syntax
// errors from 1002 on.
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulon::vbscript {

// The text of a language error number; "" when the table has none.
std::u16string_view ErrorText(int32_t number);

// The description a fault reads with: its own text when it has one, else the
// table's (or "未知的运行时错误"), followed by ": '<name>'" when it names
// something.
std::u16string ErrorDescription(int32_t number, std::u16string_view name,
                                std::u16string_view description = {});

// Sources of the errors the engine raises itself.
inline constexpr std::u16string_view kRuntimeSource = u"VBScript 运行时错误";
inline constexpr std::u16string_view kSyntaxSource = u"VBScript 编译器错误";

}  // namespace tabulon::vbscript
