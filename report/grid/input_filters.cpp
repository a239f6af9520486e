#include "report/grid/input_filters.h"

#include <cmath>
#include <cstdlib>

#include "report/grid/cell_format.h"

namespace tabulon {

namespace {

bool Letter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool Sign(char16_t c) { return c == u'+' || c == u'-'; }
bool ExponentLetter(char16_t c) { return c == u'e' || c == u'E'; }
bool IsControlChar(char16_t c) { return c < 0x20 || c == 0x7F; }

// A sign under filters 2 and 3: refused unless it goes first into a text
// that has none there (or whose first character is selected).
bool SignAtStartPasses(std::u16string_view text, int caret, int selLength,
                       bool (*isSign)(char16_t)) {
    if (text.empty()) return true;
    return caret == 0 && (selLength > 0 || !isSign(text[0]));
}

bool RealNumberKeyPasses(std::u16string_view text, int caret, int selLength, char16_t key) {
    if (key == u'.') {
        // Refused when a point stands outside the selected text.
        for (size_t i = 0; i < text.size(); ++i) {
            const bool selected =
                static_cast<int>(i) >= caret && static_cast<int>(i) < caret + selLength;
            if (text[i] == u'.' && !selected) return false;
        }
        return true;
    }
    if (!Sign(key)) return true;
    if (text.empty()) return true;
    if (caret == 0) return selLength > 0 || !Sign(text[0]);
    if (caret > 0 && caret <= static_cast<int>(text.size()) && ExponentLetter(text[caret - 1]))
        return selLength > 0 || caret >= static_cast<int>(text.size()) || !Sign(text[caret]);
    return false;
}

// `value` rounded to a whole number with the pattern "0", its digits written
// out where the general form would take an exponent: the filter would keep
// the exponent's digits and drop its letter.
std::string WholeNumberText(double value) {
    const std::string general = GeneralNumberText(std::fabs(value));
    const size_t e = general.find_first_of("eE");
    if (e == std::string::npos) return FormatNumberText(value, "0");
    const int exponent = std::atoi(general.c_str() + e + 1);
    if (exponent < 0) return "0";
    std::string digits = general.substr(0, e);
    const size_t point = digits.find('.');
    int fraction = 0;
    if (point != std::string::npos) {
        fraction = static_cast<int>(digits.size() - point - 1);
        digits.erase(point, 1);
    }
    if (exponent > fraction) digits.append(static_cast<size_t>(exponent - fraction), '0');
    return (value < 0 ? "-" : "") + digits;
}

// Filters 2 and 3: a whole number, a kept point rounding it.
std::u16string WholeNumber(std::u16string_view text, bool signedNumber) {
    size_t firstPoint = text.find(u'.');
    std::string kept;
    bool point = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool first = i == 0 && (c == u'+' || Digit(c) || (signedNumber && c == u'-'));
        if (first || Digit(c)) {
            kept += static_cast<char>(c);
        } else if (c == u'.' && i == firstPoint) {
            kept += '.';
            point = true;
        }
    }
    if (point) {
        std::optional<double> value = ReadNumberText(kept);
        if (value)
            kept = WholeNumberText(*value);
        else
            kept.erase(kept.find('.'), 1);
    }
    return std::u16string(kept.begin(), kept.end());
}

std::u16string RealNumber(std::u16string_view text) {
    std::u16string r;
    bool point = false, exponent = false;
    for (char16_t c : text) {
        if (r.empty()) {
            if (Sign(c) || c == u'.' || Digit(c)) {
                r += c;
                point = c == u'.';
            }
            continue;
        }
        const bool lone = r.size() == 1 && (Sign(r[0]) || r[0] == u'.');
        if (Digit(c)) {
            r += c;
        } else if (c == u'.') {
            if (!point && !exponent) {
                r += c;
                point = true;
            }
        } else if (ExponentLetter(c)) {
            if (!exponent && !lone) {
                r += c;
                exponent = true;
            }
        } else if (Sign(c)) {
            if (ExponentLetter(r.back())) r += c;
        }
    }
    if (!r.empty() && Sign(r.back()) && r.size() >= 2 && ExponentLetter(r[r.size() - 2]))
        r.pop_back();
    if (!r.empty() && ExponentLetter(r.back())) r.pop_back();
    return r;
}

}  // namespace

bool KeyPasses(std::u16string_view text, int caret, int selLength, char16_t key, int controlType,
               bool ctrlHeld) {
    if (controlType == 0) return true;
    if (key >= 0x80) return false;
    // Editing keys: Backspace, and Delete, which X11 and Wayland send as
    // DEL; Ctrl with a letter, Tab, Enter and Esc arrive alike.
    if (IsControlChar(key)) return true;
    switch (controlType) {
        case 1:
            return Letter(key);
        case 2:
        case 3: {
            auto isSign = controlType == 2 ? +[](char16_t c) { return c == u'+'; } : &Sign;
            if (isSign(key)) return SignAtStartPasses(text, caret, selLength, isSign);
            return Digit(key) || ctrlHeld;
        }
        case 4:
            return Letter(key) || Digit(key);
        case 5:
            return Letter(key) || Digit(key) || key == u'_';
        case 6:
            if (Digit(key) || Sign(key) || key == u'.')
                return RealNumberKeyPasses(text, caret, selLength, key);
            return ctrlHeld;
        default:
            return true;
    }
}

std::u16string ChangeFilter(std::u16string_view text, int controlType) {
    std::u16string out;
    switch (controlType) {
        case 1:
        case 4:
        case 5:
            for (char16_t c : text)
                if (Letter(c) || (controlType >= 4 && Digit(c)) || (controlType == 5 && c == u'_'))
                    out += c;
            return out;
        case 2:
            return WholeNumber(text, false);
        case 3:
            return WholeNumber(text, true);
        case 6:
            return RealNumber(text);
        default:
            return std::u16string(text);
    }
}

char16_t ApplyCharCase(char16_t c, int charCase) {
    if (charCase == 1 && c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (charCase == 2 && c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    return c;
}

}  // namespace tabulon
