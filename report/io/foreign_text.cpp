#include "report/io/foreign_text.h"

#include <algorithm>

#include "report/grid/grid_support.h"
#include "report/grid/member_support.h"
#include "report/grid/text_replace.h"
#include "report/io/paste_frame.h"

namespace tabulon {

namespace {

// Pieces cut at every `separator`; the last piece follows the last one.
std::vector<std::string_view> Pieces(std::string_view line, std::string_view separator) {
    std::vector<std::string_view> pieces;
    if (separator.empty()) return {line};
    size_t from = 0;
    for (size_t at; (at = line.find(separator, from)) != std::string_view::npos;
         from = at + separator.size())
        pieces.push_back(line.substr(from, at - from));
    pieces.push_back(line.substr(from));
    return pieces;
}

size_t LeadingQuotes(std::string_view s) {
    size_t n = 0;
    while (n < s.size() && s[n] == '"') ++n;
    return n;
}

size_t TrailingQuotes(std::string_view s) {
    size_t n = 0;
    while (n < s.size() && s[s.size() - 1 - n] == '"') ++n;
    return n;
}

// Without the first and the last character, pairs of double quotes as one.
std::string Unquote(std::string_view s) {
    if (s.size() < 2) return {};
    return ReplaceText(s.substr(1, s.size() - 2), "\"\"", "\"", true, false);
}

TLineFields SplitDelimited(std::string_view line, std::string_view separator) {
    TLineFields out;
    const std::vector<std::string_view> pieces = Pieces(line, separator);
    std::string pending;  // an open quoted field with its separators
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        if (pending.empty()) {
            const size_t n = LeadingQuotes(piece);
            if (n == 0) {
                out.fields.emplace_back(piece);
                continue;
            }
            if (n % 2 == 0) {
                out.fields.push_back(Unquote(piece));
                continue;
            }
        }
        const bool quotesOnly = LeadingQuotes(piece) == piece.size();
        if (TrailingQuotes(piece) % 2 == 0 || (quotesOnly && pending.empty())) {
            pending.append(piece).append(separator);
            continue;
        }
        pending.append(piece);
        out.fields.push_back(Unquote(pending));
        pending.clear();
    }
    const std::string_view last = pieces.back();
    if (!last.empty() && last.back() == '"')
        out.fields.push_back(Unquote(pending + std::string(last)));
    else if (!pending.empty())
        // An unclosed quoted field keeps its text, less the opening quote.
        out.fields.push_back(pending.substr(1) + std::string(last));
    else if (!last.empty())
        out.fields.emplace_back(last);
    out.count = out.fields.size() + (last.empty() && pending.empty() ? 1 : 0);
    return out;
}

// Pieces cut at single blanks (Html) or runs of blanks (Biff3).
TLineFields SplitBlanks(std::string_view line, bool runs) {
    TLineFields out;
    size_t from = 0;
    for (size_t at; (at = line.find(' ', from)) != std::string_view::npos;) {
        out.fields.emplace_back(line.substr(from, at - from));
        from = at + 1;
        if (runs)
            while (from < line.size() && line[from] == ' ') ++from;
    }
    const std::string_view last = line.substr(from);
    out.count = out.fields.size() + 1;
    // A blank with nothing after it adds no column of an HTML line.
    if (!runs && last.empty() && !out.fields.empty()) --out.count;
    if (!last.empty()) out.fields.emplace_back(last);
    return out;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t from = 0;
    for (size_t at; (at = text.find("\r\n", from)) != std::string_view::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

TLineFields SplitLine(TFieldRule rule, std::string_view line, std::string_view separator) {
    switch (rule) {
        case TFieldRule::Tab: {
            TLineFields out;
            for (std::string_view piece : Pieces(line, "\t")) out.fields.emplace_back(piece);
            out.count = out.fields.size();
            if (out.fields.back().empty()) out.fields.pop_back();
            return out;
        }
        case TFieldRule::Html:
            return SplitBlanks(line, false);
        case TFieldRule::Biff3:
            return SplitBlanks(line, true);
        case TFieldRule::Delimited:
            break;
    }
    return SplitDelimited(line, separator);
}

namespace {

void PasteFields(TTabulon& r, int col, int row, std::string_view text, TFieldRule rule,
                 std::string_view separator, bool checkReadOnly, int& endCol, int& endRow) {
    // 1.
    if (text.empty()) {
        endCol = col - 1;
        endRow = row - 1;
        return;
    }
    // 2. The count pass.
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<TLineFields> fields;
    fields.reserve(lines.size());
    size_t widest = 0;
    for (std::string_view line : lines) {
        fields.push_back(SplitLine(rule, line, separator));
        widest = std::max(widest, fields.back().count);
    }
    const int c0 = col - 1, r0 = row - 1;
    const int64_t cols = static_cast<int64_t>(widest), rows = static_cast<int64_t>(lines.size());
    const int64_t lastCol = c0 + cols - 1, lastRow = r0 + rows - 1;
    // 3.
    if (checkReadOnly && TargetReadOnly(r, c0, r0, cols, rows)) {
        ClippedTargetEnd(r, c0, r0, cols, rows, endCol, endRow);
        return;
    }
    CheckGridSize(std::max<int64_t>(r.ColCount, lastCol + 1),
                  std::max<int64_t>(r.RowCount, lastRow + 1));
    if (checkReadOnly) SplitBlockAt(r, c0, r0);
    // 4-5.
    GrowGridTo(r, lastCol, lastRow);
    SplitBlocksIn(r, c0, r0, static_cast<int>(lastCol), static_cast<int>(lastRow));
    // 6.
    endCol = static_cast<int>(lastCol);
    endRow = static_cast<int>(lastRow);
    // 7. The store pass.
    for (size_t k = 0; k < fields.size(); ++k) {
        const int w = r0 + static_cast<int>(k);
        std::vector<std::string>& line = fields[k].fields;
        for (int64_t c = c0; c <= lastCol; ++c) {
            const size_t i = static_cast<size_t>(c - c0);
            StoreWithEvents(r, static_cast<int>(c), w,
                            i < line.size() ? std::move(line[i]) : std::string());
        }
    }
}

}  // namespace

void PasteDelimitedText(TTabulon& r, int col, int row, std::string_view text,
                        std::string_view separator, bool checkReadOnly, int& endCol, int& endRow) {
    PasteFields(r, col, row, text, TFieldRule::Delimited, separator, checkReadOnly, endCol, endRow);
}

void PasteTabText(TTabulon& r, int col, int row, std::string_view text, bool checkReadOnly,
                  int& endCol, int& endRow) {
    PasteFields(r, col, row, text, TFieldRule::Tab, {}, checkReadOnly, endCol, endRow);
}

void PasteHtmlText(TTabulon& r, int col, int row, std::string_view text, bool checkReadOnly,
                   int& endCol, int& endRow) {
    PasteFields(r, col, row, text, TFieldRule::Html, {}, checkReadOnly, endCol, endRow);
}

void PasteBiff3Text(TTabulon& r, int col, int row, std::string_view text, bool checkReadOnly,
                    int& endCol, int& endRow) {
    PasteFields(r, col, row, text, TFieldRule::Biff3, {}, checkReadOnly, endCol, endRow);
}

}  // namespace tabulon
