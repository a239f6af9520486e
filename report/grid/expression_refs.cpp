#include "report/grid/expression_refs.h"

#include <cstdint>
#include <string_view>

#include "report/grid/cell_names.h"
#include "report/grid/gbk_chars.h"

namespace tabulon {

namespace {

bool IsOperator(char c) {
    switch (c) {
        case ' ': case '(': case ')': case '+': case '-': case '*': case '/': case '\\': case '%':
            return true;
        default: return false;
    }
}

// Length of the function name starting at `i`, tried as two-, three-, four-
// and six-letter names; 0 for none.
size_t FunctionNameAt(std::string_view s, size_t i) {
    static constexpr std::string_view kNames[] = {"pi",  "ln",  "sin", "cos",  "exp",
                                                  "abs", "fac", "tan", "sqrt", "arctan"};
    for (size_t length : {2, 3, 4, 6}) {
        if (s.size() - i < length) break;
        for (std::string_view name : kNames) {
            if (name.size() != length) continue;
            bool same = true;
            for (size_t k = 0; k < length && same; ++k) {
                char c = s[i + k];
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
                same = c == name[k];
            }
            if (same) return length;
        }
    }
    return 0;
}

// Letters L and digits D pending: a reference, or either alone.
void Flush(std::string& out, std::string& letters, std::string& digits, int axis, int distance) {
    if (!letters.empty() && !digits.empty()) {
        bool moved = false;
        if (axis == 1) {
            int64_t row = 0;
            for (char d : digits)
                if ((row = row * 10 + (d - '0')) > INT32_MAX) break;
            {
                if (row <= INT32_MAX) {
                    out += letters;
                    out += std::to_string(row - distance);
                    moved = true;
                }
            }
        } else {
            const int64_t col = ColumnIndex(letters);
            if (ColumnIndexInRange(col)) {
                const int64_t shifted = col - 1 - int64_t(distance);
                if (shifted <= INT32_MAX) {
                    out += ColumnLetters(shifted < 0 ? -1 : static_cast<int>(shifted));
                    out += digits;
                    moved = true;
                }
            }
        }
        if (!moved) out += letters + digits;
    } else {
        out += letters;
        out += digits;
    }
    letters.clear();
    digits.clear();
}

}  // namespace

std::string ShiftExpressionRefs(std::string_view expr, int axis, int distance) {
    std::string out, letters, digits;
    out.reserve(expr.size() + 8);
    for (size_t i = 0; i < expr.size();) {
        const char c = expr[i];
        if (c == '@' && i + 1 < expr.size() && expr[i + 1] == '(') {
            // An alias goes through as written, up to its ")".
            Flush(out, letters, digits, axis, distance);
            const size_t close = expr.find(')', i + 2);
            const size_t end = close == std::string_view::npos ? expr.size() : close + 1;
            out.append(expr.substr(i, end - i));
            i = end;
            continue;
        }
        const bool pending = !letters.empty() || !digits.empty();
        if (IsOperator(c) && !pending) {
            out += c;
            ++i;
            continue;
        }
        if (IsAsciiDigit(c) || (c == '.' && letters.empty()) ||
            ((c == 'e' || c == 'E') && letters.empty() && !digits.empty())) {
            digits += c;
            ++i;
            continue;
        }
        if (!pending) {
            if (size_t n = FunctionNameAt(expr, i)) {
                out.append(expr.substr(i, n));
                i += n;
                continue;
            }
        }
        if (digits.empty() && IsAsciiLetter(c)) {
            letters += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
            ++i;
            continue;
        }
        Flush(out, letters, digits, axis, distance);
        const size_t n = GbkCharBytes(expr, i);
        out.append(expr.substr(i, n));
        i += n;
    }
    Flush(out, letters, digits, axis, distance);
    return out;
}

}  // namespace tabulon
