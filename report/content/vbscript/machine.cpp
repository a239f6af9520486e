/*
 * Runs compiled script code on a stack machine. Compile parses the text and turns it into
 * instructions; Run pushes a frame for the top-level code and lets Execute work through them, with
 * operands, arguments and results passing through stack_. Errors travel as thrown faults: Run
 * catches them, and Recover either goes on in a frame that has On Error Resume Next or ends the
 * run. Calls on outside objects go through Invoke, which turns values into variants and back.
 * Pointers to variables live on the stack and in frames, so globals_ and a frame's locals must
 * stay in place during a run.
 */
#include "report/content/vbscript/machine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

#include "report/content/vbscript/builtins.h"
#include "report/content/vbscript/convert.h"
#include "report/content/vbscript/errors.h"
#include "report/content/vbscript/syntax.h"

namespace tabulon::vbscript {

using namespace platform::com;

// ---- Err ----

// The Err object: Number (its default), Description, Source, HelpFile,
// HelpContext, Clear and Raise. Raise answers DISP_E_EXCEPTION with the
// error it raises, as any failing member does.
class ErrObject final : public IDispatch {
public:
    int32_t number = 0;
    std::u16string description, source, helpFile;
    int32_t helpContext = 0;

    void Clear() {
        number = 0;
        description.clear();
        source.clear();
        helpFile.clear();
        helpContext = 0;
    }

