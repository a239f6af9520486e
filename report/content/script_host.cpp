#include "report/content/script_host.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/com/variant.h"
#include "report/content/formulas.h"
#include "report/content/script_engine.h"
#include "report/grid/gbk_text.h"
#include "report/grid/interface_table.h"
#include "report/grid/script_clock.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/tabulon_error.h"

namespace tabulon {

using namespace platform::com;

namespace {

// The runs going on on this thread: the outermost starts it, with the time
// limit of its control; the runs nested in it share it.
class TScriptSession {
public:
    struct Run {
        const TTabulon* report;
        int col, row;
    };

    explicit TScriptSession(int32_t limitMs) {
        clock.Start(limitMs);
        SetRunningScriptClock(&clock);
        watchdog_ = std::thread([this] {
            if (!clock.WaitForTimeout()) return;
            interrupted = true;
            std::lock_guard lock(mutex_);
            for (IScriptEngine* engine : engines_) engine->Interrupt();
        });
    }
    ~TScriptSession() {
        clock.Stop();
        watchdog_.join();
        SetRunningScriptClock(nullptr);
    }

    bool IsRunning(const TTabulon& report, int col, int row) const {
        if (col < 0 || row < 0) return false;
        for (const Run& run : runs)
            if (run.report == &report && run.col == col && run.row == row) return true;
        return false;
    }

    // The watchdog interrupts an engine while one of these holds it.
    class Attached {
    public:
        Attached(TScriptSession& session, IScriptEngine& engine)
            : session_(session), engine_(engine) {
            std::lock_guard lock(session_.mutex_);
            session_.engines_.push_back(&engine_);
            if (session_.interrupted) engine_.Interrupt();
        }
        ~Attached() {
            std::lock_guard lock(session_.mutex_);
            std::erase(session_.engines_, &engine_);
        }
        Attached(const Attached&) = delete;
        Attached& operator=(const Attached&) = delete;

    private:
        TScriptSession& session_;
        IScriptEngine& engine_;
    };

