#pragma once
// The words, numbers, texts and signs of a script text. Letter case of words
// is ignored; a line break or ":" ends a statement; " _" at a line's end
// continues it on the next line; "'" and Rem start a comment.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon::vbscript {

// A syntax error: its number (1002 on) and the 1-based line it was found on.
struct SyntaxFault {
    int32_t number;
    int line;
};

enum class Tok : uint8_t {
    End,      // end of the text
    Newline,  // a line break
    Colon,    // ":"
    Word,     // a name or keyword
    Number,   // a numeric literal
    Text,     // a string literal
    Date,     // a date literal: `number` is its serial
    LParen,
    RParen,
    Comma,
    Dot,
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Amp,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
};

// Words the grammar knows. Reserved ones may not name a variable or
// procedure; the others (Explicit, Step, Preserve, Error) mean something
// only where the grammar expects them.
enum class Kw : uint8_t {
    None,
    And,
    ByRef,
    ByVal,
    Call,
    Case,
    Class,
    Const,
    Dim,
    Do,
    Each,
    Else,
    ElseIf,
    Empty,
    End,
    Eqv,
    Erase,
    Error,
    Exit,
    Explicit,
    False,
    For,
    Function,
    Get,
    GoTo,
    If,
    Imp,
    In,
    Is,
    Let,
    Loop,
    Me,
    Mod,
    New,
    Next,
    Not,
    Nothing,
    Null,
    On,
    Option,
    Or,
    Preserve,
    Private,
    Property,
    Public,
    ReDim,
    Resume,
    Select,
    Set,
    Step,
    Stop,
    Sub,
    Then,
    To,
    True,
    Until,
    Wend,
    While,
    With,
    Xor,
};

bool IsReserved(Kw kw);

// How a numeric literal came: a decimal whole number, a hex or octal
// pattern (16 or 32 bits), or a number with a point or exponent.
enum class NumberForm : uint8_t { Whole, Pattern16, Pattern32, Real };

struct Token {
    Tok kind = Tok::End;
    Kw kw = Kw::None;
    NumberForm form = NumberForm::Whole;
    int line = 1;
    double number = 0;
    std::u16string text;  // a word as written, or a string literal's value
};

// The tokens of `text` (ending with End); throws SyntaxFault.
std::vector<Token> Tokenize(std::u16string_view text);

}  // namespace tabulon::vbscript
