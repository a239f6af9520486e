// From the syntax tree to instructions. Every name is resolved here, once:
// a local or global variable to its slot, a constant to its value, a
// procedure or built-in to its index, a member of "Tabulon" to its dispatch
// identifier. In order: the procedure's own names, the script's names, Err
// and Tabulon, the built-ins (Replace with eight arguments is the member),
// the members of "Tabulon", and last an undeclared variable (an error under
// Option Explicit).
#include <cstdint>
#include <unordered_map>

#include "report/content/vbscript/builtins.h"
#include "report/content/vbscript/code.h"
#include "report/content/vbscript/convert.h"

namespace tabulon::vbscript {

namespace {

using platform::com::DISPATCH_METHOD;
using platform::com::DISPATCH_PROPERTYGET;
using platform::com::DISPATCH_PROPERTYPUT;
using platform::com::DISPATCH_PROPERTYPUTREF;

// Reading `x.name` or `x.name(1)` does not tell a method from a property, so expressions pass both
// flags. A call statement passes DISPATCH_METHOD alone, and assignments pass one of the put flags.
constexpr uint16_t kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

// Folds character by character, so the key has the length of the name. Scopes, static sites and
// the built-in lookups are all keyed by this form; looking up an unfolded name there would miss.
std::u16string Fold(std::u16string_view s) {
    std::u16string f(s);
    for (char16_t& c : f) c = FoldCase(c);
    return f;
}

// Result is a function's own name inside its body. It is kept apart from Proc because there the
// name can mean the value slot or a recursive call.
enum class SymKind : uint8_t { Var, Const, Proc, Result };

// `index` is read according to `kind`: a slot for Var and Result, a position in the constants for
// Const, a position in `procs` for Proc. `var` matters for Var and Result, where it says which set
// of slots is meant.
struct Symbol {
    SymKind kind;
    VarKind var = VarKind::Local;
    int index = 0;  // slot, constant or procedure
};

// What a name stands for where it is used.
struct Resolved {
    // Undefined is no error yet. The caller decides whether to create a variable, raise at run
    // time or reject the script.
    enum Kind : uint8_t { Var, Const, Proc, Result, Builtin, ErrObj, ScriptObj, Member, Undefined };
    Kind kind = Undefined;
    VarKind var = VarKind::Local;
    int index = 0;
};

// Works in two passes over each body: the Declare functions enter its names in a scope, then the
// Compile functions emit code into `proc_`. Expression code leaves its value on the machine's
// stack, and statements take off what they pushed. Mistakes found by Reject stop the compilation
// with a SyntaxFault, while those passed to RaiseAt become instructions that fail when they are
// reached.
class Compiler {
public:
    Compiler(const Program& program, IScriptSite& site, MemoryBudget& budget,
             const TDateSettings& forms)
        : program_(program), site_(site), budget_(budget), forms_(forms) {}

    // Good for one call, since it moves the result out of the object. The order matters: procedure
    // names, then the top level, then the bodies. A variable that the top level creates by merely
    // using it is in `globals_` by the time the procedures are compiled, so they share it instead
    // of each making a local.
    Code Run() {
        // Sized once, before `proc_` points into it. Growing the vector later would leave that
        // pointer dangling.
        code_.procs.resize(1 + program_.procedures.size());
        code_.procs[0].name = u"";
        // Procedures first: every part of the script may call them.
        for (size_t i = 0; i < program_.procedures.size(); ++i) {
            const Procedure& p = program_.procedures[i];
            // Index 0 is the top level, so procedure i of the program becomes procs[i + 1]. Two
            // procedures of one name, or a top-level Dim of a procedure's name, end in error 1041.
            Declare(globals_, p.name, {SymKind::Proc, VarKind::Global, static_cast<int>(i + 1)},
                    p.line);
        }
        // The top level's declarations, wherever they stand in it.
        proc_ = &code_.procs[0];
        // Index 0 is also what topLevel() tests, so this has to be set before anything is
        // declared.
        procIndex_ = 0;
        // Declaring the whole block first lets a statement use a variable whose Dim stands further
        // down; both mean the same slot.
        DeclareBlock(program_.main);
        CompileBlock(program_.main);
        Emit({Op::Return});
        for (size_t i = 0; i < program_.procedures.size(); ++i) CompileProcedure(i);
        return std::move(code_);
    }

private:
    using Scope = std::unordered_map<std::u16string, Symbol>;

    [[noreturn]] void Reject(int32_t number, int line) { throw SyntaxFault{number, line}; }

    // A name may enter a scope once, whatever it stands for and however its letters are cased. A
    // local may still bear the name of a global, as the two live in different maps.
    void Declare(Scope& scope, const std::u16string& name, Symbol symbol, int line) {
        if (!scope.emplace(Fold(name), symbol).second) Reject(1041, line);
    }

    // ---- Declarations ----

    int NewGlobal(const std::u16string& name) {
        code_.globals.push_back(name);
        return static_cast<int>(code_.globals.size() - 1);
    }
    // Slots are handed out in rising order and not given back, so two calls with nothing between
    // them yield neighbours. Loop relies on that for its hidden pair.
    int NewLocal() { return proc_->localCount++; }

    // Takes the slot but does not enter the name; the caller puts the symbol into scope().
    // Variables of the top level become globals, while its hidden slots still come from NewLocal.
    Symbol NewVariable(const std::u16string& name) {
        if (topLevel()) return {SymKind::Var, VarKind::Global, NewGlobal(name)};
        return {SymKind::Var, VarKind::Local, NewLocal()};
    }
    bool topLevel() const { return procIndex_ == 0; }
    Scope& scope() { return topLevel() ? globals_ : locals_; }

