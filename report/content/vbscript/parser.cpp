// The grammar of the script subset, by recursive descent. Operator
// precedence, lowest first: Imp, Eqv, Xor, Or, And, Not, the comparisons
// and Is, &, + and -, Mod, \, * and /, unary -, ^ (left to right). A minus
// written directly before a number literal belongs to the literal, so
// -2 ^ 2 is 4.
#include <optional>
#include <utility>

#include "report/content/vbscript/convert.h"
#include "report/content/vbscript/syntax.h"

namespace tabulon::vbscript {

namespace {

// Counts open Nest guards, not source brackets, so the usable depth is lower. A parenthesis in an
// expression holds three of them (Expression, Negation, PowerOperand): x = (((1))) reaches 1 + 3 *
// 4 = 13, and 66 parentheses there would need 202 and fault with 28. A nested block holds two, for
// Statement and Body. Operator chains such as a + b + c are read in a loop and add nothing for
// their length.
constexpr int kMaxNesting = 200;

// Reads a token list once, front to back, and builds the tree as it goes. Run sorts the top level
// into procedures and main statements. Statement picks a reader by the first word, Body collects
// statements up to a closing word that the caller then checks, and Expression walks down one
// method per precedence level. The methods share the position p_ and the depth depth_.
// AssignOrCall is the one place that moves p_ back. An error leaves as a SyntaxFault exception, so
// no half-built Program is returned.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    Program Run() {
        Program program;
        while (true) {
            SkipSeparators();
            if (Is(Tok::End)) break;
            if (IsWord(Kw::Option)) {
                Next();
                if (!IsWord(Kw::Explicit)) Fault(1002);
                Next();
                program.optionExplicit = true;
                EndStatement();
                continue;
            }
            if (StartsProcedure()) {
                // Procedures go to a list of their own, so where a procedure stands among the main
                // statements is not kept in the Program.
                program.procedures.push_back(ProcedureDecl());
                EndStatement();
                continue;
            }
            // Tested before Statement, which would answer 1024 to any stray closing word. Here a
            // lone Next gives 1055 and a lone Loop 1038.
            if (IsBlockEnd()) Fault(StrayEndNumber());
            program.main.push_back(Statement(false));
            EndStatement();
        }
        return program;
    }

private:
    // ---- Tokens ----
    const Token& Peek(size_t k = 0) const {
        const size_t i = p_ + k;
        // Looking past the end gives the last token again, so lookahead needs no bounds check by
        // its callers. The list must hold at least one token, and the loops that read to the end
        // of the script count on the last one being Tok::End.
        return i < t_.size() ? t_[i] : t_.back();
    }
    const Token& Next() {
        const Token& t = Peek();
        // The position stops on the last token instead of passing it, so p_ stays a valid index
        // however often this is called at the end. The returned reference points into t_, which
        // does not change after construction, so it outlives the step.
        if (p_ < t_.size() - 1) ++p_;
        return t;
    }
    bool Is(Tok k) const { return Peek().kind == k; }
    bool IsWord(Kw kw, size_t k = 0) const { return Peek(k).kind == Tok::Word && Peek(k).kw == kw; }
    int Line() const { return Peek().line; }
    // Reports the line of the current token. Callers therefore test a token before they consume
    // it; after Next the line could be that of the following one.
    [[noreturn]] void Fault(int32_t number) const { throw SyntaxFault{number, Line()}; }
    void Expect(Tok k, int32_t number) {
        if (!Is(k)) Fault(number);
        Next();
    }
    void ExpectWord(Kw kw, int32_t number) {
        if (!IsWord(kw)) Fault(number);
        Next();
    }
    // A name that may be declared: a word that is not reserved.
    std::u16string DeclaredName() {
        // Which words are refused is decided by IsReserved, not by whether the word has a Kw
        // value, so a keyword that it does not reserve can still be declared as a name.
        if (!Is(Tok::Word) || IsReserved(Peek().kw)) Fault(1010);
        return Next().text;
    }
    // A name after "." may be any word.
    std::u16string MemberName() {
        if (!Is(Tok::Word)) Fault(1010);
        return Next().text;
    }

    // Guards recursion for the length of a scope. If the constructor throws, its destructor does
    // not run and depth_ stays raised. That has no effect, because nothing in the parser catches
    // the fault and the parser is dropped with it.
    struct Nest {
        explicit Nest(Parser& p) : p(p) {
            if (++p.depth_ > kMaxNesting) p.Fault(28);
        }
        ~Nest() { --p.depth_; }
        Parser& p;
    };

