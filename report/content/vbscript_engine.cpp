#include "report/content/vbscript_engine.h"

#include <QDateTime>
#include <atomic>

#include "platform/com/variant.h"
#include "report/content/vbscript/engine.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "tabulon/tabulon_host.h"

namespace tabulon {

namespace {

using namespace platform::com;
using vbscript::MessageAnswer;
using vbscript::MessageRequest;

class TVbScriptEngine final : public IScriptEngine, private vbscript::IScriptSite {
public:
    explicit TVbScriptEngine(const TScriptServices& services) : services_(services) {}

    // The one object of cell scripts, "Tabulon"; its members are also global
    // names.
    void AddObject(const std::u16string& name, IDispatch& object, bool) override {
        if (EqualsIgnoringAsciiCase(name, u"Tabulon")) object_ = ComPtr<IDispatch>(&object);
    }
    bool Run(const std::u16string& code, TScriptError& error) override {
        vbscript::ScriptError failure;
        if (vbscript::RunScript(code, *this, failure)) return true;
        // A stopped run has no description: the host tells of its time-out.
        error = {failure.line, failure.description};
        return false;
    }
    void Interrupt() override { stop_ = true; }

private:
    IDispatch* ScriptObject() override { return object_.Get(); }
    HRESULT GetMemberId(std::u16string_view name, int32_t& dispid) override {
        return object_->GetIDsOfNames(std::span<const std::u16string_view>(&name, 1), &dispid);
    }
    HRESULT InvokeMember(int32_t dispid, uint16_t flags, std::span<Variant> args, Variant* result,
                         ExcepInfo* excep, uint32_t* argError) override {
        return object_->Invoke(dispid, flags, args, result, excep, argError);
    }
    std::u16string CallFailureText(HRESULT result) override { return ScriptCallErrorText(result); }

    vbscript::LocalTime Now() override {
        const QDateTime t =
            services_.clock ? services_.clock->LocalNow() : QDateTime::currentDateTime();
        return {t.date().year(),   t.date().month(),  t.date().day(), t.time().hour(),
                t.time().minute(), t.time().second(), t.time().msec()};
    }

    MessageAnswer ShowMessage(const MessageRequest& request) override {
        if (!services_.messages) return MessageAnswer::Ok;
        using M = ITabulonMessages;
        static constexpr M::Buttons kButtons[] = {
            M::Buttons::Ok,          M::Buttons::OkCancel, M::Buttons::AbortRetryIgnore,
            M::Buttons::YesNoCancel, M::Buttons::YesNo,    M::Buttons::RetryCancel};
        static constexpr M::Icon kIcons[] = {M::Icon::None, M::Icon::Critical, M::Icon::Question,
                                             M::Icon::Exclamation, M::Icon::Information};
        static constexpr MessageAnswer kAnswers[] = {
            MessageAnswer::Ok,    MessageAnswer::Cancel, MessageAnswer::Yes,   MessageAnswer::No,
            MessageAnswer::Abort, MessageAnswer::Retry,  MessageAnswer::Ignore};
        const M::Answer answer = services_.messages->ShowBox(
            kButtons[static_cast<int>(request.buttons)], kIcons[static_cast<int>(request.icon)],
            request.defaultButton, request.caption, request.text);
        return kAnswers[static_cast<int>(answer)];
    }

    const std::atomic<bool>* StopFlag() override { return &stop_; }

    TDateSettings DateForms() override {
        if (!services_.locale) return TDateSettings{};
        return MakeDateSettings(WideToGbk(services_.locale->ShortDateFormat()),
                                WideToGbk(services_.locale->ShortTimeFormat()));
    }

    TScriptServices services_;
    ComPtr<IDispatch> object_;
    std::atomic<bool> stop_{false};
};

}  // namespace

std::unique_ptr<IScriptEngine> MakeVbScriptEngine(const TScriptServices& services) {
    return std::make_unique<TVbScriptEngine>(services);
}

}  // namespace tabulon