    // Dim, ReDim and Const anywhere in a block declare in its scope.
    void DeclareBlock(const Block& block) {
        for (const StmtPtr& s : block) DeclareStatement(*s);
    }
    // Goes down into the arms and bodies of nested statements, because a block has no scope of its
    // own: a Dim inside an If belongs to the whole procedure or script.
    void DeclareStatement(const Stmt& s) {
        switch (s.kind) {
            case StmtKind::Dim:
                for (const Decl& d : s.decls) Declare(scope(), d.name, NewVariable(d.name), d.line);
                break;
            case StmtKind::ReDim:
                for (const Decl& d : s.decls) {
                    const std::u16string key = Fold(d.name);
                    // ReDim of a name already known resizes that variable. In a procedure this
                    // includes globals: with a top-level `Dim a()`, `ReDim a(5)` in a Sub works on
                    // the global and makes no local. A name that is not known becomes a new
                    // variable, even under Option Explicit.
                    const bool known = scope().count(key) || (!topLevel() && globals_.count(key));
                    if (!known) Declare(scope(), d.name, NewVariable(d.name), d.line);
                }
                break;
            case StmtKind::Const:
                for (const Decl& d : s.decls) {
                    // The value is worked out before the name is declared, so a constant can build
                    // on those declared before it but not on itself or on later ones of its scope.
                    const int k = AddConstant(ConstantValue(*d.value));
                    Declare(scope(), d.name, {SymKind::Const, VarKind::Local, k}, d.line);
                }
                break;
            default:
                break;
        }
        for (const Arm& arm : s.arms) DeclareBlock(arm.body);
        DeclareBlock(s.body);
    }

    // A constant's value: literals, other constants and operators on them.
    Value ConstantValue(const Expr& e) {
        OpContext cx{budget_, forms_};
        if (IsLiteral(e.kind)) return Literal(e);
        switch (e.kind) {
            case ExprKind::Paren:
                return ConstantValue(*e.object);
            case ExprKind::Name: {
                // Resolve also yields Const for built-in constants, so names such as vbCrLf may be
                // used here too.
                const Resolved r = Resolve(e.name, -1);
                if (r.kind == Resolved::Const) return code_.constants[r.index];
                Reject(1045, e.line);
            }
            case ExprKind::Unary: {
                const Value v = ConstantValue(*e.object);
                // An operator that fails on its operand is reported as a fault of the script with
                // its line, since no script is running yet that could handle a Fault.
                try {
                    return e.op == BinaryOp::Not ? Not(v) : Negate(v);
                } catch (const Fault&) {
                    Reject(1045, e.line);
                }
            }
            case ExprKind::Binary: {
                if (e.op == BinaryOp::Is) Reject(1045, e.line);
                // The operands are evaluated outside the try. A SyntaxFault from a nested part
                // thus goes out with its own line, and the catch below deals with the operator
                // alone.
                const Value a = ConstantValue(*e.object), b = ConstantValue(*e.right);
                try {
                    return Binary(e.op, a, b, cx, KindOfLiteral(*e.object),
                                  KindOfLiteral(*e.right));
                } catch (const Fault&) {
                    Reject(1045, e.line);
                }
            }
            default:
                Reject(1045, e.line);
        }
    }

    static bool IsLiteral(ExprKind k) {
        return k == ExprKind::Number || k == ExprKind::Text || k == ExprKind::Date ||
               k == ExprKind::True || k == ExprKind::False || k == ExprKind::Empty ||
               k == ExprKind::Null || k == ExprKind::Nothing;
    }

    // A number or text written as it stands (a sign or parentheses around a
    // number keep it one), for the comparisons.
    static LiteralKind KindOfLiteral(const Expr& e) {
        switch (e.kind) {
            case ExprKind::Number:
                return LiteralKind::Number;
            case ExprKind::Text:
                return LiteralKind::Text;
            case ExprKind::Paren:
                return KindOfLiteral(*e.object);
            case ExprKind::Unary:
                return e.op == BinaryOp::Neg && KindOfLiteral(*e.object) == LiteralKind::Number
                           ? LiteralKind::Number
                           : LiteralKind::None;
            default:
                return LiteralKind::None;
        }
    }
    // `a` op `b`; the kinds of literal ride in `u` for the comparisons.
    void EmitBinary(BinaryOp op, const Expr& a, const Expr& b) {
        Emit({Op::Binary, VarKind::Local,
              static_cast<uint16_t>(static_cast<int>(KindOfLiteral(a)) |
                                    static_cast<int>(KindOfLiteral(b)) << 2),
              static_cast<int32_t>(op)});
    }