    // ---- Statement boundaries ----
    bool AtStatementEnd() const {
        // Else counts as an end here because a call without parentheses may stand in a one-line
        // If: in "If c Then Foo Else Bar" the argument list of Foo must stop at Else. EndStatement
        // does not accept Else, since LineStatements handles that case itself.
        return Is(Tok::Newline) || Is(Tok::Colon) || Is(Tok::End) || IsWord(Kw::Else);
    }
    // Consumes one separator at most; the loops skip further ones with SkipSeparators. The end of
    // the script also closes a statement, so the last line needs no newline.
    void EndStatement() {
        if (Is(Tok::Newline) || Is(Tok::Colon)) {
            Next();
            return;
        }
        if (!Is(Tok::End)) Fault(1025);
    }
    void SkipSeparators() {
        while (Is(Tok::Newline) || Is(Tok::Colon)) Next();
    }
    // The words that close a block: End (of a block), Else, ElseIf, Case,
    // Next, Loop, Wend.
    bool IsBlockEnd() const {
        // The kind is tested first because kw has a meaning for Word tokens only, as in IsWord.
        if (Peek().kind != Tok::Word) return false;
        switch (Peek().kw) {
            case Kw::End:
            case Kw::Else:
            case Kw::ElseIf:
            case Kw::Case:
            case Kw::Next:
            case Kw::Loop:
            case Kw::Wend:
                return true;
            default:
                return false;
        }
    }
    int32_t StrayEndNumber() const {
        switch (Peek().kw) {
            case Kw::Next:
                return 1055;
            case Kw::Loop:
                return 1038;
            default:
                return 1024;
        }
    }
    bool StartsProcedure() const {
        size_t k = 0;
        // Looks ahead without consuming, because Public and Private can also begin a variable or
        // Const declaration, which Statement reads from the same word.
        if (IsWord(Kw::Public) || IsWord(Kw::Private)) k = 1;
        return IsWord(Kw::Sub, k) || IsWord(Kw::Function, k);
    }

    Block Body() {
        Nest nest(*this);
        Block body;
        while (true) {
            SkipSeparators();
            // Stops at any closing word without asking whether it fits, and leaves it unread. The
            // caller knows what it opened and checks it: a Sub whose body runs into Next faults
            // with 1014 at that word. An empty body gives an empty Block.
            if (Is(Tok::End) || IsBlockEnd()) return body;
            // Procedures are taken only by Run at the top level, so one inside a block or another
            // procedure is an error.
            if (StartsProcedure()) Fault(1024);
            body.push_back(Statement(false));
            EndStatement();
        }
    }

    // ---- Procedures ----
    Procedure ProcedureDecl() {
        if (IsWord(Kw::Public) || IsWord(Kw::Private)) Next();
        Procedure proc;
        proc.line = Line();
        proc.isFunction = IsWord(Kw::Function);
        Next();
        proc.name = DeclaredName();
        if (Is(Tok::LParen)) {
            Next();
            if (!Is(Tok::RParen)) {
                CommaList([&] {
                    Param param;
                    // ByRef is consumed but sets nothing, so a parameter with ByRef and one with
                    // neither word look the same in the tree: byVal stays as Param initializes it.
                    if (IsWord(Kw::ByVal))
                        Next(), param.byVal = true;
                    else if (IsWord(Kw::ByRef))
                        Next();
                    param.name = DeclaredName();
                    // Empty parentheses after a parameter name are accepted and leave no trace in
                    // the Param.
                    if (Is(Tok::LParen)) {
                        Next();
                        Expect(Tok::RParen, 1006);
                    }
                    proc.params.push_back(std::move(param));
                });
            }
            Expect(Tok::RParen, 1006);
        }
        // The header has to end with a newline or colon before the body starts. Body alone would
        // not insist on this, since it skips separators only if there are some.
        EndStatement();
        proc.body = Body();
        ExpectWord(Kw::End, 1014);
        ExpectWord(proc.isFunction ? Kw::Function : Kw::Sub, proc.isFunction ? 1015 : 1016);
        return proc;
    }

    // ---- Statements ----
    StmtPtr Make(StmtKind kind, int line) {
        auto s = std::make_unique<Stmt>();
        s->kind = kind;
        s->line = line;
        return s;
    }

