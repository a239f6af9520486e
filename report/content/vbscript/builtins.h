#pragma once
// The language's built-in functions and constants.
#include <cstdint>
#include <string_view>

#include "report/content/vbscript/value.h"

namespace tabulon::vbscript {

class Machine;

// Arguments arrive as values (references followed); with `raw` false an
// object argument has been replaced by its default value already. Left-out
// arguments are Missing.
using BuiltinFn = Value (*)(Machine& m, Value* args, int argc);

struct Builtin {
    std::u16string_view name;  // lower case
    BuiltinFn fn;
    uint8_t minArgs, maxArgs;
    bool raw;
};

// By lower-case name; null when there is none.
const Builtin* FindBuiltin(std::u16string_view folded);
const Builtin& BuiltinAt(int id);
int BuiltinId(const Builtin& b);

// A built-in constant (vbCrLf, vbYesNo, ...) by lower-case name.
bool FindBuiltinConstant(std::u16string_view folded, MemoryBudget& budget, Value& out);

}  // namespace tabulon::vbscript