    Value Literal(const Expr& e) {
        switch (e.kind) {
            case ExprKind::Number: {
                const double v = e.number;
                // The form the number was written in picks the type. The Pattern forms keep their
                // width even when the value is small: a Pattern32 of 1 is a Long, a Whole of 1 an
                // Integer.
                switch (e.form) {
                    case NumberForm::Pattern16:
                        // C++ leaves the conversion of a double outside the target's range
                        // undefined, so the number has to arrive here as a signed 16-bit value
                        // already; the same goes for 32 bits below.
                        return Value::Integer(static_cast<int16_t>(v));
                    case NumberForm::Pattern32:
                        return Value::Long(static_cast<int32_t>(v));
                    case NumberForm::Real:
                        return Value::Double(v);
                    case NumberForm::Whole:
                        // The smallest type that holds the number wins: 32767 is an Integer, 32768
                        // a Long, 2147483647 still a Long and 2147483648 a Double.
                        if (v >= -32768 && v <= 32767)
                            return Value::Integer(static_cast<int16_t>(v));
                        if (v >= -2147483648.0 && v <= 2147483647.0)
                            return Value::Long(static_cast<int32_t>(v));
                        return Value::Double(v);
                }
                return Value::Double(v);
            }
            case ExprKind::Text:
                return Value::String(budget_, std::u16string_view(e.name));
            case ExprKind::Date:
                return Value::Date(e.number);
            case ExprKind::True:
                return Value::Boolean(true);
            case ExprKind::False:
                return Value::Boolean(false);
            case ExprKind::Null:
                return Value::Null();
            case ExprKind::Nothing:
                return Value::Object(nullptr);
            // Empty ends up here; a default Value stands for it.
            default:
                return Value();
        }
    }

    // Appends without looking for an equal value. Entries are not moved or removed, so an index
    // kept in a Symbol or an instruction stays good while the list grows.
    int AddConstant(Value v) {
        code_.constants.push_back(std::move(v));
        return static_cast<int>(code_.constants.size() - 1);
    }
    int NameConstant(const std::u16string& name) {
        return AddConstant(Value::String(budget_, std::u16string_view(name)));
    }

    // ---- Names ----

    int StaticSite(const std::u16string& name) {
        const std::u16string key = Fold(name);
        auto it = staticSites_.find(key);
        if (it != staticSites_.end()) return it->second;
        MemberSite site;
        site.name = name;
        site.fixed = true;
        if (site_.ScriptObject()) {
            int32_t id;
            if (site_.GetMemberId(name, id) == platform::com::S_OK) site.dispid = id;
        }
        code_.sites.push_back(std::move(site));
        const int index = static_cast<int>(code_.sites.size() - 1);
        staticSites_.emplace(key, index);
        return index;
    }
    // Unlike static sites, a new one for each use. The object's type is not known here, and the
    // machine keeps the last object and identifier in the site, so two places that work on
    // different objects do not push each other out.
    int DynamicSite(const std::u16string& name) {
        MemberSite site;
        site.name = name;
        code_.sites.push_back(std::move(site));
        return static_cast<int>(code_.sites.size() - 1);
    }
    bool IsMember(const std::u16string& name) {
        if (!site_.ScriptObject()) return false;
        int32_t id;
        return site_.GetMemberId(name, id) == platform::com::S_OK;
    }

    // `argc` is the number of arguments it is called with (-1: used as a value).
    Resolved Resolve(const std::u16string& name, int argc) {
        const std::u16string key = Fold(name);
        auto fromSymbol = [](const Symbol& s) {
            Resolved r;
            r.var = s.var;
            r.index = s.index;
            switch (s.kind) {
                case SymKind::Var:
                    r.kind = Resolved::Var;
                    break;
                case SymKind::Const:
                    r.kind = Resolved::Const;
                    break;
                case SymKind::Proc:
                    r.kind = Resolved::Proc;
                    break;
                case SymKind::Result:
                    r.kind = Resolved::Result;
                    break;
            }
            return r;
        };
        // At the top level `locals_` is not consulted, since scope() there is `globals_`.
        if (!topLevel()) {
            auto it = locals_.find(key);
            if (it != locals_.end()) return fromSymbol(it->second);
        }
        if (auto it = globals_.find(key); it != globals_.end()) return fromSymbol(it->second);
        Resolved r;
        if (key == u"err") {
            r.kind = Resolved::ErrObj;
            return r;
        }
        if (key == u"tabulon" && site_.ScriptObject()) {
            r.kind = Resolved::ScriptObj;
            return r;
        }
        if (const Builtin* b = FindBuiltin(key)) {
            // With eight arguments, and a script object that has such a member, Replace falls
            // through to the member lookup below. With any other count, or used as a plain value
            // (-1), it stays the built-in.
            if (!(key == u"replace" && argc == 8 && IsMember(name))) {
                r.kind = Resolved::Builtin;
                r.index = BuiltinId(*b);
                return r;
            }
        }
        Value constant;
        if (FindBuiltinConstant(key, budget_, constant)) {
            // The 0 is a placeholder, overwritten at once when the key is new. Later uses of the
            // same name find the first entry, so the constant is stored once per script.
            auto [it, added] = builtinConstants_.try_emplace(key, 0);
            if (added) it->second = AddConstant(std::move(constant));
            r.kind = Resolved::Const;
            r.index = it->second;
            return r;
        }
        if (IsMember(name)) {
            r.kind = Resolved::Member;
            r.index = StaticSite(name);
            return r;
        }
        return r;
    }

    // An undeclared name: a new variable, or error 500 under Option Explicit
    // (false: the caller emits the error).
    bool DeclareImplicit(const std::u16string& name, Resolved& r) {
        if (program_.optionExplicit) return false;
        const Symbol s = NewVariable(name);
        scope().emplace(Fold(name), s);
        r.kind = Resolved::Var;
        r.var = s.var;
        r.index = s.index;
        return true;
    }

    // ---- Emitting ----