    // Reads one statement and leaves its terminator for the caller. With singleLine set, the
    // statement belongs to a branch of a one-line If, where the block forms below the first switch
    // are refused. The flag is also handed to If, so that a nested If must stay on the line too.
    StmtPtr Statement(bool singleLine) {
        Nest nest(*this);
        const int line = Line();
        if (Is(Tok::Dot)) return AssignOrCall(line);
        if (!Is(Tok::Word)) Fault(1024);
        switch (Peek().kw) {
            // These words act as keywords in particular places only, such as Step in a For header.
            // At the start of a statement they are read as the beginning of a name, and Chain
            // still refuses any that IsReserved reports.
            case Kw::None:
            case Kw::Error:
            case Kw::Explicit:
            case Kw::Step:
            case Kw::Preserve:
            case Kw::Get:
                return AssignOrCall(line);
            case Kw::Dim:
                Next();
                return DimList(line);
            case Kw::Public:
            case Kw::Private:
                Next();
                // Without Const, the declaration goes through the same path as Dim, and neither
                // Public nor Private is recorded in the tree.
                if (IsWord(Kw::Const)) {
                    Next();
                    return ConstList(line);
                }
                return DimList(line);
            case Kw::Const:
                Next();
                return ConstList(line);
            case Kw::ReDim:
                return ReDimList(line);
            case Kw::Set:
            case Kw::Let: {
                const bool isSet = Peek().kw == Kw::Set;
                Next();
                auto s = Make(isSet ? StmtKind::Set : StmtKind::Assign, line);
                s->target = Chain(std::nullopt);
                Expect(Tok::Eq, 1011);
                s->value = Expression();
                return s;
            }
            case Kw::Call: {
                Next();
                auto s = Make(StmtKind::Call, line);
                ExprPtr chain = Chain(std::nullopt);
                // The outermost node is the last suffix read, so its parentheses are the argument
                // list. "Call a(1).b(2)" gives the target a(1).b and the argument 2. Unlike in
                // AssignOrCall, several arguments are allowed, and a single one is not wrapped in
                // a Paren node.
                if (chain->kind == ExprKind::Call) {
                    s->target = std::move(chain->object);
                    s->args = std::move(chain->args);
                } else {
                    s->target = std::move(chain);
                }
                return s;
            }
            case Kw::If:
                return If(line, singleLine);
            case Kw::Exit: {
                Next();
                auto s = Make(StmtKind::Exit, line);
                if (IsWord(Kw::Do))
                    s->exit = ExitKind::Do;
                else if (IsWord(Kw::For))
                    s->exit = ExitKind::For;
                else if (IsWord(Kw::Sub))
                    s->exit = ExitKind::Sub;
                else if (IsWord(Kw::Function))
                    s->exit = ExitKind::Function;
                else
                    Fault(1039);
                Next();
                return s;
            }
            case Kw::On: {
                Next();
                ExpectWord(Kw::Error, 1002);
                if (IsWord(Kw::Resume)) {
                    Next();
                    ExpectWord(Kw::Next, 1002);
                    return Make(StmtKind::OnErrorResumeNext, line);
                }
                ExpectWord(Kw::GoTo, 1002);
                // The literal 0 is the one target accepted; other numbers and labels fault.
                if (!Is(Tok::Number) || Peek().number != 0) Fault(1002);
                Next();
                return Make(StmtKind::OnErrorGoTo0, line);
            }
            default:
                break;
        }
        // Everything below spans several lines, so it cannot stand in a one-line If. A word that
        // starts no statement also ends here with 1002 in that case, instead of the 1024 it gets
        // elsewhere.
        if (singleLine) Fault(1002);
        switch (Peek().kw) {
            case Kw::Select:
                return Select(line);
            case Kw::For:
                return For(line);
            case Kw::Do:
                return Do(line);
            case Kw::While:
                return While(line);
            case Kw::With: {
                Next();
                auto s = Make(StmtKind::With, line);
                s->value = Expression();
                EndStatement();
                s->body = Body();
                ExpectWord(Kw::End, 1014);
                ExpectWord(Kw::With, 1029);
                return s;
            }
            default:
                Fault(1024);
        }
    }

    // item, item, ...
    template <class Item>
    void CommaList(Item item) {
        while (true) {
            // The item is read before looking for a comma, so the list has at least one entry and
            // a trailing comma faults in the item reader.
            item();
            if (!Is(Tok::Comma)) return;
            Next();
        }
    }

    // Dim a, b(3), c(): the bounds of Dim are whole number literals.
    StmtPtr DimList(int line) {
        auto s = Make(StmtKind::Dim, line);
        CommaList([&] {
            Decl d = NewDecl();
            if (Is(Tok::LParen)) {
                Next();
                // Keeps "Dim c()" apart from "Dim c": both have no entries in dims, but only the
                // first is marked as an array.
                d.array = true;
                if (!Is(Tok::RParen)) CommaList([&] { d.dims.push_back(Bound()); });
                Expect(Tok::RParen, 1006);
            }
            s->decls.push_back(std::move(d));
        });
        return s;
    }

    Decl NewDecl() {
        Decl d;
        d.line = Line();
        d.name = DeclaredName();
        return d;
    }

