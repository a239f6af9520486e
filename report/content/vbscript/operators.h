#pragma once
// The operators on values of mixed subtypes. Which subtype an operation
// takes its operands to, and which it gives, is one table per operator
// family (operators.cpp), transcribed from the language reference. Objects
// reach these functions already replaced by their default values.
#include "report/content/vbscript/value.h"
#include "report/grid/cell_format.h"

namespace tabulon::vbscript {

enum class BinaryOp : uint8_t {
    Pow,
    Mul,
    Div,
    IntDiv,
    Mod,
    Add,
    Sub,
    Concat,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    And,
    Or,
    Xor,
    Eqv,
    Imp,
    Is,   // object identity; the machine compares it
    Neg,  // unary minus (syntax tree only)
    Not,  // unary Not (syntax tree only)
};

// What the operators need besides their operands: the budget for the texts
// they make and the date forms for the texts of dates.
struct OpContext {
    MemoryBudget& budget;
    const TDateSettings& forms;
};

// How an operand of a comparison is written in the script. A number or text
// written as it stands is typed hard: the other side, when it is no literal,
// takes its type (a text that is no number against a number is error 13);
// two literals of different kinds compare as numbers.
enum class LiteralKind : uint8_t { None, Number, Text };

Value Binary(BinaryOp op, const Value& a, const Value& b, OpContext& cx,
             LiteralKind la = LiteralKind::None, LiteralKind lb = LiteralKind::None);
Value Negate(const Value& a);
Value Not(const Value& a);

// -1, 0 or 1 by the comparison rules (between two operands that are no
// literals numbers below texts; Empty as 0 or ""), or 2 when either side is
// Null.
int Compare(const Value& a, const Value& b, bool textCompare, LiteralKind la, LiteralKind lb,
            const TDateSettings& forms);

}  // namespace tabulon::vbscript