    size_t Emit(Instr i) {
        proc_->code.push_back(i);
        return proc_->code.size() - 1;
    }
    int Here() const { return static_cast<int>(proc_->code.size()); }
    // The target becomes the next instruction to be emitted, so the call belongs exactly where the
    // jump should land.
    void PatchA(size_t at) { proc_->code[at].a = Here(); }
    void PatchC(size_t at) { proc_->code[at].c = Here(); }

    // Emits the Stmt with its line; `b` stays 0 until StatementEnd sets it to the next
    // instruction, where the script goes on after an error under On Error Resume Next. Where
    // StatementEnd is called thus decides what a failing statement skips.
    size_t StatementStart(int line) { return Emit({Op::Stmt, VarKind::Local, 0, line, 0, 0}); }
    void StatementEnd(size_t start) { proc_->code[start].b = Here(); }

    // The failure is put into the code, so a script with such a statement still compiles and runs
    // up to it. An empty name gives -1, no name to report.
    void RaiseAt(int32_t number, const std::u16string& name) {
        Emit({Op::Raise, VarKind::Local, 0, number, name.empty() ? -1 : NameConstant(name), 0});
    }

    // ---- Procedures ----

    void CompileProcedure(size_t i) {
        const Procedure& p = program_.procedures[i];
        procIndex_ = static_cast<int>(i + 1);
        proc_ = &code_.procs[procIndex_];
        // Locals of the procedure before must not be seen here. `loops_` and `withSlots_` need no
        // clearing, as each statement that pushes to them pops again.
        locals_.clear();
        proc_->name = p.name;
        proc_->isFunction = p.isFunction;
        // Parameters are declared first and so take slots 0 to n - 1 in order; `byRef` has the
        // same order. A ByRef parameter is of kind Ref, so that loads and stores go through to the
        // caller's variable.
        for (const Param& param : p.params) {
            const int slot = NewLocal();
            proc_->byRef.push_back(!param.byVal);
            Declare(locals_, param.name,
                    {SymKind::Var, param.byVal ? VarKind::Local : VarKind::Ref, slot}, p.line);
        }
        if (p.isFunction) {
            proc_->resultSlot = NewLocal();
            // Hides the procedure's global symbol within its own body. A Dim of the function's
            // name in the body then meets this entry and fails with 1041.
            locals_.emplace(Fold(p.name),
                            Symbol{SymKind::Result, VarKind::Local, proc_->resultSlot});
        }
        DeclareBlock(p.body);
        CompileBlock(p.body);
        Emit({Op::Return});
    }

    // ---- Statements ----

    void CompileBlock(const Block& block) {
        for (const StmtPtr& s : block) CompileStatement(*s);
    }

    void CompileStatement(const Stmt& s) {
        switch (s.kind) {
            case StmtKind::Assign:
            case StmtKind::Set: {
                const size_t at = StatementStart(s.line);
                Assign(*s.target, *s.value, s.kind == StmtKind::Set);
                StatementEnd(at);
                return;
            }
            case StmtKind::Call: {
                const size_t at = StatementStart(s.line);
                CallStatement(*s.target, s.args);
                StatementEnd(at);
                return;
            }
            case StmtKind::Dim:
                for (const Decl& d : s.decls) {
                    // A plain Dim emits nothing, as DeclareBlock has given it its slot. Inside a
                    // loop it therefore does not reset the variable; an array with bounds is set
                    // up anew at each pass.
                    if (!d.array) continue;
                    const size_t at = StatementStart(d.line);
                    for (const ExprPtr& e : d.dims) Expression(*e);
                    const Resolved r = Resolve(d.name, -1);
                    Emit({Op::ReDim, r.var, 0, r.index, static_cast<int32_t>(d.dims.size()), 0});
                    StatementEnd(at);
                }
                return;
            case StmtKind::ReDim:
                for (const Decl& d : s.decls) {
                    const size_t at = StatementStart(d.line);
                    Resolved r = Resolve(d.name, -1);
                    // DeclareBlock lets a known name pass whatever it is, so a constant or a
                    // procedure named in a ReDim is caught here.
                    if (r.kind != Resolved::Var && r.kind != Resolved::Result) Reject(1041, d.line);
                    for (const ExprPtr& e : d.dims) Operand(*e);
                    Emit({Op::ReDim, r.var, static_cast<uint16_t>(s.preserve), r.index,
                          static_cast<int32_t>(d.dims.size()), 0});
                    StatementEnd(at);
                }
                return;
            case StmtKind::Const:
                return;
            case StmtKind::If:
                return If(s);
            case StmtKind::Select:
                return Select(s);
            case StmtKind::For:
                return For(s);
            case StmtKind::ForEach:
                return ForEach(s);
            case StmtKind::Do:
                return Do(s);
            case StmtKind::Exit:
                return Exit(s);
            case StmtKind::With: {
                const size_t at = StatementStart(s.line);
                // The object is evaluated once and kept in a hidden slot of its own, from which
                // each `.name` in the body loads it. Nested With blocks have different slots, and
                // the innermost is the last of `withSlots_`.
                const int slot = NewLocal();
                Expression(*s.value);
                Emit({Op::RequireObject});
                Emit({Op::Store, VarKind::Local, 0, slot});
                StatementEnd(at);
                withSlots_.push_back(slot);
                CompileBlock(s.body);
                withSlots_.pop_back();
                // Storing Empty lets go of the object at the end of the block; otherwise the slot
                // would hold it until the frame ends.
                Emit({Op::Const, VarKind::Local, 0, EmptyConstant()});
                Emit({Op::Store, VarKind::Local, 0, slot});
                return;
            }
            case StmtKind::OnErrorResumeNext:
            case StmtKind::OnErrorGoTo0: {
                const size_t at = StatementStart(s.line);
                Emit({Op::OnError, VarKind::Local, 0, s.kind == StmtKind::OnErrorResumeNext});
                StatementEnd(at);
                return;
            }
        }
    }