    ExprPtr Bound() {
        bool negative = false;
        if (Is(Tok::Minus)) Next(), negative = true;
        if (!Is(Tok::Number) || Peek().form == NumberForm::Real) Fault(1026);
        ExprPtr e = Make(ExprKind::Number);
        // One side of the choice is evaluated, so one token is consumed. The sign is folded into
        // the number, and the bound stays a plain Number node with no Unary above it.
        e->number = negative ? -Next().number : Next().number;
        return e;
    }

    StmtPtr ReDimList(int line) {
        Next();
        auto s = Make(StmtKind::ReDim, line);
        if (IsWord(Kw::Preserve)) Next(), s->preserve = true;
        CommaList([&] {
            Decl d = NewDecl();
            d.array = true;
            Expect(Tok::LParen, 1005);
            // Bounds are full expressions here, unlike in Dim, and there must be at least one:
            // "ReDim a()" faults with 1023 when Primary meets the closing parenthesis.
            CommaList([&] { d.dims.push_back(Expression()); });
            Expect(Tok::RParen, 1006);
            s->decls.push_back(std::move(d));
        });
        return s;
    }

    StmtPtr ConstList(int line) {
        auto s = Make(StmtKind::Const, line);
        CommaList([&] {
            Decl d = NewDecl();
            Expect(Tok::Eq, 1011);
            d.value = Expression();
            s->decls.push_back(std::move(d));
        });
        return s;
    }

    StmtPtr If(int line, bool singleLine) {
        Next();
        auto s = Make(StmtKind::If, line);
        Arm first;
        first.line = line;
        first.condition = Expression();
        ExpectWord(Kw::Then, 1017);
        // The token after Then decides the form. Anything but a line end, even a colon, makes it a
        // one-line If, which has no End If.
        if (!Is(Tok::Newline) && !Is(Tok::End)) {
            // One line: If c Then a : b Else c : d
            first.body = LineStatements();
            s->arms.push_back(std::move(first));
            // An Else goes to the nearest If, because the inner call sees it first. In "If a Then
            // If b Then x Else y" the inner If takes y, and a second Else on the line would go to
            // the outer one. The Else arm is the one left without a condition.
            if (IsWord(Kw::Else)) {
                Arm other;
                other.line = Line();
                Next();
                other.body = LineStatements();
                s->arms.push_back(std::move(other));
            }
            return s;
        }
        // Then stands at the line's end, which opens a block, and a block cannot begin inside a
        // one-line branch.
        if (singleLine) Fault(1002);
        first.body = Body();
        s->arms.push_back(std::move(first));
        while (true) {
            if (IsWord(Kw::ElseIf)) {
                Arm arm;
                arm.line = Line();
                Next();
                arm.condition = Expression();
                ExpectWord(Kw::Then, 1017);
                arm.body = Body();
                s->arms.push_back(std::move(arm));
                continue;
            }
            if (IsWord(Kw::Else)) {
                Arm arm;
                arm.line = Line();
                Next();
                arm.body = Body();
                s->arms.push_back(std::move(arm));
                // End is demanded right after the Else body, so an ElseIf or a second Else behind
                // it faults with 1014.
                ExpectWord(Kw::End, 1014);
                ExpectWord(Kw::If, 1012);
                return s;
            }
            ExpectWord(Kw::End, 1014);
            ExpectWord(Kw::If, 1012);
            return s;
        }
    }

    // The statements of a one-line If's branch, up to the line's end or Else.
    Block LineStatements() {
        Block body;
        while (true) {
            while (Is(Tok::Colon)) Next();
            if (Is(Tok::Newline) || Is(Tok::End) || IsWord(Kw::Else)) return body;
            body.push_back(Statement(true));
            // The colon is left for the loop at the top, which skips a run of them. This lets a
            // branch end in a colon, as in "a : Else b".
            if (Is(Tok::Colon)) continue;
            if (!(Is(Tok::Newline) || Is(Tok::End) || IsWord(Kw::Else))) Fault(1025);
        }
    }

