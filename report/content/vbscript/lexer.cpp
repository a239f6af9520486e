/*
 * Splits a script text into tokens in one pass from left to right. Lexer::Run looks at the next
 * character and hands over to the routine for that kind of token, which leaves i_ just past what
 * it read. Tokens gather in out_ with the line they were found on, and an End token closes the
 * list. The first text that cannot be read throws SyntaxFault, which ends the whole pass. A
 * keyword table tells keywords from names, and IsReserved answers from the same table.
 */
#include "report/content/vbscript/lexer.h"

#include <cmath>
#include <utility>

#include "report/content/vbscript/convert.h"

namespace tabulon::vbscript {

namespace {

struct KeywordRow {
    std::u16string_view word;  // lower case
    Kw kw;
    bool reserved;
};

// Rows must be in lower case, since KeywordOf folds the word it is given and then compares
// exactly. A keyword longer than 8 letters would also need the limit and the buffer in KeywordOf
// raised.
constexpr KeywordRow kKeywords[] = {
    {u"and", Kw::And, true},
    {u"byref", Kw::ByRef, true},
    {u"byval", Kw::ByVal, true},
    {u"call", Kw::Call, true},
    {u"case", Kw::Case, true},
    {u"class", Kw::Class, true},
    {u"const", Kw::Const, true},
    {u"dim", Kw::Dim, true},
    {u"do", Kw::Do, true},
    {u"each", Kw::Each, true},
    {u"else", Kw::Else, true},
    {u"elseif", Kw::ElseIf, true},
    {u"empty", Kw::Empty, true},
    {u"end", Kw::End, true},
    {u"eqv", Kw::Eqv, true},
    {u"erase", Kw::Erase, true},
    {u"error", Kw::Error, false},
    {u"exit", Kw::Exit, true},
    {u"explicit", Kw::Explicit, false},
    {u"false", Kw::False, true},
    {u"for", Kw::For, true},
    {u"function", Kw::Function, true},
    {u"get", Kw::Get, false},
    {u"goto", Kw::GoTo, true},
    {u"if", Kw::If, true},
    {u"imp", Kw::Imp, true},
    {u"in", Kw::In, true},
    {u"is", Kw::Is, true},
    {u"let", Kw::Let, true},
    {u"loop", Kw::Loop, true},
    {u"me", Kw::Me, true},
    {u"mod", Kw::Mod, true},
    {u"new", Kw::New, true},
    {u"next", Kw::Next, true},
    {u"not", Kw::Not, true},
    {u"nothing", Kw::Nothing, true},
    {u"null", Kw::Null, true},
    {u"on", Kw::On, true},
    {u"option", Kw::Option, true},
    {u"or", Kw::Or, true},
    {u"preserve", Kw::Preserve, false},
    {u"private", Kw::Private, true},
    {u"property", Kw::Property, true},
    {u"public", Kw::Public, true},
    {u"redim", Kw::ReDim, true},
    {u"resume", Kw::Resume, true},
    {u"select", Kw::Select, true},
    {u"set", Kw::Set, true},
    {u"step", Kw::Step, false},
    {u"stop", Kw::Stop, true},
    {u"sub", Kw::Sub, true},
    {u"then", Kw::Then, true},
    {u"to", Kw::To, true},
    {u"true", Kw::True, true},
    {u"until", Kw::Until, true},
    {u"wend", Kw::Wend, true},
    {u"while", Kw::While, true},
    {u"with", Kw::With, true},
    {u"xor", Kw::Xor, true},
};

constexpr size_t kMaxNameLength = 255;

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsNameChar(char16_t c) { return IsLetter(c) || IsDigit(c) || c == u'_'; }
// Besides blank and tab, the ideographic space (0x3000) and the no-break space (0xA0) part words,
// so text typed with a Chinese input method still splits.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000 || c == 0xA0; }
bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

Kw KeywordOf(std::u16string_view word) {
    // The longest keywords, such as function and property, have 8 letters, so a longer word cannot
    // match and the fixed buffer cannot overflow.
    if (word.size() > 8) return Kw::None;
    char16_t folded[8];
    for (size_t i = 0; i < word.size(); ++i) folded[i] = FoldCase(word[i]);
    const std::u16string_view f(folded, word.size());
    for (const KeywordRow& row : kKeywords)
        if (row.word == f) return row.kw;
    return Kw::None;
}

// One-shot: Run moves the tokens out, so a Lexer serves for a single text. It reads through a
// view, so the text must outlive it; the tokens own their strings and may outlive both.
class Lexer {
public:
    explicit Lexer(std::u16string_view text) : s_(text) {}

