#include "report/io/excel/excel_formula.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "report/grid/gbk_chars.h"

namespace tabulon::excel {

namespace {

constexpr size_t kOperatorStack = 501;
constexpr size_t kValueStack = 100;
// cce: the record's data (20 bytes, cce's 2 and the tokens) fits one record.
constexpr size_t kMaxTokenBytes = kMaxRecordData - 22;

bool IsOperator(const std::string& t) {
    return t == "+" || t == "-" || t == "*" || t == "/" || t == "^";
}

bool IsAggregate(const std::string& name) {
    return name == "SUM" || name == "AVERAGE" || name == "COUNT";
}

int LetterValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run of characters before position `end`, read backwards until one of
// `stops` or the start; a "$" right after a ":" is read over when `sheetPair`.
std::string RunBefore(const std::string& s, size_t end, std::string_view stops, bool sheetPair) {
    size_t begin = end;
    while (begin > 0) {
        const char c = s[begin - 1];
        if (stops.find(c) != std::string_view::npos) {
            if (sheetPair && c == '$' && begin >= 2 && s[begin - 2] == ':') {
                --begin;
                continue;
            }
            break;
        }
        --begin;
    }
    return s.substr(begin, end - begin);
}

// "First:Last" (a "$" after the ":" skipped), or one name for both.
void SplitSheetPair(const std::string& part, std::string& first, std::string& last) {
    const size_t colon = part.find(':');
    if (colon == std::string::npos) {
        first = last = part;
        return;
    }
    first = part.substr(0, colon);
    size_t from = colon + 1;
    if (from < part.size() && part[from] == '$') ++from;
    last = part.substr(from);
}

// A cell name in the canonical form of FormulaCellName, as (col, row).
bool ParseCellName(const std::string& name, int& col, int& row) {
    size_t i = 0;
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z') ++i;
    if (i == 0 || i > 2 || i == name.size()) return false;
    for (size_t j = i; j < name.size(); ++j)
        if (!IsDigit(name[j])) return false;
    col = ColFromRef(name);
    row = RowFromRef(name);
    if (col < 0 || col > 255 || row < 0 || row > 65535) return false;
    return FormulaCellName(row, col) == name;
}

}  // namespace

std::string FormulaCellName(int row, int col) { return CellReferenceText(col, row); }

std::string FormulaCellKey(int sheet, int col, int row) {
    char index[16];
    std::snprintf(index, sizeof index, "%03d", sheet);
    return std::string(index) + "!" + FormulaCellName(row, col);
}

std::vector<std::string> TokenizeFormula(const std::string& text) {
    std::vector<std::string> tokens;
    std::string word;
    bool inFunction = false;
    auto emitWord = [&] {
        if (!word.empty()) tokens.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < text.size();) {
        const size_t n = GbkCharBytes(text, i);
        const char c = text[i];
        if (n == 2) {
            word.append(text, i, 2);
        } else if (c == ' ' || c == '=') {
        } else if (c == '(') {
            if (word.empty()) {
                tokens.push_back("(");
            } else if (IsAggregate(word)) {
                word += '(';
                inFunction = true;
            } else {
                emitWord();
                tokens.push_back("(");
            }
        } else if (c == ')') {
            if (inFunction) {
                word += ')';
                inFunction = false;
            } else {
                emitWord();
                tokens.push_back(")");
            }
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '\\' || c == '^') {
            emitWord();
            tokens.push_back(c == '\\' ? "/" : std::string(1, c));
        } else {
            word += c;
        }
        i += n;
    }
    emitWord();
    return tokens;
}

bool IsNumberToken(const std::string& token) {
    if (token.empty() || !(IsDigit(token[0]) || token[0] == '.')) return false;
    bool point = false, exponent = false;
    for (size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (IsDigit(c)) continue;
        if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'E' || c == 'e') && !exponent && i > 0) {
            exponent = true;
        } else {
            return false;
        }
    }
    return true;
}