    // Made at first use and then shared, since Empty is needed in several places; -1 means not
    // made yet.
    int EmptyConstant() {
        if (emptyConstant_ < 0) emptyConstant_ = AddConstant(Value());
        return emptyConstant_;
    }

    // Each arm tests, jumps to the next arm when the condition is not True, and after its body
    // jumps to the end. The Stmt of a condition ends just before the body, so under On Error
    // Resume Next a condition that fails leads into the body, not past it.
    void If(const Stmt& s) {
        std::vector<size_t> toEnd;
        for (const Arm& arm : s.arms) {
            // An arm without a condition is the Else. It needs no test and no jump, and ends the
            // chain.
            if (!arm.condition) {
                CompileBlock(arm.body);
                break;
            }
            const size_t at = StatementStart(arm.line);
            Expression(*arm.condition);
            const size_t skip = Emit({Op::JumpFalse});
            StatementEnd(at);
            CompileBlock(arm.body);
            toEnd.push_back(Emit({Op::Jump}));
            PatchA(skip);
        }
        for (size_t j : toEnd) PatchA(j);
    }

    // The subject is evaluated once into a hidden slot and loaded again for each test, so a
    // function call in `Select Case f(x)` runs a single time. The expression itself is still
    // passed to EmitBinary, but just to tell whether it was written as a literal.
    void Select(const Stmt& s) {
        const int subject = NewLocal();
        const size_t at = StatementStart(s.line);
        Operand(*s.value);
        Emit({Op::Store, VarKind::Local, 0, subject});
        StatementEnd(at);
        std::vector<size_t> toEnd;
        for (const Arm& arm : s.arms) {
            // Case Else: its body follows directly and ends the Select, so arms after it would not
            // be compiled.
            if (arm.tests.empty()) {
                CompileBlock(arm.body);
                break;
            }
            const size_t caseAt = StatementStart(arm.line);
            std::vector<size_t> toBody;
            for (const CaseTest& t : arm.tests) {
                Emit({Op::Load, VarKind::Local, 0, subject});
                Operand(*t.value);
                if (t.is) {
                    EmitBinary(t.op, *s.value, *t.value);
                } else if (t.limit) {
                    // A range takes two tests. For `Case 3 To 7` a subject of 2 fails Ge and jumps
                    // to the next test without evaluating the 7; 5 passes both and goes to the
                    // body; 9 fails Le and falls through to the next test.
                    EmitBinary(BinaryOp::Ge, *s.value, *t.value);
                    const size_t below = Emit({Op::JumpFalse});
                    Emit({Op::Load, VarKind::Local, 0, subject});
                    Operand(*t.limit);
                    EmitBinary(BinaryOp::Le, *s.value, *t.limit);
                    toBody.push_back(Emit({Op::JumpTrue}));
                    PatchA(below);
                    continue;
                } else {
                    EmitBinary(BinaryOp::Eq, *s.value, *t.value);
                }
                toBody.push_back(Emit({Op::JumpTrue}));
            }
            // Reached when no test of the arm has matched. The Stmt ends after this jump, at the
            // body, so a test that fails with an error goes on in the body under On Error Resume
            // Next, as with If.
            const size_t next = Emit({Op::Jump});
            StatementEnd(caseAt);
            for (size_t j : toBody) PatchA(j);
            CompileBlock(arm.body);
            toEnd.push_back(Emit({Op::Jump}));
            PatchA(next);
        }
        for (size_t j : toEnd) PatchA(j);
    }

    // The variable a loop counts in: a variable of the script, never a
    // member or a constant.
    Resolved LoopVariable(const std::u16string& name, int line) {
        Resolved r = Resolve(name, -1);
        if (r.kind == Resolved::Undefined && !DeclareImplicit(name, r)) {
            RaiseAt(500, name);
            r.kind = Resolved::Var;
            r.var = VarKind::Local;
            r.index = NewLocal();  // never reached
        }
        // A Result is allowed, so a function may count in its own name. Constants, procedures,
        // built-ins and members are refused while compiling, with error 1040.
        if (r.kind != Resolved::Var && r.kind != Resolved::Result) Reject(1040, line);
        return r;
    }

    // One entry per loop being compiled, innermost last. `exits` gathers the jumps of Exit
    // statements, whose target is not known until the loop's end.
    struct LoopFrame {
        bool isFor;
        std::vector<size_t> exits;
    };

