/*
 * Checks text typed into property fields and shows a warning dialog at the first rule that fails,
 * then returns false. CheckFieldValue runs from general to specific: empty text, non-ASCII bytes,
 * the sizing keywords, the type's syntax and finally the bounds. The smaller checks share the same
 * byte and delimiter helpers, and the one piece of state written here is the editor's
 * RequiredFieldMissing flag.
 */
#include "editor/core/field_checks.h"

#include <cstdint>
#include <optional>
#include <string>

#include "editor/core/editor_context.h"
#include "editor/model/nocase.h"
#include "platform/text/numbers.h"
#include "platform/ui/dialogs.h"

namespace plenarium {

namespace {

using platform::ui::Tr;

void Show(const std::string& text) {
    platform::ui::CurrentDialogs().ShowMessage(text, {}, platform::ui::MessageKind::Warning);
}

// Works on bytes: a lead or trail byte of a multi-byte character with its high bit set is enough.
// The cast matters because a signed char would be negative here.
bool HasDoubleByte(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

bool HasDelimiter(std::string_view text) { return text.find_first_of(",;!") != text.npos; }

void ShowChineseMessage() { Show(Tr("Chinese characters is not allowed", "不允许输入汉字")); }

// Optional sign and decimal digits only, within 32-bit signed range.
std::optional<int32_t> ParseInt32(std::string_view s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Catches the empty string as well as a lone sign.
    if (i == s.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
        // Tested after each digit, so v stays far below the 64-bit limit however long the text is.
        // 2147483648 itself must get through for "-2147483648" to parse; without the minus sign it
        // is refused by the INT32_MAX test below.
        if (v > 2147483648LL) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(v);
}

// A single-precision bound as the messages print it.
std::string BoundText(float bound) {
    return platform::text::FloatToStr(static_cast<double>(bound));
}

}  // namespace

bool CheckFieldValue(std::string_view text, std::string_view typeName, bool required, bool checkMin,
                     bool checkMax, float min, float max, std::string_view caption,
                     bool minExclusive, bool maxExclusive, bool allowDoubleByte) {
    if (text.empty()) {
        // Assigned, not just raised: an empty optional field sets the flag to false, while text
        // that is not empty leaves it as it was.
        Editor().RequiredFieldMissing = required;
        return true;
    }
    if (!allowDoubleByte && HasDoubleByte(text)) {
        ShowChineseMessage();
        return false;
    }
    // Returns before the type and bounds checks, so a numeric field accepts these words too.
    if (SameTextAscii(text, "autosize") || SameTextAscii(text, "autocalculate")) return true;

    const std::string cap(caption);
    float value = 0;
    if (SameTextAscii(typeName, "int")) {
        auto v = ParseInt32(text);
        if (!v) {
            Show(cap + Tr(" must be integer", "必须是整数类型的"));
            return false;
        }
        value = static_cast<float>(*v);
    } else if (SameTextAscii(typeName, "float")) {
        auto v = platform::text::ParseNumber(text);
        if (!v) {
            Show(cap + Tr(" must be decimal", "必须是小数类型的"));
            return false;
        }
        // Narrowed to match the bounds. As a double, 0.1 is slightly less than the float 0.1, so
        // without the cast a typed 0.1 would fail an inclusive minimum of 0.1.
        value = static_cast<float>(*v);
    } else if (SameTextAscii(typeName, "list")) {
        // A comma list (one name per zone): "," separates, ";" and "!" stay refused.
        if (text.find_first_of(";!") != text.npos) {
            Show(cap + Tr(" must not contain \";\" or \"!\"", "不能包含\";\"或\"!\""));
            return false;
        }
    } else if (HasDelimiter(text)) {
        Show(cap + Tr(" must not contain \",\", \";\" or \"!\"", "不能包含\",\"、\";\"或\"!\""));
        return false;
    }

    // Only the int and float branches set value; for the other types it is still 0 here, and that
    // 0 is what the bounds are compared with.
    if (checkMin && (value < min || (minExclusive && value == min))) {
        Show(cap + Tr(" must be larger than the minimization ", "必须大于下限 ") + BoundText(min));
        return false;
    }
    if (checkMax && (value > max || (maxExclusive && value == max))) {
        Show(cap + Tr(" must be smaller than the maximization ", "必须小于上限 ") + BoundText(max));
        return false;
    }
    return true;
}

bool CheckNoChinese(std::string_view text) {
    if (!HasDoubleByte(text)) return true;
    ShowChineseMessage();
    return false;
}

bool CheckTypedZone(std::string_view text) {
    if (!HasDoubleByte(text)) return true;
    const std::string name(text);
    Show(UseChinese() ? "建筑模型中没有名为“" + name + "”的温区；请从列表中选择温区。"
                      : "No zone of the building model is named \"" + name +
                            "\"; pick one of its zones from the list.");
    return false;
}

bool CheckNameDelimiters(std::string_view name) {
    if (!HasDelimiter(name)) return true;
    Show(Tr("The Name Can Not Contain \",\", \";\" or \"!\"", "名称不能包含\",\"、\";\"或\"!\""));
    return false;
}

std::string_view TrimBlank(std::string_view s) {
    // The range [b, e) shrinks from both ends and the b < e tests stop it on text that is all
    // blanks, giving an empty view. The result points into the caller's characters, so it must not
    // outlive them. The unsigned casts keep bytes from 0x80 up from being taken for negative codes
    // and trimmed.
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

bool SameTextTrimmed(std::string_view a, std::string_view b) {
    return SameTextAscii(TrimBlank(a), TrimBlank(b));
}

}  // namespace plenarium