std::string FunctionName(const std::string& token) {
    const size_t p = token.find('(');
    return p == std::string::npos ? "_____NO FUNCTION_____" : token.substr(0, p);
}

int RowFromRef(const std::string& text) {
    long long value = 0;
    bool any = false;
    for (char c : text) {
        if (!IsDigit(c)) continue;
        any = true;
        value = std::min<long long>(value * 10 + (c - '0'), 1LL << 31);
    }
    return any ? static_cast<int>(std::min<long long>(value - 1, INT32_MAX)) : -1;
}

int ColFromRef(const std::string& text) {
    int value = 0;
    int letters = 0;
    for (size_t i = text.size(); i > 0 && letters < 2; --i) {
        const char c = text[i - 1];
        if (IsDigit(c) || c == '$') continue;
        const int v = LetterValue(c);
        if (v == 0) break;
        value += letters == 0 ? v : 26 * v;
        ++letters;
    }
    return value - 1;
}

std::vector<std::string> ReversePolishNotation::Convert(const std::vector<std::string>& tokens) {
    std::vector<std::pair<std::string, int>> stack;
    std::vector<std::string> out;
    int depth = 0;
    auto push = [&](const std::string& t) {
        if (stack.size() >= kOperatorStack) throw ExcelError("公式过于复杂");
        stack.emplace_back(t, depth);
    };
    for (const std::string& t : tokens) {
        if (t == "+" || t == "-") {
            while (!stack.empty() && stack.back().second == depth) {
                out.push_back(stack.back().first);
                stack.pop_back();
            }
            push(t);
        } else if (t == "*" || t == "/") {
            while (!stack.empty() && stack.back().second == depth &&
                   (stack.back().first == "*" || stack.back().first == "/" ||
                    stack.back().first == "^")) {
                out.push_back(stack.back().first);
                stack.pop_back();
            }
            push(t);
        } else if (t == "^") {
            push(t);
        } else if (t == "(") {
            ++depth;
        } else if (t == ")") {
            while (!stack.empty() && stack.back().second == depth) {
                out.push_back(stack.back().first);
                out.push_back(")");
                stack.pop_back();
            }
            --depth;
        } else if (t != " ") {
            out.push_back(t);
        }
    }
    while (!stack.empty()) {
        out.push_back(stack.back().first);
        stack.pop_back();
    }
    return out;
}

TBytes Referencer::Encode(const std::string& token) const {
    std::string s = token;
    const size_t paren = s.find('(');
    if (paren != std::string::npos) {
        s = s.substr(paren + 1);
        if (!s.empty()) s.pop_back();
    }
    bool sheet = false;
    int ixti = 0;
    const size_t bang = s.find('!');
    if (bang != std::string::npos) {
        std::string first, last;
        SplitSheetPair(RunBefore(s, bang, "($", true), first, last);
        if (!externSheet_) throw ExcelError("无效表页名");
        ixti = externSheet_->RefIndex(first, last);
        sheet = true;
        s = s.substr(bang + 1);
    }
    auto corner = [](const std::string& text, int& col, int& row) {
        col = ColFromRef(text);
        row = RowFromRef(text);
        if (col < 0 || col > 255 || row < 0 || row > 65535)
            throw ExcelError("公式引用超出范围：" + text);
    };
    TBytes b;
    const size_t colon = s.find(':');
    if (colon == std::string::npos) {
        int col, row;
        corner(s, col, row);
        PutU8(b, sheet ? 0x5A : 0x44);
        if (sheet) PutU16(b, ixti);
        PutU16(b, row);
        PutU16(b, col | 0xC000);
    } else {
        int col1, row1, col2, row2;
        corner(s.substr(0, colon), col1, row1);
        corner(s.substr(colon + 1), col2, row2);
        PutU8(b, sheet ? 0x3B : 0x25);
        if (sheet) PutU16(b, ixti);
        PutU16(b, row1);
        PutU16(b, row2);
        PutU16(b, col1 | 0xC000);
        PutU16(b, col2 | 0xC000);
    }
    return b;
}