    std::vector<Token> Run() {
        while (true) {
            SkipSpaces();
            if (i_ >= s_.size()) break;
            const char16_t c = s_[i_];
            if (IsLineEnd(c)) {
                // Added before LineBreak raises line_, so the token carries the number of the line
                // it ends.
                Add(Tok::Newline);
                LineBreak();
                continue;
            }
            if (c == u'\'') {
                SkipComment();
                continue;
            }
            // Has to come before Sign, which knows no underscore and would refuse it with 1032. A
            // joined line break leaves no Newline token, so the statement goes on.
            if (c == u'_' && ContinuesLine()) continue;
            if (IsLetter(c)) {
                Word();
                continue;
            }
            // A point starts a number when a digit follows: .5 is a number, while the point in a.b
            // goes to Sign as Dot.
            if (IsDigit(c) || (c == u'.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1]))) {
                Number();
                continue;
            }
            // An & with H, O or a digit behind it may start a pattern; RadixFollows then decides,
            // and if it says no the sign becomes the Amp operator.
            if (c == u'&' && i_ + 1 < s_.size() &&
                (IsDigit(s_[i_ + 1]) || s_[i_ + 1] == u'H' || s_[i_ + 1] == u'h' ||
                 s_[i_ + 1] == u'O' || s_[i_ + 1] == u'o') &&
                RadixFollows()) {
                Pattern();
                continue;
            }
            if (c == u'"') {
                String();
                continue;
            }
            if (c == u'#') {
                DateLiteral();
                continue;
            }
            Sign();
        }
        Add(Tok::End);
        return std::move(out_);
    }

private:
    [[noreturn]] void Fault(int32_t number) { throw SyntaxFault{number, line_}; }

    // The reference points into out_ and holds until the next Add, which may move the tokens.
    Token& Add(Tok kind) {
        out_.emplace_back();
        out_.back().kind = kind;
        out_.back().line = line_;
        return out_.back();
    }

    void LineBreak() {
        // CR LF counts as one break, as does a lone CR or LF, so line_ matches what an editor
        // shows.
        if (s_[i_] == u'\r' && i_ + 1 < s_.size() && s_[i_ + 1] == u'\n') ++i_;
        ++i_;
        ++line_;
    }

    void SkipSpaces() {
        while (i_ < s_.size() && IsSpace(s_[i_])) ++i_;
    }

    // Stops before the line end, so Run still adds the Newline that ends the statement in front of
    // the comment.
    void SkipComment() {
        while (i_ < s_.size() && !IsLineEnd(s_[i_])) ++i_;
    }

    // "_" after a blank (or at a line's start) with only blanks up to the
    // line's end joins the next line to this statement.
    bool ContinuesLine() {
        if (i_ > 0 && !IsSpace(s_[i_ - 1]) && !IsLineEnd(s_[i_ - 1])) return false;
        size_t j = i_ + 1;
        while (j < s_.size() && IsSpace(s_[j])) ++j;
        if (j < s_.size() && !IsLineEnd(s_[j])) return false;
        i_ = j;
        if (i_ < s_.size()) LineBreak();
        return true;
    }

    void Word() {
        const size_t start = i_;
        while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
        const std::u16string_view word = s_.substr(start, i_ - start);
        if (word.size() > kMaxNameLength) Fault(1030);
        const Kw kw = KeywordOf(word);
        // "Rem" starts a comment where a statement may start.
        if (kw == Kw::None && word.size() == 3 && FoldCase(word[0]) == u'r' &&
            FoldCase(word[1]) == u'e' && FoldCase(word[2]) == u'm' &&
            (out_.empty() || out_.back().kind == Tok::Newline || out_.back().kind == Tok::Colon ||
             (out_.back().kind == Tok::Word && IsReserved(out_.back().kw)))) {
            // After a reserved word, as in Then Rem, this is a comment too; after a Dot, as in
            // a.Rem, it stays a name.
            SkipComment();
            return;
        }
        Token& t = Add(Tok::Word);
        t.kw = kw;
        t.text = std::u16string(word);
    }

    void Number() {
        const size_t start = i_;
        bool real = false;
        while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
        if (i_ < s_.size() && s_[i_] == u'.') {
            real = true;
            ++i_;
            while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
            // j looks ahead so that an e without digits is left unread; 1e+ then stops at the e
            // and fails the letter test below with 1031.
            size_t j = i_ + 1;
            if (j < s_.size() && (s_[j] == u'+' || s_[j] == u'-')) ++j;
            if (j < s_.size() && IsDigit(s_[j])) {
                real = true;
                i_ = j;
                while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
            }
        }
        // A letter right behind the digits is an error and does not start a new word: 12ab fails.
        if (i_ < s_.size() && IsLetter(s_[i_])) Fault(1031);
        double v;
        // A value too large for a double, such as 1e999, is refused here as well.
        if (!ParseNumberText(s_.substr(start, i_ - start), v) || !std::isfinite(v)) Fault(1031);
        Token& t = Add(Tok::Number);
        t.number = v;
        t.form = real ? NumberForm::Real : NumberForm::Whole;
    }

    bool RadixFollows() const {
        size_t j = i_ + 1;
        if (s_[j] == u'H' || s_[j] == u'h' || s_[j] == u'O' || s_[j] == u'o') ++j;
        return j < s_.size() && (IsDigit(s_[j]) || IsLetter(s_[j]));
    }

    void Pattern() {
        const size_t start = i_;
        ++i_;
        if (i_ < s_.size() && !IsDigit(s_[i_])) ++i_;  // H or O
        while (i_ < s_.size() && (IsDigit(s_[i_]) || IsLetter(s_[i_]))) ++i_;
        const std::u16string_view digits = s_.substr(start, i_ - start);
        bool forceLong = false;
        if (i_ < s_.size() && s_[i_] == u'&') {
            forceLong = true;
            ++i_;
        }
        double v;
        if (!ParseNumberText(digits, v)) Fault(1031);
        Token& t = Add(Tok::Number);
        t.number = v;
        // A 16-bit pattern is read as Integer; "&" after it or more digits
        // make it Long (&HFFFF& is 65535).
        if (forceLong && v < 0 && v >= -32768) t.number = v + 65536;
        // &H7FFF (32767) stays a 16-bit pattern, while &H10000 (65536) is a 32-bit one.
        t.form =
            forceLong || v < -32768 || v > 32767 ? NumberForm::Pattern32 : NumberForm::Pattern16;
    }

    void String() {
        std::u16string value;
        ++i_;
        while (true) {
            if (i_ >= s_.size() || IsLineEnd(s_[i_])) Fault(1033);
            if (s_[i_] == u'"') {
                // A doubled quote stands for one quote: "a""b" gives a"b.
                if (i_ + 1 < s_.size() && s_[i_ + 1] == u'"') {
                    value.push_back(u'"');
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            value.push_back(s_[i_++]);
        }
        Add(Tok::Text).text = std::move(value);
    }

    // "#" up to the next "#" on the line: a date, a time or both.
    void DateLiteral() {
        size_t close = i_ + 1;
        while (close < s_.size() && s_[close] != u'#' && !IsLineEnd(s_[close])) ++close;
        // An unclosed # counts as a stray character (1032), while a closed one with no readable
        // date in it is a syntax error (1002).
        if (close >= s_.size() || s_[close] != u'#') Fault(1032);
        double serial = 0;
        if (!ParseDateLiteral(s_.substr(i_ + 1, close - i_ - 1), serial)) Fault(1002);
        i_ = close + 1;
        Add(Tok::Date).number = serial;
    }

    void Sign() {
        const char16_t c = s_[i_++];
        const char16_t next = i_ < s_.size() ? s_[i_] : 0;
        switch (c) {
            case u'(':
                Add(Tok::LParen);
                return;
            case u')':
                Add(Tok::RParen);
                return;
            case u',':
                Add(Tok::Comma);
                return;
            case u'.':
                Add(Tok::Dot);
                return;
            case u':':
                Add(Tok::Colon);
                return;
            case u'+':
                Add(Tok::Plus);
                return;
            case u'-':
                Add(Tok::Minus);
                return;
            case u'*':
                Add(Tok::Star);
                return;
            case u'/':
                Add(Tok::Slash);
                return;
            case u'\\':
                Add(Tok::Backslash);
                return;
            case u'^':
                Add(Tok::Caret);
                return;
            case u'&':
                Add(Tok::Amp);
                return;
            case u'=':
                // Both orders of a two-character comparison are accepted: =< is Le, => is Ge and
                // >< is Ne. The two signs must touch, since a blank between them yields two
                // tokens.
                if (next == u'<')
                    ++i_, Add(Tok::Le);
                else if (next == u'>')
                    ++i_, Add(Tok::Ge);
                else
                    Add(Tok::Eq);
                return;
            case u'<':
                if (next == u'>')
                    ++i_, Add(Tok::Ne);
                else if (next == u'=')
                    ++i_, Add(Tok::Le);
                else
                    Add(Tok::Lt);
                return;
            case u'>':
                if (next == u'=')
                    ++i_, Add(Tok::Ge);
                else if (next == u'<')
                    ++i_, Add(Tok::Ne);
                else
                    Add(Tok::Gt);
                return;
            default:
                --i_;
                Fault(1032);
        }
    }

    std::u16string_view s_;
    size_t i_ = 0;
    int line_ = 1;
    std::vector<Token> out_;
};

}  // namespace

bool IsReserved(Kw kw) {
    if (kw == Kw::None) return false;
    for (const KeywordRow& row : kKeywords)
        if (row.kw == kw) return row.reserved;
    return false;
}

std::vector<Token> Tokenize(std::u16string_view text) { return Lexer(text).Run(); }

}  // namespace tabulon::vbscript