    TScriptClock clock;
    std::atomic<bool> interrupted{false};
    std::vector<Run> runs;
    // The failure the last failing run ended with: an outer run whose
    // member call it failed passes it on, and the host is not told again.
    std::u16string passing;
    bool timeoutTold = false;

private:
    std::mutex mutex_;
    std::vector<IScriptEngine*> engines_;
    std::thread watchdog_;
};

thread_local TScriptSession* t_session = nullptr;

// The control as a script sees it: every call runs as the script's.
class TScriptObject final : public IDispatch {
public:
    explicit TScriptObject(TabulonControl& control) : control_(control) {}
    HRESULT QueryInterface(const Guid& iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IDispatch) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    uint32_t AddRef() override { return control_.AddRef(); }
    uint32_t Release() override { return control_.Release(); }
    HRESULT GetTypeInfoCount(uint32_t& count) override { return control_.GetTypeInfoCount(count); }
    HRESULT GetTypeInfo(uint32_t index, void** info) override {
        return control_.GetTypeInfo(index, info);
    }
    HRESULT GetIDsOfNames(std::span<const std::u16string_view> names, int32_t* dispids) override {
        return control_.GetIDsOfNames(names, dispids);
    }
    HRESULT Invoke(int32_t dispid, uint16_t flags, std::span<Variant> args, Variant* result,
                   ExcepInfo* excep, uint32_t* argError) override {
        return control_.InvokeAs(CallOrigin::Script, dispid, flags, args, result, excep, argError);
    }

private:
    TabulonControl& control_;
};

// Runs the prepared text in a fresh engine; false with `error` when it failed.
bool Execute(TTabulon& r, TScriptSession& session, const std::string& prepared, bool javaScript,
             TScriptError& error) {
    const std::u16string language = javaScript ? u"JAVASCRIPT" : u"VBSCRIPT";
    if (session.runs.size() > static_cast<size_t>(kMaxNestedScripts)) {
        error = {0, u"脚本嵌套过深"};
        return false;
    }
    auto* control = dynamic_cast<TabulonControl*>(r.Self);
    const TScriptServices services{&session.interrupted, &r.Services.Clock(),
                                   &r.Services.Messages(), &r.Services.Locale()};
    std::unique_ptr<IScriptEngine> engine =
        control ? MakeScriptEngine(javaScript ? "JAVASCRIPT" : "VBSCRIPT", services) : nullptr;
    if (!engine) {
        error = {0, language + u" 脚本引擎不可用"};
        return false;
    }
    TScriptObject object(*control);
    engine->AddObject(u"Tabulon", object, true);
    const TScriptSession::Attached attached(session, *engine);
    return engine->Run(GbkToWide(prepared), error);
}

// The error handler of a run outside the editor: the host hears of the
// error unless it is told already (the failure of an inner run that this one
// passes on, or the one time-out of the runs).
void ReportScriptError(TTabulon& r, const std::u16string& text, bool told) {
    if (!told) r.FireError(Utf16ToUtf8(text));
    r.ScriptErrorShown = true;
}

}  // namespace

void RunCellScript(TTabulon& r, int col, int row, const std::string& script, bool javaScript,
                   const TEditorErrors* editor) {
    // 1. Aliases as coordinates; an empty text runs nothing.
    const std::string prepared = ExpandAliasCoords(TReportCells(r), script);
    if (prepared.empty()) return;
    // A cell's script does not start again while it runs.
    if (t_session && t_session->IsRunning(r, col, row)) return;

    std::unique_ptr<TScriptSession> own;
    if (!t_session) {
        auto* control = dynamic_cast<TabulonControl*>(r.Self);
        own = std::make_unique<TScriptSession>(control ? control->ScriptTimeLimit() : 0);
        t_session = own.get();
    }
    TScriptSession& session = *t_session;
    // A run from a dialog that a script opened counts against the limit.
    const int pauses = own ? 0 : session.clock.ResumeAll();
    session.runs.push_back({&r, col, row});
    // 3. From the editor, the values the script stores start no scripts.
    const bool executeScript = r.ExecuteScript;
    if (editor) r.ExecuteScript = false;
    struct Restore {
        TTabulon& r;
        TScriptSession& session;
        std::unique_ptr<TScriptSession>& own;
        int pauses;
        bool editor, executeScript;
        ~Restore() {
            if (editor) r.ExecuteScript = executeScript;
            session.runs.pop_back();
            session.clock.PauseAgain(pauses);
            if (own) {
                own.reset();
                t_session = nullptr;
            }
        }
    } restore{r, session, own, pauses, editor != nullptr, executeScript};

    TScriptError error;
    if (Execute(r, session, prepared, javaScript, error)) {
        // 8. Only a run that returned normally repaints.
        r.RepaintIfPainted();
        return;
    }
    bool told;
    if (session.interrupted) {
        error.description = u"脚本运行超时";
        told = session.timeoutTold;
        session.timeoutTold = true;
    } else {
        told = !session.passing.empty() && error.description == session.passing;
    }
    const std::u16string text =
        u"脚本错误，第" + Utf8ToUtf16(std::to_string(error.line)) + u"行，第" + error.description;
    if (editor)
        (*editor)(error.line, error.description);
    else
        ReportScriptError(r, text, told);
    r.ScriptErrorShown = true;
    session.passing = text;
    throw TabulonError(E_FAIL, Utf16ToUtf8(text));
}

void RunCellScript(TTabulon& r, int col, int row, const std::string& script, bool fromEditor,
                   bool javaScript) {
    static const TEditorErrors quiet = [](int, const std::u16string&) {};
    RunCellScript(r, col, row, script, javaScript, fromEditor ? &quiet : nullptr);
}

}  // namespace tabulon