namespace {
std::vector<std::string>& SheetNameList() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void Formula::SetSheetNames(std::vector<std::string> names) { SheetNameList() = std::move(names); }

TBytes Formula::Parse() const {
    const std::vector<std::string> postfix = ReversePolishNotation::Convert(TokenizeFormula(Text));
    const Referencer referencer(ExternSheets);
    TBytes tokens;
    for (const std::string& t : postfix) {
        if (IsNumberToken(t)) {
            const bool digits = std::all_of(t.begin(), t.end(), IsDigit);
            double value = 0;
            if (!ReadNumber(t, value)) throw ExcelError("公式中的数字无效：" + t);
            if (digits && value <= 65535) {
                PutU8(tokens, 0x1E);
                PutU16(tokens, static_cast<unsigned>(value));
            } else {
                PutU8(tokens, 0x1F);
                PutDouble(tokens, value);
            }
        } else if (const std::string name = FunctionName(t); IsAggregate(name)) {
            tokens += referencer.Encode(t);
            tokens += HexBytes(name == "SUM"       ? "19100000"
                               : name == "AVERAGE" ? "42010500"
                                                   : "42010000");
        } else if (t == ")") {
            PutU8(tokens, 0x15);
        } else if (IsOperator(t)) {
            PutU8(tokens, t == "+"   ? 0x03
                          : t == "-" ? 0x04
                          : t == "*" ? 0x05
                          : t == "/" ? 0x06
                                     : 0x07);
        } else {
            tokens += referencer.Encode(t);
        }
    }
    if (tokens.empty()) throw ExcelError("公式为空");
    if (tokens.size() > kMaxTokenBytes) throw ExcelError("公式过长");
    TBytes out;
    PutU16(out, static_cast<unsigned>(tokens.size()));
    return out + tokens;
}

TBytes Formula::Write() const {
    TBytes d;
    PutU16(d, Row);
    PutU16(d, Col);
    PutU16(d, XF);
    PutDouble(d, CachedValue);
    PutU16(d, Options);
    PutU32(d, Chn);
    d += Parse();
    return Record(0x0006, d);
}

ExcelValue Formula::Calculate(const TCellList& cells) const {
    const std::vector<std::string> postfix = ReversePolishNotation::Convert(TokenizeFormula(Text));
    return Calculator(cells, SheetIndex, SheetNameList()).Evaluate(postfix);
}

int Calculator::SheetIndexOf(const std::string& name) const {
    for (size_t i = 0; i < sheetNames_.size(); ++i)
        if (sheetNames_[i] == name) return static_cast<int>(i);
    return -1;
}

ExcelValue Calculator::Evaluate(const std::vector<std::string>& postfix) const {
    std::vector<double> stack;
    auto push = [&](double v) {
        if (stack.size() >= kValueStack) throw ExcelError("公式过于复杂");
        stack.push_back(v);
    };
    auto pop = [&] {
        if (stack.empty()) throw ExcelError("公式缺少运算数");
        const double v = stack.back();
        stack.pop_back();
        return v;
    };
    for (const std::string& t : postfix) {
        if (t.empty() || t == " " || t == ")") continue;
        if (IsOperator(t)) {
            const double b = pop();
            const double a = pop();
            if (t == "+") push(a + b);
            if (t == "-") push(a - b);
            if (t == "*") push(a * b);
            if (t == "^") push(std::pow(a, b));
            if (t == "/") push(b == 0 ? 0 : a / b);
            continue;
        }
        if (IsNumberToken(t)) {
            double v;
            if (!ReadNumber(t, v)) throw ExcelError("公式中的数字无效：" + t);
            push(v);
            continue;
        }
        if (t.find('(') != std::string::npos) {
            const ExcelValue v = Aggregate(t);
            if (!v.IsNumber()) return ExcelValue::FromText("");
            push(v.Number());
            continue;
        }
        int sheet = sheet_;
        std::string name = t;
        const size_t bang = t.find('!');
        if (bang != std::string::npos) {
            sheet = SheetIndexOf(RunBefore(t, bang, "($:", false));
            name = t.substr(bang + 1);
        }
        int col, row;
        auto it = ParseCellName(name, col, row) ? cells_.find({sheet, row, col}) : cells_.end();
        if (it == cells_.end()) {
            push(0);
            continue;
        }
        const ExcelValue v = it->second->GetValue();
        if (v.AsText().empty()) return ExcelValue::FromText("");
        double number;
        if (v.IsNumber()) {
            number = v.Number();
        } else if (!ReadNumber(v.AsText(), number)) {
            throw ExcelError("公式引用的值不是数字：" + t);
        }
        push(number);
    }
    if (stack.empty()) throw ExcelError("公式缺少运算数");
    return ExcelValue::FromNumber(stack.front());
}

ExcelValue Calculator::Aggregate(const std::string& token) const {
    const std::string name = FunctionName(token);
    if (!IsAggregate(name)) return ExcelValue::FromText("");
    std::string inner = token.substr(token.find('(') + 1);
    if (!inner.empty() && inner.back() == ')') inner.pop_back();

    int firstSheet = sheet_, lastSheet = sheet_;
    std::string range;
    const size_t bang = inner.find('!');
    if (bang != std::string::npos) {
        std::string first, last;
        SplitSheetPair(inner.substr(0, bang), first, last);
        firstSheet = SheetIndexOf(first);
        lastSheet = SheetIndexOf(last);
        if (firstSheet > lastSheet) std::swap(firstSheet, lastSheet);
        range = inner.substr(bang + 1);
    } else {
        // The letters and digits around the first ":".
        const size_t colon = inner.find(':');
        if (colon == std::string::npos) {
            range = inner;
        } else {
            size_t b = colon, e = colon + 1;
            auto word = [](char c) { return IsDigit(c) || LetterValue(c) != 0 || c == '$'; };
            while (b > 0 && word(inner[b - 1])) --b;
            while (e < inner.size() && word(inner[e])) ++e;
            range = inner.substr(b, e - b);
        }
    }
    const size_t colon = range.find(':');
    const std::string a = range.substr(0, colon);
    const std::string z = colon == std::string::npos ? a : range.substr(colon + 1);
    const int col1 = ColFromRef(a), row1 = RowFromRef(a), col2 = ColFromRef(z),
              row2 = RowFromRef(z);

    double sum = 0;
    long long count = 0;
    try {
        auto add = [&](const ICellValue& cell) {
            ++count;
            const ExcelValue v = cell.GetValue();
            if (v.AsText().empty()) return;
            double number;
            if (v.IsNumber()) {
                number = v.Number();
            } else if (!ReadNumber(v.AsText(), number)) {
                throw ExcelError("not a number");
            }
            sum += number;
        };
        for (int s = std::max(firstSheet, 0); s <= lastSheet && firstSheet >= 0; ++s) {
            // Row by row, each row's columns in order: the list's own order.
            auto from = cells_.lower_bound({s, row1, 0});
            auto to = cells_.upper_bound({s, row2, INT32_MAX});
            for (auto it = from; it != to && row1 <= row2; ++it) {
                const int col = std::get<2>(it->first);
                if (col >= col1 && col <= col2) add(*it->second);
            }
        }
    } catch (const ExcelError&) {
        return ExcelValue::FromText("");
    }
    if (name == "SUM") return ExcelValue::FromNumber(sum);
    if (name == "COUNT") return ExcelValue::FromNumber(static_cast<double>(count));
    if (count == 0) return ExcelValue::FromText("");
    return ExcelValue::FromNumber(sum / static_cast<double>(count));
}

}  // namespace tabulon::excel