    // For and For Each: the header pushes its operands, Init starts the
    // loop (or skips it), Next turns it; both keep their state in two hidden
    // slots.
    void For(const Stmt& s) {
        Loop(s, Op::ForInit, Op::ForNext, [&] {
            Operand(*s.value);
            Operand(*s.limit);
            // Without a Step, a 1 is pushed in its place, so ForInit finds three operands in
            // either case.
            if (s.step)
                Operand(*s.step);
            else
                Emit({Op::Const, VarKind::Local, 0, AddConstant(Value::Integer(1))});
        });
    }
    void ForEach(const Stmt& s) {
        Loop(s, Op::ForEachInit, Op::ForEachNext, [&] { Operand(*s.value); });
    }
    template <class Header>
    void Loop(const Stmt& s, Op init, Op next, Header header) {
        const size_t at = StatementStart(s.line);
        const Resolved v = LoopVariable(s.name, s.line);
        // Init and Next are given the first slot and use the one after it as well, so no other
        // slot may be taken between these two calls.
        const int hidden = NewLocal();
        NewLocal();
        header();
        const size_t start = Emit({init, v.var, 0, v.index, hidden, 0});
        StatementEnd(at);
        const int body = Here();
        // For and For Each are both entered as For, since Exit For leaves either.
        loops_.push_back({true, {}});
        CompileBlock(s.body);
        // Next has a Stmt of its own with the line of the loop's end, so an error in counting is
        // reported there and not at the header.
        const size_t nextAt = StatementStart(s.endLine);
        Emit({next, v.var, 0, v.index, hidden, body});
        StatementEnd(nextAt);
        PatchC(start);
        for (size_t j : loops_.back().exits) PatchA(j);
        loops_.pop_back();
    }

    // A test at the top jumps out before the body, one at the bottom before the Loop instruction;
    // a Do without a test has no exit jump and is left through Exit or Return. `top` lies before
    // the test, so a leading condition is evaluated again at each turn.
    void Do(const Stmt& s) {
        const int top = Here();
        size_t exitJump = SIZE_MAX;
        loops_.push_back({false, {}});
        const bool pre = s.loop == LoopTest::PreWhile || s.loop == LoopTest::PreUntil;
        if (pre) {
            const size_t at = StatementStart(s.line);
            Expression(*s.value);
            exitJump = Emit({s.loop == LoopTest::PreWhile ? Op::JumpFalse : Op::JumpTrue});
            StatementEnd(at);
        }
        CompileBlock(s.body);
        const size_t at = StatementStart(s.endLine);
        if (s.loop == LoopTest::PostWhile || s.loop == LoopTest::PostUntil) {
            Expression(*s.value);
            exitJump = Emit({s.loop == LoopTest::PostWhile ? Op::JumpFalse : Op::JumpTrue});
        }
        // For a test at the bottom, the Stmt ends at the Loop instruction. If the condition fails
        // under On Error Resume Next, the loop is thus turned once more.
        StatementEnd(at);
        Emit({Op::Loop, VarKind::Local, 0, top});
        if (exitJump != SIZE_MAX) PatchA(exitJump);
        for (size_t j : loops_.back().exits) PatchA(j);
        loops_.pop_back();
    }

    void Exit(const Stmt& s) {
        const size_t at = StatementStart(s.line);
        switch (s.exit) {
            case ExitKind::Do:
            case ExitKind::For: {
                const bool isFor = s.exit == ExitKind::For;
                // Searches outwards for the nearest loop of the right sort and skips the others:
                // Exit Do in a For inside a Do leaves both. A plain jump is enough, since loops
                // keep their state in slots and leave nothing on the stack.
                for (auto it = loops_.rbegin(); it != loops_.rend(); ++it) {
                    if (it->isFor == isFor) {
                        it->exits.push_back(Emit({Op::Jump}));
                        StatementEnd(at);
                        return;
                    }
                }
                Reject(1039, s.line);
            }
            case ExitKind::Sub:
            case ExitKind::Function:
                // Exit Sub and Exit Function must match the kind of procedure they stand in, and
                // the top level allows neither.
                if (topLevel() || proc_->isFunction != (s.exit == ExitKind::Function))
                    Reject(1039, s.line);
                Emit({Op::Return});
                StatementEnd(at);
                return;
        }
    }

    // ---- Assignments and calls ----

    // The value to store: an object for Set, else a plain value.
    void StoredValue(const Expr& e, bool isSet) {
        Expression(e);
        Emit({isSet ? Op::RequireObject : Op::ValueOf});
    }

