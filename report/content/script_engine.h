#pragma once
// The script engines of cell scripts, behind one seam that knows no
// language. The script host (script_host.h) makes a fresh engine for every
// run, by language name, through the registry below:
//
// 1. MakeScriptEngine("JAVASCRIPT" or "VBSCRIPT", services): null when no
//    engine of that language is built in (the host then reports
//    "<LANGUAGE> 脚本引擎不可用" as a script error on line 0).
// 2. AddObject(u"Tabulon", control, true): the control's dispatch
//    interface as the object "Tabulon". Its members are those of the member
//    table (iface::Members(), iface::Accessors() in
//    report/grid/interface_table.h): every method a callable name, every
//    property readable and, with a put or putref accessor, writable. With
//    `globalMembers` each member is also a name of its own in the script's
//    global name space. The engine calls a member through
//    object.GetIDsOfNames and object.Invoke (methods with DISPATCH_METHOD |
//    DISPATCH_PROPERTYGET); the object runs the call as the script's
//    (CallOrigin::Script), which refuses guarded members unless the host
//    trusts the content. Arguments: numbers whole and within 32 bits as I4,
//    other numbers as their general number text, strings as UTF-16,
//    Booleans as automation Booleans, nothing (undefined, null, Empty) as
//    Empty; a result object (VT_DISPATCH, the Font) goes to the script as
//    an object whose properties it reads and writes through its own name
//    dispatch. A failing call raises an error inside the script whose
//    description is ExcepInfo.description when there is one, else
//    ScriptCallErrorText(result).
// 3. Run(code, error): runs the whole text at once. Line breaks are CR LF;
//    the line of an error is 1-based in `code` (0 when unknown).
// 4. Interrupt(), from any thread (the host's watchdog): the running code
//    stops as soon as it can and Run fails. An engine may instead, or as
//    well, watch services.interrupted, which the host raises at the same
//    moment.
//
// The engine is destroyed after the run. It may create no outside objects
// and reach no file, process or network; the script reaches the report only
// through the object.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"

namespace tabulon {

class ITabulonClock;
class ITabulonLocale;
class ITabulonMessages;

// What the host hands an engine for one run.
struct TScriptServices {
    // Raised (from the watchdog thread) when the run must stop.
    const std::atomic<bool>* interrupted = nullptr;
    ITabulonClock* clock = nullptr;
    // Message boxes of the control; the time limit stands still in them.
    ITabulonMessages* messages = nullptr;
    // The control's date and time forms.
    ITabulonLocale* locale = nullptr;
};

struct TScriptError {
    int line = 0;
    std::u16string description;
};

class IScriptEngine {
public:
    virtual ~IScriptEngine() = default;
    virtual void AddObject(const std::u16string& name, platform::com::IDispatch& object,
                           bool globalMembers) = 0;
    // False when the code failed to compile or raised an error it did not
    // catch; `error` then says where and what.
    virtual bool Run(const std::u16string& code, TScriptError& error) = 0;
    virtual void Interrupt() = 0;
};

using TScriptEngineFactory = std::unique_ptr<IScriptEngine> (*)(const TScriptServices& services);

// The engine of a language ("JAVASCRIPT", "VBSCRIPT"; case ignored), or null.
std::unique_ptr<IScriptEngine> MakeScriptEngine(std::string_view language,
                                                const TScriptServices& services);
// Adds or replaces the engine of a language (null removes it); returns the
// factory it replaced.
TScriptEngineFactory RegisterScriptEngine(std::string_view language, TScriptEngineFactory factory);

// The description of a failing member call without an error text of its own.
std::u16string ScriptCallErrorText(platform::com::HRESULT result);

}  // namespace tabulon
