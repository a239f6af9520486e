#include "report/content/formula/formula_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text/codepage.h"
#include "report/grid/cell_format.h"
#include "report/grid/cell_names.h"
#include "report/grid/gbk_chars.h"

namespace tabulon {

namespace {

constexpr const char* kParseError = "公式解析发生错误";
constexpr const char* kDivideByZero = "除数为零";
constexpr double kPi = 3.141592653589793;

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

// The first place, at a character boundary, where the ASCII text `what`
// stands in `s`; npos when none.
size_t FindChars(std::string_view s, std::string_view what, bool ignoreCase) {
    for (size_t i = 0; i < s.size(); i += GbkCharBytes(s, i)) {
        if (s.size() - i < what.size()) break;
        const std::string_view here = s.substr(i, what.size());
        if (ignoreCase ? SameIgnoringCase(here, what) : here == what) return i;
    }
    return std::string_view::npos;
}

// A text of digits as a number, held at INT64_MAX when larger.
int64_t DigitsValue(std::string_view digits) {
    int64_t v = 0;
    for (char c : digits) {
        if (v > (INT64_MAX - 9) / 10) return INT64_MAX;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsAsciiDigit(c)) return false;
    return true;
}

// The number text of a value: the general form, "0" for a negative zero.
std::string NumberText(double v) { return GeneralNumberText(v == 0 ? 0.0 : v); }

// Substitutes the alias references of one text: as a cell name, or with
// `coords` as "col, row". False when a "@(" has no ")" after it.
bool ExpandAliases(const IFormulaCells& cells, std::string_view rest, bool coords,
                   std::string& done) {
    for (size_t at; (at = FindChars(rest, "@(", false)) != std::string_view::npos;) {
        done.append(rest.substr(0, at));
        rest.remove_prefix(at + 2);
        const size_t close = FindChars(rest, ")", false);
        if (close == std::string_view::npos) return false;
        const std::string_view alias = rest.substr(0, close);
        rest.remove_prefix(close + 1);
        int col, row;
        if (!cells.FindAlias(TrimBlanks(alias), col, row)) {
            done.append("@(").append(alias).append(")");
        } else if (coords) {
            done.append(std::to_string(col + 1)).append(", ").append(std::to_string(row + 1));
        } else {
            done.append(ColumnLetters(col)).append(std::to_string(row + 1));
        }
    }
    done.append(rest);
    return true;
}

// A corner of an aggregate's range: letters then digits, 0-based. False for
// a text that is no cell name.
bool ReadCorner(std::string_view side, int64_t& col, int64_t& row) {
    std::string name(TrimBlanks(side));
    for (char& c : name) c = UpperAscii(c);
    if (!IsCellNameText(name)) return false;
    size_t letters = 0;
    while (letters < name.size() && IsAsciiLetter(name[letters])) ++letters;
    size_t digitsEnd = letters;
    while (digitsEnd < name.size() && IsAsciiDigit(name[digitsEnd])) ++digitsEnd;
    col = ColumnIndex(std::string_view(name).substr(0, letters)) - 1;
    row = DigitsValue(std::string_view(name).substr(letters, digitsEnd - letters)) - 1;
    return true;
}

// The value of one aggregate over a range; nothing when it cannot be had.
std::optional<double> Aggregate(const IFormulaCells& cells, std::string_view name, int64_t c1,
                                int64_t r1, int64_t c2, int64_t r2) {
    const auto inGrid = [&](int64_t c, int64_t r) {
        return c >= 0 && c < cells.ColCount() && r >= 0 && r < cells.RowCount();
    };
    if (!inGrid(c1, r1) || !inGrid(c2, r2)) return 0.0;
    std::vector<double> values;
    // A range reversed in either direction gathers nothing.
    for (int64_t c = c1; c <= c2; ++c)
        for (int64_t r = r1; r <= r2; ++r) {
            const int col = static_cast<int>(c), row = static_cast<int>(r);
            if (cells.Covered(col, row)) continue;
            const std::string_view value = cells.Value(col, row);
            if (value.empty() || !IsNumberText(value)) continue;
            // "1e" passes the test but is no number: text, as the formats treat it.
            if (std::optional<double> v = ReadNumberText(value)) values.push_back(*v);
        }
    if (values.empty()) return 0.0;
    double sum = 0, low = values[0], high = values[0];
    for (double v : values) {
        sum += v;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    const double count = static_cast<double>(values.size());
    double result;
    if (name == "sum") {
        result = sum;
    } else if (name == "average") {
        result = sum / count;
    } else if (name == "min") {
        result = low;
    } else if (name == "max") {
        result = high;
    } else {
        if (values.size() < 2) return std::nullopt;
        const double mean = sum / count;
        double squares = 0;
        for (double v : values) squares += (v - mean) * (v - mean);
        result = std::sqrt(squares / (count - 1));
    }
    if (!std::isfinite(result)) return std::nullopt;
    return result;
}

// The evaluator: computes while it parses, with a stack of values and a
// stack of the levels of the operators waiting for their right operand.
class TEvaluator {
public:
    TEvaluator(const IFormulaCells& cells, std::string text)
        : cells_(cells), text_(std::move(text)) {}

    void Run(double& result, std::string& error) {
        ops_.assign(1, 0);
        values_.clear();
        ParseSum();
        if (!values_.empty() && error_.empty())
            result = values_.front() == 0 ? 0.0 : values_.front();
        error = error_;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Failed() const { return !error_.empty(); }

    // Levels 1 (+ -), 2 (* / \ %) and 3 (^): an operand of the next level,
    // then, while this level's operator is the token: its right operand,
    // the two values combined, and the next level again for what follows.
    void ParseLevel(int level) {
        if (level == 1) {
            while (!AtEnd() && text_[pos_] == ' ') ++pos_;
            if (!AtEnd() && text_[pos_] == '-') {
                pendingMinus_ = true;
                ++pos_;
            }
        }
        ParseOperand(level);
        while (!Failed() && token_.size() == 1 && OperatorLevel(token_[0]) == level) {
            const char op = token_[0];
            ops_.push_back(level);
            const size_t before = values_.size();
            ParseOperand(level);
            if (Failed()) return;
            // An operator without both its operands (2*-3, 2+, *2).
            if (values_.size() <= before || values_.size() < 2) return Fail(kParseError);
            Combine(op);
            if (Failed()) return;
            ops_.pop_back();
            ParseOperand(level);
        }
    }
    void ParseSum() { ParseLevel(1); }
    void ParseOperand(int level) { level < 3 ? ParseLevel(level + 1) : ParseFunction(); }

    void ParseFunction() {
        ScanOperand();
        while (!Failed() && IsFunctionName(token_)) {
            const std::string name = token_;
            // A leading minus negates the function's value, not its argument.
            const bool negate = std::exchange(pendingMinus_, false);
            ops_.push_back(3);
            const size_t before = values_.size();
            ScanOperand();
            if (Failed()) return;
            // A function without its argument (sin sin 1, sin -1).
            if (values_.size() <= before) return Fail(kParseError);
            Apply(name, values_.back());
            if (Failed()) return;
            if (negate) values_.back() = -values_.back();
            ops_.pop_back();
            ScanOperand();
        }
    }

    static bool IsFunctionName(std::string_view t) {
        return t == "ln" || t == "sin" || t == "cos" || t == "exp" || t == "abs" || t == "fac" ||
               t == "tan" || t == "sqrt" || t == "arctan";
    }

    static int OperatorLevel(char c) {
        switch (c) {
            case '+':
            case '-':
                return 1;
            case '*':
            case '/':
            case '\\':
            case '%':
                return 2;
            case '^':
                return 3;
            default:
                return 0;
        }
    }

    void Fail(const std::string& message) {
        if (error_.empty()) error_ = message;
    }
    void Check(double v) {
        if (!std::isfinite(v)) Fail(kParseError);
    }

    void Push(double v) {
        if (std::exchange(pendingMinus_, false)) v = -v;
        Check(v);
        values_.push_back(v);
    }

    void Combine(char op) {
        const double b = values_.back();
        values_.pop_back();
        double& a = values_.back();
        double r = 0;
        switch (op) {
            case '+':
                r = a + b;
                break;
            case '-':
                r = a - b;
                break;
            case '*':
                r = a * b;
                break;
            case '/':
                if (b == 0) return Fail(kDivideByZero);
                r = a / b;
                break;
            case '\\':
                if (b == 0) return Fail(kDivideByZero);
                r = std::trunc(a / b);
                break;
            case '%':
                if (b == 0) return Fail(kDivideByZero);
                r = a - std::trunc(a / b) * b;
                break;
            case '^':
                if (a != 0) {
                    r = std::pow(a, b);
                } else if (b < 0) {
                    return Fail(kDivideByZero);
                } else if (b == 0) {
                    return Fail("零的零次方无意义");
                }
                break;
        }
        Check(r);
        a = r;
    }

    void Apply(const std::string& name, double& x) {
        double r = 0;
        if (name == "ln") {
            if (x <= 0) return Fail("零和负数没有自然对数");
            r = std::log(x);
        } else if (name == "sin") {
            r = std::sin(x);
        } else if (name == "cos") {
            r = std::cos(x);
        } else if (name == "tan") {
            if (std::cos(x) == 0) return Fail(kDivideByZero);
            r = std::sin(x) / std::cos(x);
        } else if (name == "sqrt") {
            if (x < 0) return Fail("不能取负数的平方根");
            r = std::sqrt(x);
        } else if (name == "exp") {
            r = std::exp(x);
        } else if (name == "abs") {
            r = std::fabs(x);
        } else if (name == "fac") {
            const double n = std::nearbyint(x);  // halves to even
            if (n < 0) return Fail("不能取负数的阶乘");
            r = 1;
            // Stops as soon as the product is no longer finite.
            for (double i = 2; i <= n && std::isfinite(r); ++i) r *= i;
        } else {
            r = std::atan(x);
        }
        Check(r);
        x = r;
    }

    // The name of a function (or pi) at the scan position, case ignored.
    std::string_view NameAt() const {
        static constexpr std::string_view kNames[] = {"pi",  "ln",  "sin", "cos",  "exp",
                                                      "abs", "fac", "tan", "sqrt", "arctan"};
        for (std::string_view name : kNames)
            if (text_.size() - pos_ >= name.size() &&
                SameIgnoringCase(std::string_view(text_).substr(pos_, name.size()), name))
                return name;
        return {};
    }

    // Reads one operand and pushes its value, then the next operator when
    // its level is above the level waiting on top; a function name alone
    // becomes the token.
    void ScanOperand() {
        token_.clear();
        std::string number, letters;
        int points = 0, exponents = 0;
        bool numberRead = false, isPi = false, groupClosed = false, spaceAfter = false;
        while (!AtEnd()) {
            const char c = text_[pos_];
            if (c == ' ') {
                ++pos_;
                if (numberRead || !letters.empty()) spaceAfter = true;
                continue;
            }
            const bool nothingRead = !numberRead && letters.empty() && !groupClosed;
            if (c == '(' && nothingRead) {
                ++pos_;
                // A leading minus negates the group's value.
                const bool negate = std::exchange(pendingMinus_, false);
                const size_t before = values_.size();
                ops_.push_back(0);
                if (++depth_ > kMaxFormulaDepth) return Fail(kParseError);
                ParseSum();
                if (Failed()) return;
                ops_.pop_back();
                if (AtEnd() || text_[pos_] != ')') return Fail("缺少“)”");
                ++pos_;
                --depth_;
                if (negate && values_.size() > before) values_.back() = -values_.back();
                groupClosed = true;
                continue;
            }
            if (c == ')') {
                if (depth_ > 0) break;
                return Fail("缺少“(”");
            }
            const bool numberChar = IsAsciiDigit(c) || (c == '.' && letters.empty()) ||
                                    ((c == 'E' || c == 'e') && exponents == 0 && numberRead) ||
                                    // A sign only right after the exponent letter: 1e3-2 is 998.
                                    ((c == '+' || c == '-') && exponents == 1 &&
                                     (number.back() == 'E' || number.back() == 'e'));
            if (numberChar && !isPi && !groupClosed && !spaceAfter) {
                number += c;
                numberRead = true;
                points += c == '.';
                exponents += c == 'E' || c == 'e';
                ++pos_;
                continue;
            }
            if (nothingRead) {
                if (const std::string_view name = NameAt(); !name.empty()) {
                    pos_ += name.size();
                    if (name == "pi") {
                        isPi = numberRead = true;
                        continue;
                    }
                    token_ = name;
                    break;
                }
            }
            if (IsAsciiLetter(c) && !numberRead && !spaceAfter) {
                letters += UpperAscii(c);
                ++pos_;
                continue;
            }
            const size_t bytes = GbkCharBytes(text_, pos_);
            const int level = OperatorLevel(c);
            if (level == 0)
                return Fail("存在无效字符\"" +
                            platform::text::GbkToUtf8(std::string_view(text_).substr(pos_, bytes)) +
                            "\"");
            if (level > ops_.back()) {
                token_ = c;
                pos_ += bytes;
            }
            break;
        }
        if (!letters.empty()) {
            PushCell(letters, number);
        } else if (isPi) {
            Push(kPi);
        } else if (numberRead) {
            if (points > 1) return Fail("数字包含多个“.”");
            const std::optional<double> v = ReadNumberText(number);
            if (!v) return Fail(kParseError);
            Push(*v);
        }
    }

    void PushCell(const std::string& letters, const std::string& digits) {
        if (digits.empty()) return Fail("单元格名称错误");
        if (!AllDigits(digits)) return Fail(kParseError);
        const int64_t col = ColumnIndex(letters), row = DigitsValue(digits);
        if (col < 1 || col > cells_.ColCount() || row < 1 || row > cells_.RowCount())
            return Fail("单元格名称错误");
        const int c = static_cast<int>(col - 1), r = static_cast<int>(row - 1);
        const std::string_view value =
            cells_.Covered(c, r) ? std::string_view() : cells_.Value(c, r);
        if (value.empty()) return Push(0);
        const std::optional<double> v = ReadNumberText(TrimBlanks(value));
        if (!v) return Fail(kParseError);
        Push(*v);
    }

    const IFormulaCells& cells_;
    std::string text_;
    size_t pos_ = 0;
    std::string token_;
    std::vector<int> ops_;
    std::vector<double> values_;
    int depth_ = 0;
    bool pendingMinus_ = false;
    std::string error_;
};

}  // namespace

std::string ExpandAliasNames(const IFormulaCells& cells, std::string_view text) {
    std::string done;
    if (!ExpandAliases(cells, text, false, done)) return {};
    return done;
}

std::string ExpandAliasCoords(const IFormulaCells& cells, std::string_view text) {
    std::string done;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        if (!ExpandAliases(cells, text.substr(i, end - i), true, done)) return {};
        done += "\r\n";
        // CR LF, a lone CR or a lone LF ends a line.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        i = end + 1;
    }
    return done;
}

bool ReplaceAggregate(const IFormulaCells& cells, std::string_view name, std::string& text) {
    std::string done;
    std::string_view rest = text;
    for (size_t at; (at = FindChars(rest, name, true)) != std::string_view::npos;) {
        done.append(rest.substr(0, at));
        const std::string_view word = rest.substr(at, name.size());
        rest = TrimBlanks(rest.substr(at + name.size()));
        if (rest.empty() || rest.front() != '(') {
            done.append(word);
            continue;
        }
        // The matching ")".
        size_t close = 0;
        for (int depth = 0; close < rest.size(); close += GbkCharBytes(rest, close)) {
            if (rest[close] == '(') ++depth;
            if (rest[close] == ')' && --depth == 0) break;
        }
        if (close >= rest.size()) return false;
        const std::string_view args = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        const size_t colon = args.find(':');
        int64_t c1, r1, c2, r2;
        if (colon == std::string_view::npos || !ReadCorner(args.substr(0, colon), c1, r1) ||
            !ReadCorner(args.substr(colon + 1), c2, r2))
            return false;
        const std::optional<double> value = Aggregate(cells, name, c1, r1, c2, r2);
        if (!value) return false;
        // A negative value in parentheses, so that it may follow an operator.
        const std::string number = NumberText(*value);
        done.append(*value < 0 ? "(" + number + ")" : number);
    }
    done.append(rest);
    text = std::move(done);
    return true;
}

void EvaluateExpression(const IFormulaCells& cells, std::string_view expression, double& result,
                        std::string& error) {
    result = 0;
    error.clear();
    try {
        std::string text = ExpandAliasNames(cells, expression);
        if (text.empty()) {
            error = "解析公式错误";
            return;
        }
        static constexpr std::pair<std::string_view, const char*> kAggregates[] = {
            {"sum", "SUM附近出现错误"},
            {"average", "AVG附近出现错误"},
            {"min", "MIN附近出现错误"},
            {"max", "MAX附近出现错误"},
            {"stdev", "STDEV附近出现错误"}};
        for (const auto& [name, message] : kAggregates)
            if (!ReplaceAggregate(cells, name, text)) {
                error = message;
                return;
            }
        TEvaluator(cells, std::move(text)).Run(result, error);
    } catch (const std::exception&) {
        result = 0;
        error = platform::text::GbkToUtf8(expression) + "计算错误";
    }
}

}  // namespace tabulon