    StmtPtr Select(int line) {
        Next();
        ExpectWord(Kw::Case, 1021);
        auto s = Make(StmtKind::Select, line);
        s->value = Expression();
        EndStatement();
        // Blank lines may stand before the first Case. A Select with no Case at all is accepted
        // and has no arms.
        SkipSeparators();
        while (true) {
            if (IsWord(Kw::End)) {
                Next();
                ExpectWord(Kw::Select, 1022);
                return s;
            }
            if (!IsWord(Kw::Case)) Fault(1021);
            Arm arm;
            arm.line = Line();
            Next();
            if (IsWord(Kw::Else)) {
                Next();
            } else {
                CommaList([&] {
                    CaseTest test;
                    if (IsWord(Kw::Is)) {
                        Next();
                        test.is = true;
                        test.op = ComparisonOp();
                        // Read at the level below the comparisons, like the right side of an
                        // ordinary comparison, so "Case Is > 2 + 3" tests against 5 and a
                        // following comma starts the next test.
                        test.value = Concatenation();
                    } else {
                        test.value = Expression();
                        // A range such as "1 To 5" keeps 1 in value and 5 in limit; limit stays
                        // unset for a single value.
                        if (IsWord(Kw::To)) {
                            Next();
                            test.limit = Expression();
                        }
                    }
                    arm.tests.push_back(std::move(test));
                });
            }
            arm.body = Body();
            // CommaList adds at least one test, so an arm without tests can only be Case Else.
            // This must be read before the arm is moved into the list.
            const bool isElse = arm.tests.empty();
            s->arms.push_back(std::move(arm));
            // Case Else has to be the last arm; another Case after it faults here.
            if (isElse && !IsWord(Kw::End)) Fault(1014);
        }
    }

    BinaryOp ComparisonOp() {
        BinaryOp op;
        switch (Peek().kind) {
            case Tok::Eq:
                op = BinaryOp::Eq;
                break;
            case Tok::Ne:
                op = BinaryOp::Ne;
                break;
            case Tok::Lt:
                op = BinaryOp::Lt;
                break;
            case Tok::Gt:
                op = BinaryOp::Gt;
                break;
            case Tok::Le:
                op = BinaryOp::Le;
                break;
            case Tok::Ge:
                op = BinaryOp::Ge;
                break;
            default:
                Fault(1023);
        }
        Next();
        return op;
    }

    StmtPtr For(int line) {
        Next();
        if (IsWord(Kw::Each)) {
            Next();
            auto s = Make(StmtKind::ForEach, line);
            s->name = DeclaredName();
            ExpectWord(Kw::In, 1046);
            s->value = Expression();
            EndStatement();
            s->body = Body();
            CloseFor(*s);
            return s;
        }
        auto s = Make(StmtKind::For, line);
        // Checked here instead of through DeclaredName so that a bad loop variable gives 1040 and
        // not 1010.
        if (!Is(Tok::Word) || IsReserved(Peek().kw)) Fault(1040);
        s->name = Next().text;
        Expect(Tok::Eq, 1011);
        s->value = Expression();
        ExpectWord(Kw::To, 1013);
        s->limit = Expression();
        // Without Step the field stays unset, which differs from a written "Step 1".
        if (IsWord(Kw::Step)) {
            Next();
            s->step = Expression();
        }
        EndStatement();
        s->body = Body();
        CloseFor(*s);
        return s;
    }

    void CloseFor(Stmt& s) {
        s.endLine = Line();
        ExpectWord(Kw::Next, 1020);
        // The name after Next is optional. If present, it must be the loop's own variable,
        // compared without regard to case, so "Next I" closes "For i". The sizes are compared
        // first, which keeps the index into s.name in range.
        if (Is(Tok::Word) && !IsReserved(Peek().kw)) {
            const std::u16string& name = Peek().text;
            bool same = name.size() == s.name.size();
            for (size_t i = 0; same && i < name.size(); ++i)
                same = FoldCase(name[i]) == FoldCase(s.name[i]);
            if (!same) Fault(1040);
            Next();
        }
    }

    StmtPtr Do(int line) {
        Next();
        auto s = Make(StmtKind::Do, line);
        if (IsWord(Kw::While) || IsWord(Kw::Until)) {
            s->loop = IsWord(Kw::While) ? LoopTest::PreWhile : LoopTest::PreUntil;
            Next();
            s->value = Expression();
        }
        EndStatement();
        s->body = Body();
        s->endLine = Line();
        ExpectWord(Kw::Loop, 1019);
        // The condition may stand at the head or at the foot, not at both. With neither, loop
        // remains LoopTest::None and value is unset.
        if (IsWord(Kw::While) || IsWord(Kw::Until)) {
            if (s->loop != LoopTest::None) Fault(1025);
            s->loop = IsWord(Kw::While) ? LoopTest::PostWhile : LoopTest::PostUntil;
            Next();
            s->value = Expression();
        }
        return s;
    }

    StmtPtr While(int line) {
        Next();
        // While ... Wend becomes the same node as Do While ... Loop, so later stages need no case
        // of its own for it.
        auto s = Make(StmtKind::Do, line);
        s->loop = LoopTest::PreWhile;
        s->value = Expression();
        EndStatement();
        s->body = Body();
        s->endLine = Line();
        ExpectWord(Kw::Wend, 1018);
        return s;
    }

