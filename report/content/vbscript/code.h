#pragma once
// The compiled form of a script: instructions of a stack machine over
// slots. Variables are slots of a frame (locals), references a procedure
// received (ByRef parameters) or slots of the script (globals); member names
// are call sites with their dispatch identifier.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "report/content/vbscript/script_site.h"
#include "report/content/vbscript/syntax.h"
#include "report/content/vbscript/value.h"

namespace tabulon::vbscript {

enum class VarKind : uint8_t { Local, Ref, Global };

enum class Op : uint8_t {
    Stmt,          // a line, b where On Error Resume Next goes on
    Const,         // push constants[a]
    Missing,       // push an argument left out
    Load,          // push variable (k, a)
    Store,         // pop into variable (k, a)
    PushRef,       // push a reference to variable (k, a)
    ScriptObject,  // push "Tabulon"
    ErrObject,     // push Err
    Binary,        // a: BinaryOp
    Is,            // object identity
    Neg,
    Not,
    ValueOf,        // an object on top becomes its default value
    RequireObject,  // the top must be an object (Set)
    Pop,
    Jump,          // to a
    Loop,          // to a, backwards: checks the stop flag
    JumpFalse,     // pop; to a when the condition is not True
    JumpTrue,      // pop; to a when the condition is True
    CallProc,      // procedure a with b arguments
    CallBuiltin,   // built-in a with b arguments
    InvokeStatic,  // member site a of "Tabulon", b arguments, flags u
    Invoke,        // member site a of the object below the b arguments, flags u
    Index,         // b subscripts of the value below them; a: constant naming it, or -1
    StoreIndexed,  // pop value, b subscripts; into variable (k, a); c: constant naming it
    ReDim,         // b bounds into variable (k, a); u: 1 to preserve
    ForInit,       // pop start, limit, step; counter (k, a); hidden slots b, b+1; done: c
    ForNext,       // counter (k, a); hidden b; body: c
    ForEachInit,   // pop collection; variable (k, a); hidden b, b+1; done: c
    ForEachNext,   // variable (k, a); hidden b; body: c
    OnError,       // a: 1 Resume Next, 0 GoTo 0
    Return,
    Raise,  // error a, naming constants[b] (-1: nothing)
};

struct Instr {
    Op op;
    VarKind k = VarKind::Local;
    uint16_t u = 0;
    int32_t a = 0, b = 0, c = 0;
};

struct ProcCode {
    std::u16string name;
    bool isFunction = false;
    std::vector<bool> byRef;  // per parameter
    int resultSlot = -1;      // a function's value
    int localCount = 0;       // parameters, result, variables, hidden slots
    std::vector<Instr> code;
};

// A member name used on an object. On "Tabulon" its identifier is found
// when compiling; on other objects at the first call, then kept with the
// object it was found on.
struct MemberSite {
    std::u16string name;
    bool fixed = false;  // `dispid` holds for every call (a member of "Tabulon" by name)
    int32_t dispid = platform::com::DISPID_UNKNOWN;
    platform::com::ComPtr<platform::com::IDispatch> cachedObject;
    int32_t cachedDispid = platform::com::DISPID_UNKNOWN;
};

struct Code {
    std::vector<Value> constants;
    std::vector<ProcCode> procs;  // procs[0] is the top level
    std::vector<std::u16string> globals;
    std::vector<MemberSite> sites;
};

// Compiles a parsed program; throws SyntaxFault (name redefined, misplaced
// Exit, a constant that is no literal, ...).
Code CompileProgram(const Program& program, IScriptSite& site, MemoryBudget& budget,
                    const TDateSettings& forms);

}  // namespace tabulon::vbscript
