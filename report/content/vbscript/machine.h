#pragma once
// The machine that runs compiled code: frames of procedures over an operand
// stack. Procedure calls do not nest on the C++ stack, so the depth of a
// script's recursion is the machine's own count (1,000 calls, then error
// 28).
#include <atomic>
#include <memory>
#include <vector>

#include "report/content/vbscript/code.h"
#include "report/content/vbscript/engine.h"
#include "report/content/vbscript/operators.h"

namespace tabulon::vbscript {

class ErrObject;

class Machine {
public:
    static constexpr size_t kMaxCallDepth = 1000;

    explicit Machine(IScriptSite& site);
    ~Machine();

    bool Compile(std::u16string_view text, ScriptError& error);
    bool Run(ScriptError& error);
    const Value* Global(std::u16string_view name) const;

    // For the built-ins.
    MemoryBudget& Budget() { return budget_; }
    const TDateSettings& Forms() const { return forms_; }
    IScriptSite& Site() { return site_; }
    OpContext& Context() { return cx_; }
    // An object's default value (error 438 when it has none, 91 for Nothing);
    // other values unchanged.
    Value DefaultValue(const Value& v);
    // Sets Err from a fault (the error a script handles).
    void SetErr(const Fault& fault);

private:
    struct Frame {
        const ProcCode* proc;
        size_t pc = 0;
        std::unique_ptr<Value[]> locals;
        std::unique_ptr<Value*[]> refs;
        size_t stackBase = 0;
        int line = 0;
        size_t resumePc = 0;
        bool resumeNext = false;
    };

    void Execute();
    void Call(const ProcCode& proc, int argc);
    Value& Variable(Frame& f, VarKind k, int32_t slot);
    void Invoke(platform::com::IDispatch* object, MemberSite& site, bool onScriptObject, int argc,
                uint16_t flags);
    void InvokeStatic(MemberSite& site, int argc, uint16_t flags);
    void Index(int argc, int nameConstant);
    void StoreIndexed(Value& target, int argc, int nameConstant);
    void ReDim(Value& target, int ndims, bool preserve);
    bool ForInit(Frame& f, const Instr& in);
    bool ForStep(Frame& f, const Instr& in);
    bool ForEachInit(Frame& f, const Instr& in);
    bool ForEachStep(Frame& f, const Instr& in);
    void CheckStop();
    // A fault inside the run: true when a frame with On Error Resume Next
    // takes it up, false when it ends the run (`error` filled).
    bool Recover(const Fault& fault, ScriptError& error);

    MemoryBudget budget_;  // first: every value below counts against it
    IScriptSite& site_;
    TDateSettings forms_;
    OpContext cx_{budget_, forms_};
    const std::atomic<bool>* stop_ = nullptr;
    Code code_;
    bool compiled_ = false;
    std::vector<Value> globals_;
    std::vector<Value> stack_;
    std::vector<Frame> frames_;
    platform::com::ComPtr<ErrObject> err_;
    MemberSite defaultMember_{u"", true, 0, {}, platform::com::DISPID_UNKNOWN};  // dispid 0
};

// The machine's stop: not an error of the script, so On Error does not take
// it.
struct Stopped {};

}  // namespace tabulon::vbscript
