#pragma once
// The syntax tree of a script: expressions, statements, procedures.
#include <memory>
#include <string>
#include <vector>

#include "report/content/vbscript/lexer.h"
#include "report/content/vbscript/operators.h"

namespace tabulon::vbscript {

struct Expr;
struct Stmt;
using ExprPtr = std::unique_ptr<Expr>;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

enum class ExprKind : uint8_t {
    Number,  // `number` with `form`
    Text,    // `name` holds the text
    Date,    // `number` the serial of a date literal
    True,
    False,
    Empty,
    Null,
    Nothing,
    Missing,  // an argument left out: Foo 1, , 3
    Name,     // `name`
    Member,   // `object`.`name`; `object` null inside With (.name)
    Call,     // `object`(`args`): a call, a subscript or a member with arguments
    Paren,    // (`object`): a value, never a reference
    Unary,    // `op` Negate (Sub) or Not on `object`
    Binary,   // `left` `op` `right`
};

struct Expr {
    ExprKind kind;
    int line = 0;
    BinaryOp op = BinaryOp::Add;
    NumberForm form = NumberForm::Whole;
    double number = 0;
    std::u16string name;
    ExprPtr object, right;
    std::vector<ExprPtr> args;
};

enum class StmtKind : uint8_t {
    Assign,   // `target` = `value`
    Set,      // Set `target` = `value`
    Call,     // `target` with `args` (target: Name or Member)
    Dim,      // `decls`
    ReDim,    // `decls` with `preserve`
    Const,    // `decls` with values
    If,       // `arms` (the last may have no condition: Else)
    Select,   // Select Case `value`: `arms` (a Case Else arm has no tests)
    For,      // For `name` = `value` To `limit` [Step `step`]: `body`
    ForEach,  // For Each `name` In `value`: `body`
    Do,       // `loop`, `value` the condition (null: none), `body`
    Exit,     // `exit`
    With,     // With `value`: `body`
    OnErrorResumeNext,
    OnErrorGoTo0,
};

enum class LoopTest : uint8_t { None, PreWhile, PreUntil, PostWhile, PostUntil };
enum class ExitKind : uint8_t { Do, For, Sub, Function };

// One name of Dim, ReDim or Const.
struct Decl {
    std::u16string name;
    int line = 0;
    bool array = false;         // "()" after the name
    std::vector<ExprPtr> dims;  // upper bounds
    ExprPtr value;              // Const
};

// One case test: `value`, `value` To `limit`, or Is `op` `value`.
struct CaseTest {
    ExprPtr value, limit;
    bool is = false;
    BinaryOp op = BinaryOp::Eq;
};

struct Arm {
    ExprPtr condition;            // If and ElseIf; null for Else
    std::vector<CaseTest> tests;  // Case; empty for Case Else
    int line = 0;
    Block body;
};

struct Stmt {
    StmtKind kind;
    int line = 0;
    ExprPtr target, value, limit, step;
    std::vector<ExprPtr> args;
    std::u16string name;
    std::vector<Decl> decls;
    bool preserve = false;
    std::vector<Arm> arms;
    Block body;
    LoopTest loop = LoopTest::None;
    ExitKind exit = ExitKind::Do;
    int endLine = 0;  // the line of Next, Loop, Wend
};

struct Param {
    std::u16string name;
    bool byVal = false;
};

struct Procedure {
    std::u16string name;
    bool isFunction = false;
    int line = 0;
    std::vector<Param> params;
    Block body;
};

struct Program {
    bool optionExplicit = false;
    std::vector<Procedure> procedures;
    Block main;
};

// Parses a whole text; throws SyntaxFault at the first error.
Program Parse(std::u16string_view text);

}  // namespace tabulon::vbscript
