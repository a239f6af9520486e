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

Value Binary(BinaryOp op, const Value& a, const Value& b, OpContext& cx);
Value Negate(const Value& a);
Value Not(const Value& a);

// -1, 0 or 1 by the comparison rules (numbers below texts, Empty as 0 or
// ""), or 2 when either side is Null.
int Compare(const Value& a, const Value& b, bool textCompare);

}  // namespace tabulon::vbscript
