#pragma once
// The script interpreter: a text is compiled once (names resolved to slots,
// member names to dispatch identifiers), then run. Every engine is on its
// own; nothing is shared between engines, so a member call may run other
// scripts in other engines meanwhile.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "report/content/vbscript/script_site.h"
#include "report/content/vbscript/value.h"

namespace tabulon::vbscript {

class Machine;

struct ScriptError {
    int32_t number = 0;
    std::u16string description;
    std::u16string source;
    int line = 0;          // 1-based line of the text
    bool syntax = false;   // found while compiling: nothing ran
    bool stopped = false;  // the site's stop flag ended the run (no number)
};

class Engine {
public:
    explicit Engine(IScriptSite& site);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // False, with `error`, when the text has a syntax error.
    bool Compile(std::u16string_view text, ScriptError& error);
    // Runs the compiled text from its start. False, with `error`, when a
    // run-time error that no On Error Resume Next caught ended it, or the
    // stop flag did.
    bool Run(ScriptError& error);
    // A variable of the text's top level after a run; null when there is none.
    const Value* Global(std::u16string_view name) const;

private:
    std::unique_ptr<Machine> machine_;
};

// Compiles and runs `text` in a fresh engine.
bool RunScript(std::u16string_view text, IScriptSite& site, ScriptError& error);

}  // namespace tabulon::vbscript