    // An assignment (`target` = value) or a call statement. Parentheses
    // right after the called name enclose its first argument (Foo (a) passes
    // a copy of a); around two or more arguments they are an error.
    StmtPtr AssignOrCall(int line) {
        const size_t start = p_;
        size_t lastParen = 0;
        ExprPtr chain = Chain(std::nullopt, &lastParen);
        // Chain reads no operators, so the first "=" after it is the assignment. Later ones belong
        // to the value: "x = a = b" assigns the result of comparing a with b.
        if (Is(Tok::Eq)) {
            Next();
            auto s = Make(StmtKind::Assign, line);
            s->target = std::move(chain);
            s->value = Expression();
            return s;
        }
        auto s = Make(StmtKind::Call, line);
        if (AtStatementEnd()) {
            if (chain->kind == ExprKind::Call) {
                // The statement was a name with parentheses and nothing behind them. "Foo()" has
                // no arguments, "Foo(a)" has one, which is wrapped in a Paren node to mark it as a
                // parenthesized expression, and "Foo(a, b)" faults.
                if (chain->args.size() > 1) Fault(1044);
                s->target = std::move(chain->object);
                if (chain->args.size() == 1 && chain->args[0]->kind != ExprKind::Missing) {
                    // Built by hand because Make would stamp the current line, and the argument
                    // has already been passed.
                    auto paren = std::make_unique<Expr>();
                    paren->kind = ExprKind::Paren;
                    paren->line = chain->args[0]->line;
                    paren->object = std::move(chain->args[0]);
                    s->args.push_back(std::move(paren));
                }
            } else {
                s->target = std::move(chain);
            }
            return s;
        }
        // More text follows the closing parenthesis, so it belonged to an argument and not to the
        // call. In "Foo (a) + 1, b" the "(" is token 1: the first tree is dropped, the second
        // Chain stops at position 1 with the target Foo, and ArgumentList then reads "(a) + 1" and
        // "b".
        if (chain->kind == ExprKind::Call) {
            // The last parentheses start the first argument: read again.
            p_ = start;
            s->target = Chain(lastParen);
        } else {
            s->target = std::move(chain);
        }
        ArgumentList(s->args);
        return s;
    }

    // Arguments without parentheses, up to the statement's end.
    void ArgumentList(std::vector<ExprPtr>& args) {
        while (true) {
            // A gap is kept as a Missing node so that later arguments hold their places: "Foo a, ,
            // b" gives three, and "Foo a," gives two.
            if (Is(Tok::Comma) || AtStatementEnd()) {
                args.push_back(Missing());
            } else {
                args.push_back(Expression());
            }
            if (!Is(Tok::Comma)) break;
            Next();
        }
        if (!AtStatementEnd()) Fault(1025);
    }