    // Emits in the order the machine takes it off the stack: object if any, subscripts, then the
    // value last. A target that cannot be assigned to becomes a run-time error, and the value is
    // not evaluated then.
    void Assign(const Expr& target, const Expr& value, bool isSet) {
        const uint16_t put = isSet ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
        switch (target.kind) {
            case ExprKind::Name: {
                Resolved r = Resolve(target.name, -1);
                if (r.kind == Resolved::Undefined && !DeclareImplicit(target.name, r))
                    return RaiseAt(500, target.name);
                switch (r.kind) {
                    case Resolved::Var:
                    case Resolved::Result:
                        StoredValue(value, isSet);
                        Emit({Op::Store, r.var, 0, r.index});
                        return;
                    case Resolved::Member:
                        StoredValue(value, isSet);
                        // The new value counts as the one argument of the put. The call leaves a
                        // result even for a put, hence the Pop.
                        Emit({Op::InvokeStatic, VarKind::Local, put, r.index, 1});
                        Emit({Op::Pop});
                        return;
                    default:
                        return RaiseAt(501, target.name);
                }
            }
            case ExprKind::Member: {
                const int site = MemberObject(target);
                StoredValue(value, isSet);
                // A negative site marks a member of "Tabulon" and is turned back by -site - 1: -1
                // is static site 0, -4 is static site 3. Zero or more is a dynamic site, with its
                // object on the stack.
                Emit({site < 0 ? Op::InvokeStatic : Op::Invoke, VarKind::Local, put,
                      site < 0 ? -site - 1 : site, 1});
                Emit({Op::Pop});
                return;
            }
            case ExprKind::Call: {
                const Expr& callee = *target.object;
                const int32_t argc = static_cast<int32_t>(target.args.size());
                if (callee.kind == ExprKind::Name) {
                    Resolved r = Resolve(callee.name, argc);
                    if (r.kind == Resolved::Undefined && !DeclareImplicit(callee.name, r))
                        return RaiseAt(500, callee.name);
                    if (r.kind == Resolved::Var || r.kind == Resolved::Result) {
                        // The subscripts are evaluated before the value, from left to right, and
                        // the array stays in its variable: StoreIndexed changes it in place
                        // instead of working on a loaded value.
                        for (const ExprPtr& a : target.args) Operand(*a);
                        StoredValue(value, isSet);
                        Emit(
                            {Op::StoreIndexed, r.var, 0, r.index, argc, NameConstant(callee.name)});
                        return;
                    }
                    if (r.kind == Resolved::Member) {
                        for (const ExprPtr& a : target.args) Operand(*a);
                        StoredValue(value, isSet);
                        // In a put with arguments the value comes after them, so `m(1, 2) = x` is
                        // sent with three.
                        Emit({Op::InvokeStatic, VarKind::Local, put, r.index, argc + 1});
                        Emit({Op::Pop});
                        return;
                    }
                    return RaiseAt(501, callee.name);
                }
                if (callee.kind == ExprKind::Member) {
                    const int site = MemberObject(callee);
                    for (const ExprPtr& a : target.args) Operand(*a);
                    StoredValue(value, isSet);
                    Emit({site < 0 ? Op::InvokeStatic : Op::Invoke, VarKind::Local, put,
                          site < 0 ? -site - 1 : site, argc + 1});
                    Emit({Op::Pop});
                    return;
                }
                return RaiseAt(501, {});
            }
            default:
                return RaiseAt(501, {});
        }
    }

    // Pushes the object of `.name` or `object.name` and returns the member's
    // site; for "Tabulon" pushes nothing and returns -(static site) - 1.
    int MemberObject(const Expr& member) {
        if (!member.object) {
            if (withSlots_.empty()) {
                // A `.name` outside any With fails at run time. The Empty pushed after it takes
                // the place of the object, so the code that follows has the same stack layout as
                // in the normal case.
                RaiseAt(505, member.name);
                Emit({Op::Const, VarKind::Local, 0, EmptyConstant()});
            } else {
                Emit({Op::Load, VarKind::Local, 0, withSlots_.back()});
            }
            return DynamicSite(member.name);
        }
        const Expr& object = *member.object;
        // The one case settled without an object on the stack. A variable of the script that is
        // itself called Tabulon resolves to Var and takes the dynamic way below.
        if (object.kind == ExprKind::Name && Resolve(object.name, -1).kind == Resolved::ScriptObj)
            return -StaticSite(member.name) - 1;
        Expression(object);
        return DynamicSite(member.name);
    }

    // Uses the same code as a call in an expression, which leaves a value, and drops that value.
    void CallStatement(const Expr& target, const std::vector<ExprPtr>& args) {
        Call(target, args, DISPATCH_METHOD, true);
        Emit({Op::Pop});
    }

    // A call, subscript or member with arguments; pushes its value.
    void Call(const Expr& callee, const std::vector<ExprPtr>& args, uint16_t flags,
              bool statement) {
        const int32_t argc = static_cast<int32_t>(args.size());
        if (callee.kind == ExprKind::Name) {
            Resolved r = Resolve(callee.name, argc);
            switch (r.kind) {
                case Resolved::Proc:
                    ReferenceArguments(args);
                    Emit({Op::CallProc, VarKind::Local, 0, r.index, argc});
                    return;
                case Resolved::Result:
                    // Inside a function its own name with arguments is recursion: `f(n - 1)` in f
                    // calls procedure `procIndex_` again instead of subscripting the value slot.
                    if (argc > 0 || statement) {
                        ReferenceArguments(args);
                        Emit({Op::CallProc, VarKind::Local, 0, procIndex_, argc});
                        return;
                    }
                    break;
                case Resolved::Builtin:
                    for (const ExprPtr& a : args) Expression(*a);
                    Emit({Op::CallBuiltin, VarKind::Local, 0, r.index, argc});
                    return;
                case Resolved::Member:
                    ReferenceArguments(args);
                    Emit({Op::InvokeStatic, VarKind::Local, flags, r.index, argc});
                    return;
                case Resolved::Undefined:
                    // An unknown name in a call is not made a variable. It raises 500 when an
                    // expression uses it under Option Explicit, otherwise 13.
                    if (program_.optionExplicit && !statement) return RaiseAt(500, callee.name);
                    return RaiseAt(13, callee.name);
                case Resolved::Var:
                case Resolved::Const:
                    if (statement) return RaiseAt(13, callee.name);
                    break;
                default:
                    break;
            }
            // Pushes the value first and the subscripts above it, the layout Index expects. The
            // name goes along as a constant so that an error can say what was being subscripted.
            Expression(callee);
            for (const ExprPtr& a : args) Operand(*a);
            Emit({Op::Index, VarKind::Local, 0, NameConstant(callee.name), argc});
            return;
        }
        if (callee.kind == ExprKind::Member) {
            const int site = MemberObject(callee);
            ReferenceArguments(args);
            Emit({site < 0 ? Op::InvokeStatic : Op::Invoke, VarKind::Local, flags,
                  site < 0 ? -site - 1 : site, argc});
            return;
        }
        // The callee is itself an expression, as in `f(1)(2)`: the inner call leaves its value and
        // Index works on that. There is no name to report, so -1 is passed.
        Expression(callee);
        for (const ExprPtr& a : args) Operand(*a);
        Emit({Op::Index, VarKind::Local, 0, -1, argc});
    }

