#pragma once
// What the interpreter needs of its host, and nothing else: the "Tabulon"
// object and its members, the local time, the message box, the flag that
// stops a run, and the control's date forms. The script host fills it for
// the control; tests and the fuzz harness fill it with fakes.
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"
#include "report/grid/cell_format.h"

namespace tabulon::vbscript {

struct LocalTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// A message box as the script asked for it (MsgBox's buttons argument
// taken apart; the modality flags are dropped).
struct MessageRequest {
    enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
    enum class Icon { None, Critical, Question, Exclamation, Information };
    std::u16string text, caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0;  // 0 the first button, 1 the second, ...
};
// The answers, numbered as MsgBox returns them (vbOK ... vbNo).
enum class MessageAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class IScriptSite {
public:
    virtual ~IScriptSite() = default;

    // "Tabulon": the object whose members are also global names. Null when
    // the script has none. A call on it goes through the two members below.
    virtual platform::com::IDispatch* ScriptObject() = 0;
    // Its members as a script reaches them: the control's GetIDsOfNames and
    // its InvokeAs(CallOrigin::Script, ...).
    virtual platform::com::HRESULT GetMemberId(std::u16string_view name, int32_t& dispid) = 0;
    virtual platform::com::HRESULT InvokeMember(int32_t dispid, uint16_t flags,
                                                std::span<platform::com::Variant> args,
                                                platform::com::Variant* result,
                                                platform::com::ExcepInfo* excep,
                                                uint32_t* argError) = 0;

    // The description of a failing member call that brought no text of its
    // own and is none of the language's errors (438, 450, 13); "" leaves the
    // language's own.
    virtual std::u16string CallFailureText(platform::com::HRESULT) { return {}; }

    virtual LocalTime Now() = 0;
    virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
    // Set (from any thread) to stop the run; checked at every loop turn and
    // call. Null: the run cannot be stopped.
    virtual const std::atomic<bool>* StopFlag() = 0;
    // The short date and time forms dates are read and written in.
    virtual TDateSettings DateForms() = 0;
};

}  // namespace tabulon::vbscript