    // ---- Expressions ----
    ExprPtr Make(ExprKind kind) {
        // Takes the line of the current token, so it is called before Next where the node should
        // carry the line of its own first token.
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->line = Line();
        return e;
    }
    ExprPtr Missing() { return Make(ExprKind::Missing); }
    ExprPtr MakeBinary(BinaryOp op, ExprPtr left, ExprPtr right) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Binary;
        // A binary node carries the line where its left operand starts. It is read before left is
        // moved away.
        e->line = left->line;
        e->op = op;
        e->object = std::move(left);
        e->right = std::move(right);
        return e;
    }

    ExprPtr Expression() {
        Nest nest(*this);
        return Imp();
    }

    // One level of left-associative operators: `match` names the operator
    // the current token is, if any.
    template <class Match>
    ExprPtr Level(ExprPtr (Parser::*operand)(), Match match) {
        ExprPtr left = (this->*operand)();
        // match only looks; the operator is consumed by Next. The tree so far becomes the left
        // side of each new node, which makes 10 - 4 - 3 come out as (10 - 4) - 3 = 3.
        while (const std::optional<BinaryOp> op = match()) {
            Next();
            left = MakeBinary(*op, std::move(left), (this->*operand)());
        }
        return left;
    }
    std::optional<BinaryOp> WordOp(Kw kw, BinaryOp op) const {
        return IsWord(kw) ? std::optional<BinaryOp>(op) : std::nullopt;
    }
    std::optional<BinaryOp> SignOp(Tok t1, BinaryOp o1, Tok t2 = Tok::End,
                                   BinaryOp o2 = BinaryOp::Add) const {
        if (Is(t1)) return o1;
        // Tok::End as t2 means that there is no second operator. Without the first test, the end
        // of the script would match it and be taken for o2.
        if (t2 != Tok::End && Is(t2)) return o2;
        return std::nullopt;
    }

    // From here to Power, a method names the next tighter level as its operand, so the order of
    // these calls is the precedence table. A new operator level is added by linking it between two
    // of them.
    ExprPtr Imp() {
        return Level(&Parser::Eqv, [&] { return WordOp(Kw::Imp, BinaryOp::Imp); });
    }
    ExprPtr Eqv() {
        return Level(&Parser::Xor, [&] { return WordOp(Kw::Eqv, BinaryOp::Eqv); });
    }
    ExprPtr Xor() {
        return Level(&Parser::Or, [&] { return WordOp(Kw::Xor, BinaryOp::Xor); });
    }
    ExprPtr Or() {
        return Level(&Parser::And, [&] { return WordOp(Kw::Or, BinaryOp::Or); });
    }
    ExprPtr And() {
        return Level(&Parser::NotExpr, [&] { return WordOp(Kw::And, BinaryOp::And); });
    }

    ExprPtr NotExpr() {
        if (IsWord(Kw::Not)) {
            // Not calls itself without going through Expression, so a long run of Not needs its
            // own depth count. The operand includes comparisons: "Not a = b" negates the
            // comparison.
            Nest nest(*this);
            auto e = Make(ExprKind::Unary);
            e->op = BinaryOp::Not;
            Next();
            e->object = NotExpr();
            return e;
        }
        return Comparison();
    }

    ExprPtr Comparison() {
        ExprPtr left = Concatenation();
        while (true) {
            if (IsWord(Kw::Is)) {
                Next();
                left = MakeBinary(BinaryOp::Is, std::move(left), Concatenation());
                continue;
            }
            switch (Peek().kind) {
                case Tok::Eq:
                case Tok::Ne:
                case Tok::Lt:
                case Tok::Gt:
                case Tok::Le:
                case Tok::Ge: {
                    // ComparisonOp consumes the operator itself, so there is no Next here. The
                    // continue belongs to the while loop, and 1 < 2 < 3 is therefore read as (1 <
                    // 2) < 3.
                    const BinaryOp op = ComparisonOp();
                    left = MakeBinary(op, std::move(left), Concatenation());
                    continue;
                }
                default:
                    return left;
            }
        }
    }

    ExprPtr Concatenation() {
        return Level(&Parser::Additive, [&] { return SignOp(Tok::Amp, BinaryOp::Concat); });
    }
    ExprPtr Additive() {
        return Level(&Parser::Modulo,
                     [&] { return SignOp(Tok::Plus, BinaryOp::Add, Tok::Minus, BinaryOp::Sub); });
    }
    ExprPtr Modulo() {
        return Level(&Parser::IntegerDivision, [&] { return WordOp(Kw::Mod, BinaryOp::Mod); });
    }
    ExprPtr IntegerDivision() {
        return Level(&Parser::Multiplicative,
                     [&] { return SignOp(Tok::Backslash, BinaryOp::IntDiv); });
    }
    ExprPtr Multiplicative() {
        return Level(&Parser::Negation,
                     [&] { return SignOp(Tok::Star, BinaryOp::Mul, Tok::Slash, BinaryOp::Div); });
    }

    ExprPtr Negation() {
        Nest nest(*this);
        // A minus before a number is left to PowerOperand, which puts it into the literal. Before
        // anything else it covers the whole power: with x = 2, "-x ^ 2" is -(2 ^ 2) = -4.
        if (Is(Tok::Minus) && Peek(1).kind != Tok::Number) {
            auto e = Make(ExprKind::Unary);
            e->op = BinaryOp::Neg;
            Next();
            e->object = Negation();
            return e;
        }
        // A leading plus is dropped and leaves no node.
        if (Is(Tok::Plus)) {
            Next();
            return Negation();
        }
        return Power();
    }

    ExprPtr Power() {
        return Level(&Parser::PowerOperand, [&] { return SignOp(Tok::Caret, BinaryOp::Pow); });
    }

    // A primary, or a negated one on the right of "^" (2 ^ -1).
    ExprPtr PowerOperand() {
        Nest nest(*this);
        if (Is(Tok::Minus)) {
            // This also serves the left operand of "^", so negative literals that Negation passed
            // on end up here. Primary returns a bare Number node for a number token, with no
            // suffixes, so changing its sign cannot touch anything else.
            if (Peek(1).kind == Tok::Number) {
                Next();
                ExprPtr e = Primary();
                e->number = -e->number;
                return e;
            }
            auto e = Make(ExprKind::Unary);
            e->op = BinaryOp::Neg;
            Next();
            // Takes one operand and not a whole power, so in "2 ^ -x ^ 2" the minus covers x alone
            // and the result is (2 ^ -x) ^ 2.
            e->object = PowerOperand();
            return e;
        }
        return Primary();
    }

    ExprPtr Primary() {
        switch (Peek().kind) {
            case Tok::Number: {
                auto e = Make(ExprKind::Number);
                e->form = Peek().form;
                e->number = Next().number;
                return e;
            }
            case Tok::Date: {
                auto e = Make(ExprKind::Date);
                e->number = Next().number;
                return e;
            }
            case Tok::Text: {
                auto e = Make(ExprKind::Text);
                e->name = Next().text;
                return e;
            }
            case Tok::LParen: {
                // The parentheses stay in the tree as a node of their own, and suffixes may follow
                // them, as in "(a).b" or "(a)(1)". Literals return without Postfix and take no
                // suffix.
                auto e = Make(ExprKind::Paren);
                Next();
                e->object = Expression();
                Expect(Tok::RParen, 1006);
                return Postfix(std::move(e), std::nullopt, nullptr);
            }
            case Tok::Dot:
                return Chain(std::nullopt);
            case Tok::Word:
                break;
            default:
                Fault(1023);
        }
        switch (Peek().kw) {
            case Kw::True:
                Next();
                return Make(ExprKind::True);
            case Kw::False:
                Next();
                return Make(ExprKind::False);
            case Kw::Empty:
                Next();
                return Make(ExprKind::Empty);
            case Kw::Null:
                Next();
                return Make(ExprKind::Null);
            case Kw::Nothing:
                Next();
                return Make(ExprKind::Nothing);
            default:
                break;
        }
        if (IsReserved(Peek().kw)) Fault(1023);
        return Chain(std::nullopt);
    }

    // A name or ".name" followed by ".member" and "(arguments)". With
    // `stopAt`, the chain ends before the token at that position; with
    // `lastParen`, it receives the position of the last "(" read.
    ExprPtr Chain(std::optional<size_t> stopAt, size_t* lastParen = nullptr) {
        Nest nest(*this);
        ExprPtr head;
        if (Is(Tok::Dot)) {
            // A leading dot gives a Member node whose object is left unset; that is how a name
            // relative to a With block is told from "x.name".
            head = Make(ExprKind::Member);
            Next();
            head->name = MemberName();
        } else {
            if (!Is(Tok::Word) || IsReserved(Peek().kw)) Fault(1010);
            head = Make(ExprKind::Name);
            head->name = Next().text;
        }
        return Postfix(std::move(head), stopAt, lastParen);
    }

    ExprPtr Postfix(ExprPtr e, std::optional<size_t> stopAt, size_t* lastParen) {
        // The position is tested between suffixes only, so stopAt must be the start of one.
        // AssignOrCall passes the position recorded for the last "(", which meets this.
        while (!(stopAt && p_ >= *stopAt)) {
            if (Is(Tok::Dot)) {
                auto m = Make(ExprKind::Member);
                Next();
                m->name = MemberName();
                m->object = std::move(e);
                e = std::move(m);
            } else if (Is(Tok::LParen)) {
                // Calls inside the arguments run through their own Chain without this pointer, so
                // the position is that of the last "(" of the outer chain, not of a nested one.
                if (lastParen) *lastParen = p_;
                // An array element and a call look alike in the source and share this node; the
                // parser does not tell them apart.
                auto c = Make(ExprKind::Call);
                Next();
                if (!Is(Tok::RParen)) {
                    while (true) {
                        // Empty parentheses give no arguments, while a comma makes places on both
                        // sides: "f(a,)" holds a and a Missing node.
                        if (Is(Tok::Comma) || Is(Tok::RParen))
                            c->args.push_back(Missing());
                        else
                            c->args.push_back(Expression());
                        if (!Is(Tok::Comma)) break;
                        Next();
                    }
                }
                Expect(Tok::RParen, 1006);
                // The chain so far moves under the new node, so the last suffix is outermost:
                // "a.b(1)" is a Call over a Member over a Name. Statement and AssignOrCall rely on
                // this when they look at the kind of the top node.
                c->object = std::move(e);
                e = std::move(c);
            } else {
                break;
            }
        }
        return e;
    }

    std::vector<Token> t_;
    // An index into t_, not an iterator, so that it can be saved in AssignOrCall, compared with
    // stopAt and set back.
    size_t p_ = 0;
    int depth_ = 0;
};

}  // namespace

// A new Parser is made for each text, so position and depth start at 0 and nothing carries over
// from one script to the next.
Program Parse(std::u16string_view text) { return Parser(Tokenize(text)).Run(); }

}  // namespace tabulon::vbscript