    // Arguments of procedures and members: a variable goes by reference.
    void ReferenceArguments(const std::vector<ExprPtr>& args) {
        for (const ExprPtr& a : args) {
            if (a->kind == ExprKind::Name) {
                Resolved r = Resolve(a->name, -1);
                // An undeclared name becomes a variable here so that the callee can fill it. Under
                // Option Explicit `r` stays Undefined, and the Expression call below raises error
                // 500.
                if (r.kind == Resolved::Undefined) DeclareImplicit(a->name, r);
                if (r.kind == Resolved::Var || r.kind == Resolved::Result) {
                    Emit({Op::PushRef, r.var, 0, r.index});
                    continue;
                }
            }
            Expression(*a);
        }
    }

    // ---- Expressions ----

    // A value for an operator or a subscript.
    void Operand(const Expr& e) { Expression(e); }

    // Emits operands before their operator, so that each expression leaves one value on top of the
    // stack. Parentheses add no instruction of their own; they matter to ReferenceArguments and
    // KindOfLiteral, which look at the tree.
    void Expression(const Expr& e) {
        if (IsLiteral(e.kind)) {
            Emit({Op::Const, VarKind::Local, 0, AddConstant(Literal(e))});
            return;
        }
        switch (e.kind) {
            case ExprKind::Missing:
                Emit({Op::Missing});
                return;
            case ExprKind::Paren:
                Expression(*e.object);
                return;
            case ExprKind::Unary:
                Expression(*e.object);
                Emit({e.op == BinaryOp::Not ? Op::Not : Op::Neg});
                return;
            case ExprKind::Binary:
                // No jump stands between the two operands, so both sides run whatever the
                // operator. In `If n <> 0 And 1 / n > 2` the division is done for n = 0 too.
                Expression(*e.object);
                Expression(*e.right);
                if (e.op == BinaryOp::Is)
                    Emit({Op::Is});
                else
                    EmitBinary(e.op, *e.object, *e.right);
                return;
            case ExprKind::Name:
                return Name(e);
            case ExprKind::Member: {
                const int site = MemberObject(e);
                Emit({site < 0 ? Op::InvokeStatic : Op::Invoke, VarKind::Local, kGet,
                      site < 0 ? -site - 1 : site, 0});
                return;
            }
            case ExprKind::Call:
                return Call(*e.object, e.args, kGet, false);
            default:
                return;
        }
    }

    // A bare name as a value. A procedure or built-in is called without arguments, while a
    // function's own name inside its body reads the result slot and does not recurse.
    void Name(const Expr& e) {
        Resolved r = Resolve(e.name, -1);
        if (r.kind == Resolved::Undefined && !DeclareImplicit(e.name, r)) {
            RaiseAt(500, e.name);
            // Raise pushes nothing, so an Empty follows in place of the value that the surrounding
            // code counts on.
            Emit({Op::Const, VarKind::Local, 0, EmptyConstant()});
            return;
        }
        switch (r.kind) {
            case Resolved::Var:
            case Resolved::Result:
                Emit({Op::Load, r.var, 0, r.index});
                return;
            case Resolved::Const:
                Emit({Op::Const, VarKind::Local, 0, r.index});
                return;
            case Resolved::Proc:
                Emit({Op::CallProc, VarKind::Local, 0, r.index, 0});
                return;
            case Resolved::Builtin:
                Emit({Op::CallBuiltin, VarKind::Local, 0, r.index, 0});
                return;
            case Resolved::ErrObj:
                Emit({Op::ErrObject});
                return;
            case Resolved::ScriptObj:
                Emit({Op::ScriptObject});
                return;
            case Resolved::Member:
                Emit({Op::InvokeStatic, VarKind::Local, kGet, r.index, 0});
                return;
            case Resolved::Undefined:
                return;
        }
    }

    // These four are references and must outlive the Compiler. The tree is not copied, but names
    // and constant values that the code needs are put into `code_`.
    const Program& program_;
    IScriptSite& site_;
    MemoryBudget& budget_;
    const TDateSettings& forms_;
    Code code_;
    // `locals_` is reused for one procedure after the other, whereas `globals_` grows through the
    // whole run.
    Scope globals_, locals_;
    ProcCode* proc_ = nullptr;
    int procIndex_ = 0;
    // Both are stacks that follow the nesting of the statement being compiled, and are empty
    // between procedures.
    std::vector<LoopFrame> loops_;
    std::vector<int> withSlots_;
    std::unordered_map<std::u16string, int> staticSites_, builtinConstants_;
    int emptyConstant_ = -1;
};

}  // namespace

// The Compiler lives just for this call. The identifiers of "Tabulon" members found through `site`
// are fixed in the result, so the code belongs with the script object it was compiled against.
Code CompileProgram(const Program& program, IScriptSite& site, MemoryBudget& budget,
                    const TDateSettings& forms) {
    return Compiler(program, site, budget, forms).Run();
}

}  // namespace tabulon::vbscript