    HRESULT QueryInterface(const Guid& iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override {
        const uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT GetTypeInfoCount(uint32_t& count) override {
        count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t, void** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(std::span<const std::u16string_view> names, int32_t* dispids) override {
        // A name's place in this list is its dispatch identifier, which the switch in Invoke
        // relies on; Number comes first because 0 is the default member, so Err used as a value
        // reads its number.
        static constexpr std::u16string_view kNames[] = {
            u"Number", u"Description", u"Source", u"Clear", u"Raise", u"HelpFile", u"HelpContext"};
        if (names.empty()) return S_OK;
        for (size_t i = 0; i < names.size(); ++i) dispids[i] = DISPID_UNKNOWN;
        for (int32_t id = 0; id < 7; ++id)
            if (EqualsIgnoringAsciiCase(names[0], kNames[id])) dispids[0] = id;
        return dispids[0] == DISPID_UNKNOWN || names.size() > 1 ? DISP_E_UNKNOWNNAME : S_OK;
    }
    HRESULT Invoke(int32_t dispid, uint16_t flags, std::span<Variant> args, Variant* result,
                   ExcepInfo* excep, uint32_t*) override {
        if (result) *result = Variant();
        const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
        auto text = [&](std::u16string& field) {
            if (put) return args.size() == 1 ? ToString(args[0], field) : DISP_E_BADPARAMCOUNT;
            if (!args.empty()) return DISP_E_BADPARAMCOUNT;
            if (result) *result = Variant::String(field);
            return S_OK;
        };
        auto whole = [&](int32_t& field) {
            if (put) return args.size() == 1 ? ToInt32(args[0], field) : DISP_E_BADPARAMCOUNT;
            if (!args.empty()) return DISP_E_BADPARAMCOUNT;
            if (result) *result = Variant::I4(field);
            return S_OK;
        };
        switch (dispid) {
            case 0:
                return whole(number);
            case 1:
                return text(description);
            case 2:
                return text(source);
            case 5:
                return text(helpFile);
            case 6:
                return whole(helpContext);
            case 3:
                if (put || !args.empty()) return put ? DISP_E_MEMBERNOTFOUND : DISP_E_BADPARAMCOUNT;
                Clear();
                return S_OK;
            case 4:
                return Raise(args, excep);
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    HRESULT Raise(std::span<Variant> args, ExcepInfo* excep) {
        // The arguments stand in the order written, number first, then source and description, not
        // reversed as in COM's own DISPPARAMS.
        if (args.empty() || args.size() > 5) return DISP_E_BADPARAMCOUNT;
        int32_t n;
        if (ToInt32(args[0], n) != S_OK) return DISP_E_TYPEMISMATCH;
        std::u16string raisedSource, raisedDescription;
        // An argument left out arrives as an empty variant, so Err.Raise 5, , "text" keeps the
        // default source and sets the description.
        if (args.size() > 1 && !args[1].Deref().IsEmpty() &&
            ToString(args[1], raisedSource) != S_OK)
            return DISP_E_TYPEMISMATCH;
        if (args.size() > 2 && !args[2].Deref().IsEmpty() &&
            ToString(args[2], raisedDescription) != S_OK)
            return DISP_E_TYPEMISMATCH;
        // Zero means no error and cannot be raised; it turns into error 5 with that error's own
        // text.
        if (n == 0) {
            n = 5;
            raisedDescription.clear();
        }
        // The raised error goes into excep and not into this object's fields; MemberFault takes
        // scode from it as the number, and SetErr fills the fields once a frame catches the fault.
        if (excep) {
            excep->scode = n;
            excep->source = raisedSource.empty() ? std::u16string(kRuntimeSource) : raisedSource;
            excep->description =
                raisedDescription.empty() ? ErrorDescription(n, {}) : raisedDescription;
        }
        return DISP_E_EXCEPTION;
    }

    // Starts at 1 for the creator, whose reference the Machine constructor takes over with Adopt.
    std::atomic<uint32_t> refs_{1};
};

// ---- Values across the member boundary ----

namespace {

// A value as a member's argument: Integer and Long as I2 and I4, a Double
// whole and within 32 bits as I4 else its general text, Boolean as Boolean,
// a Date as its text in the control's forms; Null and arrays cannot go.
Variant ToVariant(const Value& v, const TDateSettings& forms) {
    switch (v.Type()) {
        case Sub::Empty:
        case Sub::Missing:
            return Variant();
        case Sub::Integer:
            return Variant::I2(v.AsInteger());
        case Sub::Long:
            return Variant::I4(v.AsLong());
        case Sub::Boolean:
            return Variant::Bool(v.AsBoolean());
        case Sub::String:
            return Variant::String(std::u16string(v.AsString()));
        case Sub::Object:
            return Variant::Object(v.AsObject());
        case Sub::Double: {
            const double d = v.AsDouble();
            // The range is tested before the cast, since converting a double outside it to int32_t
            // is undefined. 5.0 goes as the I4 5, 2.5 as the text 2.5.
            if (d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0)
                return Variant::I4(static_cast<int32_t>(d));
            const std::string text = GeneralNumberText(d);
            return Variant::String(std::u16string(text.begin(), text.end()));
        }
        case Sub::Date:
            return Variant::String(DateText(v.AsDouble(), forms));
        case Sub::Ref:
            return ToVariant(v.Deref(), forms);
        default:
            Fail(13);
    }
}

Value FromVariant(const Variant& v, MemoryBudget& budget) {
    const Variant& d = v.Deref();
    switch (d.Type()) {
        case VarType::I2:
            return Value::Integer(d.AsI2());
        case VarType::I4:
            return Value::Long(d.AsI4());
        case VarType::Bool:
            return Value::Boolean(d.AsBoolRaw() != 0);
        case VarType::String:
            return Value::String(budget, std::u16string_view(d.AsString()));
        case VarType::Dispatch:
            return Value::Object(d.AsObject());
        default:
            // Any type without a case above, an empty variant included, becomes Empty, so a member
            // without a result still yields a value.
            return Value();
    }
}

// A failing member call as the language's error: unknown members 438,
// wrong argument counts 450, mismatches 13; any other failure keeps its
// result code as the number and its text as the description (the site's
// text for the result when the member gave none).
Fault MemberFault(HRESULT hr, const ExcepInfo& excep, const std::u16string& name,
                  IScriptSite& site) {
    if (hr == DISP_E_UNKNOWNNAME || hr == DISP_E_MEMBERNOTFOUND) return Fault{438, name, {}, {}};
    if (hr == DISP_E_BADPARAMCOUNT) return Fault{450, name, {}, {}};
    if (hr == DISP_E_TYPEMISMATCH) return Fault{13, name, {}, {}};
    // With DISP_E_EXCEPTION the member's own code is the number, unless it left scode at 0; then,
    // as for other failures, the HRESULT itself is.
    const int32_t number = hr == DISP_E_EXCEPTION && excep.scode != 0 ? excep.scode : hr;
    std::u16string description = excep.description;
    if (description.empty()) description = site.CallFailureText(number);
    // A bare HRESULT reads with the text of 440, the general automation error, when neither the
    // member nor the site has words for it; a number taken from scode is looked up as it is.
    if (description.empty()) description = ErrorDescription(number == hr ? 440 : number, {});
    return Fault{number, {}, description, excep.source};
}

std::u16string FaultDescription(const Fault& f) {
    return ErrorDescription(f.number, f.name, f.description);
}

}  // namespace

// ---- Machine ----

Machine::Machine(IScriptSite& site) : site_(site), forms_(site.DateForms()) {
    stop_ = site.StopFlag();
    err_ = ComPtr<ErrObject>::Adopt(new ErrObject);
}

// Lets go of the script's values while every member, budget_ among them, still exists, whatever
// order the members are declared in. Frames and stack go first because they can hold pointers into
// globals_.
Machine::~Machine() {
    frames_.clear();
    stack_.clear();
    globals_.clear();
    code_ = Code();
}

bool Machine::Compile(std::u16string_view text, ScriptError& error) {
    // Cleared first so that after a failed compile Run refuses to start, even if an earlier text
    // had compiled.
    compiled_ = false;
    auto fail = [&](int32_t number, int line) {
        error = ScriptError{};
        error.number = number;
        error.description = ErrorDescription(number, {});
        error.source = std::u16string(kSyntaxSource);
        error.line = line;
        error.syntax = true;
        return false;
    };
    try {
        const Program program = Parse(text);
        code_ = CompileProgram(program, site_, budget_, forms_);
    } catch (const SyntaxFault& f) {
        return fail(f.number, f.line);
    } catch (const Fault& f) {
        return fail(f.number, 0);
    } catch (const std::bad_alloc&) {
        return fail(7, 0);
    }
    compiled_ = true;
    return true;
}

const Value* Machine::Global(std::u16string_view name) const {
    // globals_ is sized by Run, so before the first run nothing is found. Run leaves it filled
    // when it ends, which is what makes the values readable afterwards.
    for (size_t i = 0; i < code_.globals.size() && i < globals_.size(); ++i)
        if (code_.globals[i].size() == name.size() &&
            CompareText(code_.globals[i], name, true) == 0)
            return &globals_[i];
    return nullptr;
}

void Machine::SetErr(const Fault& fault) {
    err_->number = fault.number;
    err_->description = FaultDescription(fault);
    err_->source = fault.source.empty() ? std::u16string(kRuntimeSource) : fault.source;
}

bool Machine::Run(ScriptError& error) {
    error = ScriptError{};
    if (!compiled_) return false;
    frames_.clear();
    stack_.clear();
    // Sized once before the first instruction: PushRef hands out addresses of these values, and
    // resizing during the run would leave them dangling.
    globals_.assign(code_.globals.size(), Value());
    err_->Clear();
    bool finished = false;
    try {
        Call(code_.procs[0], 0);
    } catch (const Stopped&) {
        error.stopped = true;
        return false;
    }
    while (!finished) {
        try {
            // Execute starts from the last frame, so after Recover has set its pc the loop simply
            // enters it again. Catching out here, not per instruction, also unwinds the C++ calls
            // that were under way when the fault came.
            Execute();
            finished = true;
        } catch (const Fault& f) {
            if (!Recover(f, error)) break;
        } catch (const std::bad_alloc&) {
            if (!Recover(Fault{7, {}, {}, {}}, error)) break;
        } catch (const Stopped&) {
            error.stopped = true;
            error.line = frames_.empty() ? 0 : frames_.back().line;
            break;
        }
    }
    frames_.clear();
    stack_.clear();
    return finished;
}

bool Machine::Recover(const Fault& fault, ScriptError& error) {
    // Taken before frames are dropped, so the error names the line that failed in the innermost
    // procedure and not the line that called it.
    const int line = frames_.empty() ? 0 : frames_.back().line;
    while (!frames_.empty()) {
        Frame& f = frames_.back();
        // The search goes outward for a frame with On Error Resume Next. If Outer has it and calls
        // Inner without it, a fault in Inner drops Inner's frame, and Outer goes on at the resume
        // point of the statement that made the call, with its half-built operands cut off the
        // stack.
        if (f.resumeNext) {
            SetErr(fault);
            stack_.resize(f.stackBase);
            f.pc = f.resumePc;
            return true;
        }
        stack_.resize(f.stackBase);
        frames_.pop_back();
    }
    error.number = fault.number;
    error.description = FaultDescription(fault);
    error.source = fault.source.empty() ? std::u16string(kRuntimeSource) : fault.source;
    error.line = line;
    return false;
}

void Machine::CheckStop() {
    // Relaxed order is enough, as the flag passes no other data between threads. It is polled on
    // calls and loop turns, the places where a script can run without end.
    if (stop_ && stop_->load(std::memory_order_relaxed)) throw Stopped{};
}

void Machine::Call(const ProcCode& proc, int argc) {
    // Tested before the frame is pushed, so errors 28 and 450 are charged to the calling line, and
    // the caller's On Error Resume Next can catch them.
    if (frames_.size() >= kMaxCallDepth) Fail(28);
    CheckStop();
    const size_t params = proc.byRef.size();
    if (static_cast<size_t>(argc) != params) Fail(450, proc.name);
    Frame frame;
    frame.proc = &proc;
    // A heap array keeps its address when the frame is moved into frames_ or frames_ grows, so
    // pointers to locals, held in refs and on the stack, stay valid.
    frame.locals.reset(new Value[static_cast<size_t>(proc.localCount)]);
    frame.refs.reset(new Value*[params > 0 ? params : 1]);
    Value* args = stack_.data() + (stack_.size() - params);
    for (size_t i = 0; i < params; ++i) {
        Value& a = args[i];
        if (a.IsMissing()) Fail(450, proc.name);
        // A variable passed to a ByRef parameter is shared with the caller. In the other cases, a
        // plain expression or a ByVal parameter, the value goes into the procedure's own slot.
        // refs points to the right place either way.
        if (proc.byRef[i] && a.IsRef()) {
            frame.refs[i] = a.AsRef();
            continue;
        }
        frame.locals[i] = a.IsRef() ? *a.AsRef() : std::move(a);
        frame.refs[i] = &frame.locals[i];
    }
    stack_.resize(stack_.size() - params);
    // The depth after the arguments are gone: Recover cuts back to it, and the call's result lands
    // there.
    frame.stackBase = stack_.size();
    frames_.push_back(std::move(frame));
}

Value& Machine::Variable(Frame& f, VarKind k, int32_t slot) {
    switch (k) {
        case VarKind::Local:
            return f.locals[slot];
        case VarKind::Ref:
            return *f.refs[slot];
        case VarKind::Global:
            return globals_[static_cast<size_t>(slot)];
    }
    return f.locals[slot];
}

// An object stands for what its default member (dispatch identifier 0) returns; other values pass
// through unchanged. One step is made: a default member that itself returns an object gives 438.
Value Machine::DefaultValue(const Value& v) {
    if (!v.IsObject()) return v;
    IDispatch* object = v.AsObject();
    if (!object) Fail(91);
    Variant result;
    ExcepInfo excep;
    uint32_t argError = 0;
    const uint16_t flags = DISPATCH_PROPERTYGET | DISPATCH_METHOD;
    const HRESULT hr = object == site_.ScriptObject()
                           ? site_.InvokeMember(0, flags, {}, &result, &excep, &argError)
                           : object->Invoke(0, flags, {}, &result, &excep, &argError);
    if (Failed(hr)) throw MemberFault(hr, excep, {}, site_);
    Value out = FromVariant(result, budget_);
    if (out.IsObject()) Fail(438);
    return out;
}

// Expects argc arguments on top of the stack and replaces them with one result, Empty if the
// member gave none. When the call fails the arguments stay, and Recover cuts them off.
void Machine::Invoke(IDispatch* object, MemberSite& site, bool onScriptObject, int argc,
                     uint16_t flags) {
    if (!object) Fail(91);
    int32_t dispid = site.dispid;
    if (!site.fixed) {
        // The identifier is looked up once for an object and kept with this place in the code, so
        // a call in a loop on the same object asks for the name once. Another object may number
        // its members differently, so it is asked anew.
        if (site.cachedObject.Get() != object) {
            const std::u16string_view name = site.name;
            int32_t id = DISPID_UNKNOWN;
            const HRESULT found =
                onScriptObject
                    ? site_.GetMemberId(name, id)
                    : object->GetIDsOfNames(std::span<const std::u16string_view>(&name, 1), &id);
            if (found != S_OK) Fail(438, site.name);
            site.cachedObject = ComPtr<IDispatch>(object);
            site.cachedDispid = id;
        }
        dispid = site.cachedDispid;
    }
    if (dispid == DISPID_UNKNOWN) Fail(438, site.name);
    const size_t base = stack_.size() - static_cast<size_t>(argc);
    std::vector<Variant> args(static_cast<size_t>(argc)), temps(args.size()), sent(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const Value& a = stack_[base + i];
        if (a.IsRef()) {
            // The variant travels by reference and sent keeps its first state. A Double 2 goes out
            // as I4 2; without the comparison after the call it would come back and turn the
            // variable into a Long.
            temps[i] = ToVariant(*a.AsRef(), forms_);
            sent[i] = temps[i];
            args[i] = Variant::Ref(&temps[i]);
        } else {
            args[i] = ToVariant(a, forms_);
        }
    }
    Variant result;
    ExcepInfo excep;
    uint32_t argError = 0;
    const HRESULT hr = onScriptObject
                           ? site_.InvokeMember(dispid, flags, args, &result, &excep, &argError)
                           : object->Invoke(dispid, flags, args, &result, &excep, &argError);
    if (Failed(hr)) throw MemberFault(hr, excep, site.name, site_);
    // Out values go back into the variables passed; an unchanged value
    // leaves its variable as it was.
    for (size_t i = 0; i < args.size(); ++i) {
        const Value& a = stack_[base + i];
        if (a.IsRef() && !(temps[i] == sent[i])) *a.AsRef() = FromVariant(temps[i], budget_);
    }
    Value out = FromVariant(result, budget_);
    stack_.resize(base);
    stack_.push_back(std::move(out));
}

void Machine::Index(int argc, int nameConstant) {
    const size_t base = stack_.size() - static_cast<size_t>(argc);
    const Value& target = stack_[base - 1];
    for (size_t i = base; i < stack_.size(); ++i)
        if (stack_[i].IsMissing()) Fail(450);
    if (target.IsArray()) {
        // Taken out before the stack is cut, because storing the result overwrites the slot that
        // holds the array.
        Value element =
            target.Array()
                .items[FlatIndex(target.Array(), &stack_[base], static_cast<size_t>(argc))];
        stack_.resize(base);
        stack_.back() = std::move(element);
        return;
    }
    if (target.IsObject()) {
        IDispatch* object = target.AsObject();
        Invoke(object, defaultMember_, object == site_.ScriptObject(), argc,
               DISPATCH_METHOD | DISPATCH_PROPERTYGET);
        Value out = std::move(stack_.back());
        stack_.pop_back();
        stack_.back() = std::move(out);
        return;
    }
    if (nameConstant >= 0) Fail(13, code_.constants[static_cast<size_t>(nameConstant)].AsString());
    Fail(13);
}

void Machine::StoreIndexed(Value& target, int argc, int nameConstant) {
    const size_t base = stack_.size() - static_cast<size_t>(argc) - 1;
    if (target.IsArray()) {
        Value value = std::move(stack_.back());
        ArrRep& array = target.MutableArray();
        PutElement(array, FlatIndex(array, &stack_[base], static_cast<size_t>(argc)),
                   std::move(value));
        stack_.resize(base);
        return;
    }
    if (target.IsObject()) {
        IDispatch* object = target.AsObject();
        // The new value goes as the last argument, after the indexes, hence argc + 1. Invoke
        // pushes a result for a put as well, and it is dropped.
        Invoke(object, defaultMember_, object == site_.ScriptObject(), argc + 1,
               DISPATCH_PROPERTYPUT);
        stack_.pop_back();
        return;
    }
    Fail(13, code_.constants[static_cast<size_t>(nameConstant)].AsString());
}

void Machine::ReDim(Value& target, int ndims, bool preserve) {
    const size_t base = stack_.size() - static_cast<size_t>(ndims);
    std::vector<int32_t> upper(static_cast<size_t>(ndims));
    for (size_t d = 0; d < upper.size(); ++d) {
        upper[d] = ToLong(DefaultValue(stack_[base + d]));
        if (upper[d] < -1) Fail(9);
    }
    if (!preserve || !target.IsArray()) {
        Value fresh = Value::NewArray(budget_, upper);
        target = std::move(fresh);
        stack_.resize(base);
        return;
    }
    const ArrRep& old = target.Array();
    if (old.upper.size() != upper.size()) Fail(9);
    // Preserve can change the last dimension only, because the items are then copied as one run
    // from the front. Going from (2, 3) to (2, 4), 12 items become 15 and the first 12 keep their
    // places.
    for (size_t d = 0; d + 1 < upper.size(); ++d)
        if (old.upper[d] != upper[d]) Fail(9);
    // target is replaced after the copy is complete, so running out of memory here leaves the old
    // array in place, and old stays valid while it is read.
    Value fresh = Value::NewArray(budget_, upper);
    ArrRep& into = fresh.MutableArray();
    const size_t keep = std::min(old.items.size(), into.items.size());
    for (size_t i = 0; i < keep; ++i) into.items[i] = old.items[i];
    into.depth = old.depth;
    target = std::move(fresh);
    stack_.resize(base);
}

namespace {

// The subtype a For loop counts in: the widest of its three numbers.
int CountRank(const Value& v) {
    switch (v.Type()) {
        case Sub::Empty:
        case Sub::Boolean:
        case Sub::Integer:
            return 0;
        case Sub::Long:
            return 1;
        default:
            return 2;
    }
}

Value AsRank(const Value& v, int rank) {
    switch (rank) {
        case 0:
            return Value::Integer(ToInteger(v));
        case 1:
            return Value::Long(ToLong(v));
        default:
            return Value::Double(ToDouble(v));
    }
}

bool WithinLimit(const Value& counter, const Value& limit, const Value& step) {
    // A zero step counts as upward, so the loop goes on while the counter is not above the limit.
    if (counter.Type() == Sub::Integer && limit.Type() == Sub::Integer &&
        step.Type() == Sub::Integer)
        return step.AsInteger() >= 0 ? counter.AsInteger() <= limit.AsInteger()
                                     : counter.AsInteger() >= limit.AsInteger();
    // The loop's body may have assigned text or the like to the counter, so it is converted anew;
    // limit and step come from AsRank and are numbers already.
    const double c = ToDouble(counter), l = limit.Number();
    return step.Number() >= 0 ? c <= l : c >= l;
}

}  // namespace

bool Machine::ForInit(Frame& f, const Instr& in) {
    Value step = DefaultValue(stack_.back());
    stack_.pop_back();
    Value limit = DefaultValue(stack_.back());
    stack_.pop_back();
    Value start = DefaultValue(stack_.back());
    stack_.pop_back();
    for (const Value* v : {&start, &limit, &step}) ToDouble(*v);  // 13 or 94 when no number
    const int rank = std::max({CountRank(start), CountRank(limit), CountRank(step)});
    Value& counter = Variable(f, in.k, in.a);
    counter = AsRank(start, rank);
    f.locals[in.b] = AsRank(limit, rank);
    f.locals[in.b + 1] = AsRank(step, rank);
    return WithinLimit(counter, f.locals[in.b], f.locals[in.b + 1]);
}

bool Machine::ForStep(Frame& f, const Instr& in) {
    const Value& step = f.locals[in.b + 1];
    // The step slot is Empty until ForInit fills it and again once the loop has run out, so
    // reaching Next without a started loop gives 92.
    if (step.IsEmpty()) Fail(92);
    Value& counter = Variable(f, in.k, in.a);
    if (counter.Type() == Sub::Integer && step.Type() == Sub::Integer) {
        const int32_t next = counter.AsInteger() + step.AsInteger();
        // 32767 + 1 becomes the Long 32768 and does not overflow. For i = 1 To 32767 can thus end,
        // as 32768 is past the limit, and i keeps that value.
        counter = next >= -32768 && next <= 32767 ? Value::Integer(static_cast<int16_t>(next))
                                                  : Value::Long(next);
    } else {
        counter = Binary(BinaryOp::Add, DefaultValue(counter), step, cx_);
    }
    if (WithinLimit(counter, f.locals[in.b], step)) return true;
    f.locals[in.b] = Value();
    f.locals[in.b + 1] = Value();
    return false;
}

bool Machine::ForEachInit(Frame& f, const Instr& in) {
    Value collection = std::move(stack_.back());
    stack_.pop_back();
    if (!collection.IsArray()) Fail(451);
    if (collection.Array().items.empty()) return false;
    Variable(f, in.k, in.a) = collection.Array().items[0];
    // The array stays in a hidden slot for the whole loop, so the expression after In is evaluated
    // once; the slot beside it counts the position.
    f.locals[in.b] = std::move(collection);
    f.locals[in.b + 1] = Value::Long(0);
    return true;
}

bool Machine::ForEachStep(Frame& f, const Instr& in) {
    Value& index = f.locals[in.b + 1];
    if (index.IsEmpty()) Fail(92);
    const ArrRep& array = f.locals[in.b].Array();
    const size_t next = static_cast<size_t>(index.AsLong()) + 1;
    if (next < array.items.size()) {
        index = Value::Long(static_cast<int32_t>(next));
        Variable(f, in.k, in.a) = array.items[next];
        return true;
    }
    f.locals[in.b] = Value();
    index = Value();
    return false;
}

void Machine::Execute() {
    Frame* f = &frames_.back();
    const Instr* code = f->proc->code.data();
    // frames_ may move its frames when a call pushes one, and Return drops the last, so f and code
    // must be fetched again after both.
    auto refresh = [&] {
        f = &frames_.back();
        code = f->proc->code.data();
    };
    while (true) {
        const Instr& in = code[f->pc++];
        switch (in.op) {
            case Op::Stmt:
                // Recorded before the statement's work, so a fault in it knows its line and, under
                // On Error Resume Next, where to go on.
                f->line = in.a;
                f->resumePc = static_cast<size_t>(in.b);
                break;
            case Op::Const:
                stack_.push_back(code_.constants[static_cast<size_t>(in.a)]);
                break;
            case Op::Missing:
                stack_.push_back(Value::Missing());
                break;
            case Op::Load:
                stack_.push_back(Variable(*f, in.k, in.a));
                break;
            case Op::Store:
                Variable(*f, in.k, in.a) = std::move(stack_.back());
                stack_.pop_back();
                break;
            case Op::PushRef:
                stack_.push_back(Value::Ref(&Variable(*f, in.k, in.a)));
                break;
            case Op::ScriptObject:
                stack_.push_back(Value::Object(site_.ScriptObject()));
                break;
            case Op::ErrObject:
                stack_.push_back(Value::Object(err_.Get()));
                break;
            case Op::Binary: {
                Value& b = stack_.back();
                Value& a = stack_[stack_.size() - 2];
                const BinaryOp op = static_cast<BinaryOp>(in.a);
                // u packs two literal kinds, the left operand's in the low two bits and the right
                // one's above them: 6 gives 2 for the left and 1 for the right.
                const auto la = static_cast<LiteralKind>(in.u & 3),
                           lb = static_cast<LiteralKind>(in.u >> 2);
                Value r;
                if (a.IsObject() || b.IsObject()) {
                    const Value x = DefaultValue(a), y = DefaultValue(b);
                    r = Binary(op, x, y, cx_, la, lb);
                } else {
                    r = Binary(op, a, b, cx_, la, lb);
                }
                stack_.pop_back();
                stack_.back() = std::move(r);
                break;
            }
            case Op::Is: {
                const Value& b = stack_.back();
                const Value& a = stack_[stack_.size() - 2];
                if (!a.IsObject() || !b.IsObject()) Fail(424);
                const bool same = a.AsObject() == b.AsObject();
                stack_.pop_back();
                stack_.back() = Value::Boolean(same);
                break;
            }
            case Op::Neg:
                stack_.back() = Negate(DefaultValue(stack_.back()));
                break;
            case Op::Not:
                stack_.back() = Not(DefaultValue(stack_.back()));
                break;
            case Op::ValueOf:
                if (stack_.back().IsObject()) stack_.back() = DefaultValue(stack_.back());
                break;
            case Op::RequireObject:
                if (!stack_.back().IsObject()) Fail(424);
                break;
            case Op::Pop:
                stack_.pop_back();
                break;
            case Op::Jump:
                f->pc = static_cast<size_t>(in.a);
                break;
            case Op::Loop:
                CheckStop();
                f->pc = static_cast<size_t>(in.a);
                break;
            case Op::JumpFalse:
            case Op::JumpTrue: {
                const bool c = ToCondition(DefaultValue(stack_.back()));
                stack_.pop_back();
                if (c == (in.op == Op::JumpTrue)) f->pc = static_cast<size_t>(in.a);
                break;
            }
            case Op::CallProc:
                Call(code_.procs[static_cast<size_t>(in.a)], in.b);
                refresh();
                break;
            case Op::Return: {
                Value result;
                // Moved out before the frame and its locals go. A Sub gives Empty, so the caller
                // finds one value on the stack after either kind of call.
                if (f->proc->isFunction) result = std::move(f->locals[f->proc->resultSlot]);
                frames_.pop_back();
                if (frames_.empty()) return;
                stack_.push_back(std::move(result));
                refresh();
                break;
            }
            case Op::CallBuiltin: {
                const Builtin& b = BuiltinAt(in.a);
                if (in.b < b.minArgs || in.b > b.maxArgs) Fail(450, b.name);
                Value* args = stack_.data() + (stack_.size() - static_cast<size_t>(in.b));
                // A raw builtin gets objects as they are; for the others they are first replaced
                // by their default values, in place on the stack.
                if (!b.raw)
                    for (int i = 0; i < in.b; ++i)
                        if (args[i].IsObject()) args[i] = DefaultValue(args[i]);
                Value r = b.fn(*this, args, in.b);
                stack_.resize(stack_.size() - static_cast<size_t>(in.b));
                stack_.push_back(std::move(r));
                break;
            }
            case Op::InvokeStatic: {
                MemberSite& site = code_.sites[static_cast<size_t>(in.a)];
                Invoke(site_.ScriptObject(), site, true, in.b, in.u);
                break;
            }
            case Op::Invoke: {
                MemberSite& site = code_.sites[static_cast<size_t>(in.a)];
                const size_t at = stack_.size() - static_cast<size_t>(in.b) - 1;
                // A local copy is needed because the slot is erased before the call; with the
                // object gone from beneath them, the arguments lie on the stack as Invoke expects.
                const Value object = stack_[at];
                if (!object.IsObject()) Fail(424, site.name);
                stack_.erase(stack_.begin() + static_cast<ptrdiff_t>(at));
                Invoke(object.AsObject(), site, object.AsObject() == site_.ScriptObject(), in.b,
                       in.u);
                break;
            }
            case Op::Index:
                Index(in.b, in.a);
                break;
            case Op::StoreIndexed:
                StoreIndexed(Variable(*f, in.k, in.a), in.b, in.c);
                break;
            case Op::ReDim:
                ReDim(Variable(*f, in.k, in.a), in.b, in.u != 0);
                break;
            case Op::ForInit:
                if (!ForInit(*f, in)) {
                    f->locals[in.b] = Value();
                    f->locals[in.b + 1] = Value();
                    f->pc = static_cast<size_t>(in.c);
                }
                break;
            case Op::ForNext:
                if (ForStep(*f, in)) {
                    CheckStop();
                    f->pc = static_cast<size_t>(in.c);
                }
                break;
            case Op::ForEachInit:
                if (!ForEachInit(*f, in)) f->pc = static_cast<size_t>(in.c);
                break;
            case Op::ForEachNext:
                if (ForEachStep(*f, in)) {
                    CheckStop();
                    f->pc = static_cast<size_t>(in.c);
                }
                break;
            case Op::OnError:
                // The setting belongs to the current frame, so it lapses when the procedure
                // returns. Switching it on or off clears Err as well.
                f->resumeNext = in.a != 0;
                err_->Clear();
                break;
            case Op::Raise:
                if (in.b >= 0) Fail(in.a, code_.constants[static_cast<size_t>(in.b)].AsString());
                Fail(in.a);
        }
    }
}

// ---- Engine ----

Engine::Engine(IScriptSite& site) : machine_(std::make_unique<Machine>(site)) {}
// Defined here because engine.h only declares Machine, and unique_ptr needs the full type to
// delete it.
Engine::~Engine() = default;
bool Engine::Compile(std::u16string_view text, ScriptError& error) {
    return machine_->Compile(text, error);
}
bool Engine::Run(ScriptError& error) { return machine_->Run(error); }
const Value* Engine::Global(std::u16string_view name) const { return machine_->Global(name); }

bool RunScript(std::u16string_view text, IScriptSite& site, ScriptError& error) {
    Engine engine(site);
    // Run is not tried after a failed compile, so error describes the first failure. The engine
    // ends with the call, and the script's variables with it.
    return engine.Compile(text, error) && engine.Run(error);
}

}  // namespace tabulon::vbscript
