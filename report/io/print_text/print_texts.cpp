#include "report/io/print_text/print_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "report/grid/cell_format.h"
#include "report/grid/cell_names.h"

namespace tabulon {

namespace {

constexpr int64_t kTenthsLimit = int64_t(1) << 50;  // far beyond any paper

bool Digit(char c) { return c >= '0' && c <= '9'; }

std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
    while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
    return s;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The 1-based column (horizontal) or row a cell name gives, at most one
// past `count`.
int64_t CellNameIndex(const std::string& name, bool horizontal, int count) {
    const int64_t past = int64_t(count) + 1;
    if (horizontal) {
        size_t n = 0;
        while (n < name.size() && name[n] >= 'A' && name[n] <= 'Z') ++n;
        return std::min<int64_t>(ColumnIndex(std::string_view(name).substr(0, n)), past);
    }
    size_t i = name.find_first_of("0123456789");
    int64_t row = 0;
    for (; i < name.size() && Digit(name[i]); ++i) {
        row = row * 10 + (name[i] - '0');
        if (row > past) return past;
    }
    return row;
}

// A whole number of digits after an optional sign, saturated far beyond
// any page.
std::optional<int64_t> WholeNumber(std::u16string_view s) {
    s = Trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9') return std::nullopt;
        v = std::min<int64_t>(v * 10 + (c - u'0'), int64_t(1) << 40);
    }
    return negative ? -v : v;
}

}  // namespace

void PrintAreaRange(std::string_view area, bool horizontal, int count, int64_t& first,
                    int64_t& last) {
    const size_t colon = area.find(':');
    const std::string a = Upper(
        TrimBlanks(colon == std::string_view::npos ? std::string_view() : area.substr(0, colon)));
    const std::string b =
        Upper(TrimBlanks(colon == std::string_view::npos ? area : area.substr(colon + 1)));
    first = IsCellNameText(a) ? CellNameIndex(a, horizontal, count) - 1 : 0;
    last = IsCellNameText(b) ? CellNameIndex(b, horizontal, count) - 1 : int64_t(count) - 1;
}

std::optional<int64_t> MmTextTenths(std::string_view text) {
    const std::string_view s = TrimBlanks(text);
    size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const size_t intStart = i;
    while (i < s.size() && Digit(s[i])) ++i;
    const size_t intEnd = i;
    size_t fracStart = i, fracEnd = i;
    if (i < s.size() && s[i] == '.') {
        fracStart = ++i;
        while (i < s.size() && Digit(s[i])) ++i;
        fracEnd = i;
    }
    const bool digits = intEnd > intStart || fracEnd > fracStart;
    if (digits && i == s.size() && intEnd - intStart <= 15) {
        // Plain decimal: exact, ties to the even tenth.
        int64_t tenths = 0;
        for (size_t k = intStart; k < intEnd; ++k) tenths = tenths * 10 + (s[k] - '0');
        tenths = tenths * 10 + (fracEnd > fracStart ? s[fracStart] - '0' : 0);
        if (fracEnd > fracStart + 1) {
            const char next = s[fracStart + 1];
            bool rest = false;
            for (size_t k = fracStart + 2; k < fracEnd; ++k) rest = rest || s[k] != '0';
            if (next > '5' || (next == '5' && (rest || tenths % 2 != 0))) ++tenths;
        }
        return negative ? -tenths : tenths;
    }
    // Exponents and very long numbers.
    std::string_view rest = s;
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    if (ec != std::errc() || end != rest.data() + rest.size() || !std::isfinite(v))
        return std::nullopt;
    const double t = std::nearbyint(v * 10);
    if (std::fabs(t) > double(kTenthsLimit)) return t < 0 ? -kTenthsLimit : kTenthsLimit;
    return static_cast<int64_t>(t);
}

std::string TenthsText(int64_t tenths) {
    const uint64_t a = tenths < 0 ? uint64_t(0) - uint64_t(tenths) : uint64_t(tenths);
    return (tenths < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

std::optional<std::vector<bool>> ParsePageList(std::u16string_view list, int count) {
    std::vector<bool> chosen(static_cast<size_t>(std::max(0, count)) + 1, false);
    auto choose = [&](int64_t from, int64_t to) {
        for (int64_t p = std::max<int64_t>(from, 1); p <= std::min<int64_t>(to, count); ++p)
            chosen[static_cast<size_t>(p - 1)] = chosen.back() = true;
    };
    std::u16string text(Trim(list));
    text += u',';
    size_t from = 0;
    for (size_t comma = text.find(u','); comma != std::u16string::npos;
         from = comma + 1, comma = text.find(u',', from)) {
        const std::u16string_view item = Trim(std::u16string_view(text).substr(from, comma - from));
        const size_t dash = item.find(u'-');
        if (dash != std::u16string_view::npos && dash > 0) {
            const auto a = WholeNumber(item.substr(0, dash)),
                       b = WholeNumber(item.substr(dash + 1));
            if (!a || !b) return std::nullopt;
            if (*b >= *a) choose(*a, *b);
        } else {
            const auto p = WholeNumber(item);
            if (!p) return std::nullopt;
            choose(*p, *p);
        }
    }
    return chosen;
}

std::vector<int> PreviewItemsToRemove(std::u16string_view answer) {
    std::vector<int> removed;
    std::u16string_view text = Trim(answer);
    if (const size_t semicolon = text.find(u';'); semicolon != std::u16string_view::npos)
        text = text.substr(0, semicolon);
    while (!text.empty()) {
        std::u16string_view item;
        if (const size_t comma = text.find(u','); comma != std::u16string_view::npos) {
            item = Trim(text.substr(0, comma));
            text = Trim(text.substr(comma + 1));
        } else {
            item = text;
            text = {};
        }
        if (item.empty()) break;
        // Digits only; a number too long for an integer stands above 12.
        int n = 0;
        bool digits = true;
        for (char16_t c : item) {
            digits = digits && c >= u'0' && c <= u'9';
            if (digits) n = std::min(n * 10 + (c - u'0'), 100);
        }
        if (digits && n <= 12) removed.push_back(n);
    }
    return removed;
}

}  // namespace tabulon
