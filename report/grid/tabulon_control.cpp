/*
 * Puts a reference-counted COM-style face, with IDispatch for late-bound callers, on a report
 * object and the Qt widget that shows it. The report exists as long as the control, while the
 * widget is built on the first request for it and reads its look from the stored form properties.
 * A late-bound call passes the origin check in InvokeAs, then iface::Invoke, and its body runs
 * under Guarded, which turns exceptions into an HRESULT plus lastError_. Events run host code that
 * may release the control, so code that touches members after firing one must hold a reference
 * across it.
 */
#include "report/grid/tabulon_control.h"

#include <QApplication>

#include "platform/text/failure.h"
#include "report/grid/gbk_text.h"
#include "report/grid/interface_table.h"
#include "report/grid/module.h"
#include "report/grid/tabulon_error.h"
#include "report/grid/tabulon_form.h"

namespace tabulon {

using namespace platform::com;

namespace {

// Depth of window handlers running now (of any control on this thread).
thread_local int t_handlerNesting = 0;

std::u16string ErrorText(const char* what) { return Utf8ToUtf16(what); }

// Shared by InvokeAs and CheckTrustedCall, so a refusal reads the same whether it comes before the
// call or from inside the body.
std::u16string RefusalText(std::string_view member) {
    return u"不允许脚本调用" + Utf8ToUtf16(member);
}

}  // namespace

TabulonControl::TabulonControl(TTabulonSetup setup)
    : report_(std::make_unique<TTabulon>(std::move(setup))) {
    report_->Self = this;
    // Counted last: if building the report throws, the destructor never runs, and an earlier count
    // would have no matching ModuleObjectDestroyed.
    ModuleObjectCreated();
}

// The links between report, widget and control are cut before anything is freed. View goes first
// so the report cannot reach a dying widget, and DetachControl comes before the delete because
// with deleteLater the widget outlives this control.
TabulonControl::~TabulonControl() {
    report_->View = nullptr;
    if (TTabulonForm* widget = widget_.data()) {
        widget->DetachControl();
        // Inside a window handler Qt still uses the widget after we return.
        if (t_handlerNesting > 0)
            widget->deleteLater();
        else
            delete widget;
    }
    // Reset by hand rather than left to member destruction, so that the report is gone before the
    // module stops counting this object.
    report_.reset();
    ModuleObjectDestroyed();
}

// ---- IUnknown ----

HRESULT TabulonControl::QueryInterface(const Guid& iid, void** object) {
    if (!object) return E_POINTER;
    // IUnknown and IDispatch are answered with the same ITabulon pointer, because COM clients
    // compare IUnknown pointers to tell whether two interfaces belong to one object.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_ITabulon) {
        *object = static_cast<ITabulon*>(this);
    } else if (iid == IID_ITabulonHost) {
        *object = static_cast<ITabulonHost*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The caller owns this reference. The failure paths above return without taking one.
    AddRef();
    return S_OK;
}

uint32_t TabulonControl::AddRef() { return ++refs_; }

// The last Release runs in two stages. The count drops from 1 to 0, is set back to 1 for
// FormDestroy, and a host's AddRef and Release in OnDestroy then move it 1, 2, 1. Should it reach
// 0 again, there or inside the destructor, destroying_ stops a second teardown. A reference kept
// past OnDestroy does not postpone the delete.
uint32_t TabulonControl::Release() {
    uint32_t left = --refs_;
    if (left > 0) return left;
    if (destroying_) return 0;
    destroying_ = true;
    refs_ = 1;  // alive while it says goodbye; the host may still call it from OnDestroy
    FormDestroy();
    refs_ = 0;
    delete this;
    return 0;
}

void TabulonControl::FormDestroy() {
    Guard([&] {
        // Fired before ClearReport so that the handler still finds the report's content.
        report_->Fire([](ITabulonEvents& s) { s.OnDestroy(); });
        report_->ClearReport();
    });
}

// ---- IDispatch ----

HRESULT TabulonControl::GetTypeInfoCount(uint32_t& count) {
    // A count of 0 tells callers there is no type information to ask for, which agrees with
    // GetTypeInfo below.
    count = 0;
    return S_OK;
}

HRESULT TabulonControl::GetTypeInfo(uint32_t, void** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT TabulonControl::GetIDsOfNames(std::span<const std::u16string_view> names,
                                      int32_t* dispids) {
    return iface::GetIDsOfNames(names, dispids);
}

// Calls that arrive here count as the host's own, so the guarded-member check does not apply. Code
// calling for another origin must use InvokeAs.
HRESULT TabulonControl::Invoke(int32_t dispid, uint16_t flags, std::span<Variant> args,
                               Variant* result, ExcepInfo* excep, uint32_t* argError) {
    return InvokeAs(CallOrigin::Host, dispid, flags, args, result, excep, argError);
}

HRESULT TabulonControl::InvokeAs(CallOrigin origin, int32_t dispid, uint16_t flags,
                                 std::span<Variant> args, Variant* result, ExcepInfo* excep,
                                 uint32_t* argError) {
    const iface::MemberInfo* member = iface::FindMemberByDispid(dispid);
    // An unknown dispid leaves member null and passes through, so that iface::Invoke produces the
    // error for it.
    if (member && member->guarded && origin != CallOrigin::Host && !contentTrusted_) {
        if (result) *result = Variant();
        lastError_ = RefusalText(member->name);
        if (excep) {
            excep->scode = E_ACCESSDENIED;
            excep->source = u"Tabulon";
            excep->description = lastError_;
        }
        // DISP_E_EXCEPTION sends the caller to excep for details. The real reason, E_ACCESSDENIED,
        // is in scode.
        return DISP_E_EXCEPTION;
    }
    // Held because nextOrigin_ is written after the call, when an event in the body may already
    // have dropped the host's last reference.
    AddRef();
    // The member body takes the origin (Guarded); argument checks that fail
    // before it leave it here. A failure's text is this call's own.
    nextOrigin_ = origin;
    lastError_.clear();
    HRESULT hr = iface::Invoke(*this, dispid, flags, args, result, excep, argError, &lastError_);
    // Needed when the arguments were rejected before Guarded could take the origin. Left in place,
    // it would be picked up by the host's next direct call, which could then be refused as if
    // content had made it.
    nextOrigin_ = CallOrigin::Host;
    Release();
    return hr;
}

// Lets a member body refuse from within. It reads origin_, which is only meaningful while Guarded
// runs the body, and Guarded also turns the throw into E_ACCESSDENIED and lastError_.
void TabulonControl::CheckTrustedCall(std::string_view member) const {
    if (origin_ != CallOrigin::Host && !contentTrusted_)
        throw TabulonError(E_ACCESSDENIED, Utf16ToUtf8(RefusalText(member)));
}

// ---- ITabulonHost ----

QWidget* TabulonControl::Widget() {
    if (widget_) return widget_.data();
    // A QWidget needs a full QApplication. With no application object, or only a QCoreApplication,
    // the result is null.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    AddRef();
    auto* widget = new TTabulonForm(this);
    // Both pointers are set before the setup calls below, since ApplyFormProperties does nothing
    // while widget_ is null.
    widget_ = widget;
    report_->View = widget;
    ApplyFormProperties();
    widget->LayoutPanels();
    widget->BindScrollBars(true);
    report_->Content->ViewAttached(*report_);
    // The form's creation event, then its double buffering goes on.
    Guard([&] { report_->Fire([](ITabulonEvents& s) { s.OnCreate(); }); });
    // Set after OnCreate, so it overrides a value the handler stored.
    form_.DoubleBuffered = true;
    QPointer<QWidget> made = widget;  // null if the host released the control meanwhile
    // May destroy the control: with a count of 1 on entry, AddRef makes 2, a release in OnCreate
    // makes 1, and this makes 0. Only locals may be used afterwards.
    Release();
    return made.data();
}

HRESULT TabulonControl::ConnectEvents(ITabulonEvents* sink) {
    report_->SetEventSink(sink);
    return S_OK;
}

HRESULT TabulonControl::ConnectEventDispatch(IDispatch* sink) {
    // A null sink clears the connection without building an adapter around nothing.
    if (!sink) {
        report_->SetEventSink(static_cast<ITabulonEvents*>(nullptr));
        return S_OK;
    }
    // The adapter presents a late-bound sink as ITabulonEvents, so the report fires both kinds of
    // sink the same way. It is moved into the report, and no copy stays here.
    std::shared_ptr<ITabulonEvents> adapter = iface::MakeDispatchEventSink(ComPtr<IDispatch>(sink));
    report_->SetEventSink(std::move(adapter));
    return S_OK;
}

HRESULT TabulonControl::SetServices(const TabulonServices& services) {
    report_->Services.Inject(services);
    return S_OK;
}

// ---- Guards ----

HRESULT TabulonControl::Guarded(int, FunctionRef<HRESULT()> body) {
    // A host may release the control inside an event the body fires; the
    // control then goes once the body is done.
    AddRef();
    // A call through the interface runs as the host's unless InvokeAs named
    // another origin for it.
    const CallOrigin previous =
        std::exchange(origin_, std::exchange(nextOrigin_, CallOrigin::Host));
    // The inner exchange above ran first: it took the origin left by InvokeAs and put Host back. A
    // call made directly from an event inside the body therefore runs as the host's, and origin_
    // returns to the outer value when that call ends.
    HRESULT hr;
    try {
        hr = body();
    } catch (const TabulonError& e) {
        // The only handler that keeps a specific code; the others report E_FAIL and differ just in
        // their text.
        lastError_ = ErrorText(e.what());
        hr = e.Code();
    } catch (const std::bad_alloc&) {
        lastError_ = u"内存不足";
        hr = E_FAIL;
    } catch (const std::exception& e) {
        lastError_ = Utf8ToUtf16(platform::text::FailureText(e, true));
        hr = E_FAIL;
    } catch (...) {
        lastError_ = u"未知错误";
        hr = E_FAIL;
    }
    // Restored before Release, which may delete this object. hr is a local for the same reason.
    origin_ = previous;
    Release();
    return hr;
}

// Answers for an accessor that has no body. No Guarded call takes the pending origin on this path,
// so it is reset here. The index is used unchecked and must be valid for Accessors().
HRESULT TabulonControl::NotBuilt(int accessor) {
    nextOrigin_ = CallOrigin::Host;
    const iface::AccessorInfo& a = iface::Accessors()[accessor];
    lastError_ = Utf8ToUtf16(std::string(iface::Members()[a.member].name) + ": not implemented");
    return E_NOTIMPL;
}

// Wraps a window handler: the control stays alive until the scope ends, and the nesting count
// tells the destructor that Qt is still using the widget. A null control is allowed and only
// counts.
TabulonControl::HandlerScope::HandlerScope(TabulonControl* control) : control_(control) {
    ++t_handlerNesting;
    if (control_) control_->AddRef();
}

TabulonControl::HandlerScope::~HandlerScope() {
    // Must come before the decrement. If this is the last reference in the outermost handler, the
    // control's destructor still sees a nesting of 1 and picks deleteLater. With the order swapped
    // it would see 0 and delete the widget under the running handler.
    if (control_) control_->Release();
    --t_handlerNesting;
}

// Counterpart of Guarded for code with no HRESULT to return: failures go to the report's
// ReportException. It takes no reference, so the caller must keep the control alive.
void TabulonControl::Guard(FunctionRef<void()> body) {
    try {
        body();
    } catch (const std::exception& e) {
        report_->ReportException(platform::text::FailureText(e, true));
    } catch (...) {
        report_->ReportException("未知错误");
    }
}

// ---- Form event wrappers ----

void TabulonControl::FormActivate() { report_->Fire([](ITabulonEvents& s) { s.OnActivate(); }); }
void TabulonControl::FormClick() { report_->Fire([](ITabulonEvents& s) { s.OnClick(); }); }
void TabulonControl::FormDblClick() { report_->Fire([](ITabulonEvents& s) { s.OnDblClick(); }); }
void TabulonControl::FormDeactivate() {
    report_->Fire([](ITabulonEvents& s) { s.OnDeactivate(); });
}

// The key goes by non-const reference, so callers should read it again after the call.
bool TabulonControl::FormKeyPress(char16_t& key) { return report_->FireKeyPress(key); }

void TabulonControl::FormPaint(QPainter& painter, const QRect& area) {
    // Fired before the cells are drawn, so changes the handler makes to the report can still show
    // in this paint.
    report_->Fire([](ITabulonEvents& s) { s.OnPaint(); });
    report_->Hooks->PaintCells(*report_, painter, area);
}

// Only the view link is dropped; the report and its content stay.
void TabulonControl::WidgetDestroyed() { report_->View = nullptr; }

// Does nothing until a widget exists, and loses nothing by it: a Color put earlier waits in form_
// until Widget() calls this after building the form.
void TabulonControl::ApplyFormProperties() {
    if (TTabulonForm* widget = widget_.data()) widget->ApplyFormProperties(form_, report_->Services);
}

// ---- Standard form properties ----
// Stored values; those that act on the widget are applied to it. None of
// them touches the report.

HRESULT TabulonControl::Impl_get_Visible(bool& Value) {
    Value = form_.Visible;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_Visible(bool Value) {
    form_.Visible = Value;
    // Applied directly rather than through ApplyFormProperties. Without a widget the value is only
    // stored.
    if (TTabulonForm* widget = widget_.data()) widget->setVisible(Value);
    return S_OK;
}
HRESULT TabulonControl::Impl_get_AutoScroll(bool& Value) {
    Value = form_.AutoScroll;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_AutoScroll(bool Value) {
    form_.AutoScroll = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_AutoSize(bool& Value) {
    Value = form_.AutoSize;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_AutoSize(bool Value) {
    form_.AutoSize = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_AxBorderStyle(TxActiveFormBorderStyle& Value) {
    Value = form_.AxBorderStyle;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_AxBorderStyle(TxActiveFormBorderStyle Value) {
    // An integer from a caller may lie outside the enum. Such a value is ignored and the old one
    // kept, still with S_OK.
    if (Value >= afbNone && Value <= afbRaised) form_.AxBorderStyle = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_Caption(std::u16string& Value) {
    Value = form_.Caption;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_Caption(const std::u16string& Value) {
    // Checked before the store, so a text rejected with an exception leaves the old caption in
    // place.
    CheckFitsGbk(Value);
    form_.Caption = Value;
    ApplyFormProperties();
    return S_OK;
}
HRESULT TabulonControl::Impl_get_Color(uint32_t& Value) {
    Value = form_.Color;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_Color(uint32_t Value) {
    form_.Color = Value;
    ApplyFormProperties();
    return S_OK;
}
HRESULT TabulonControl::Impl_get_Font(ComPtr<IDispatch>& Value) {
    Value = MakeFontObject(form_.Font);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_Font(IDispatch* Value) {
    // Null is accepted and leaves the current font as it is.
    if (!Value) return S_OK;
    ReadFontObject(*Value, form_.Font);
    ApplyFormProperties();
    return S_OK;
}
// Assigning by reference behaves like assigning by value: the font object is read, and this class
// stores no pointer to it.
HRESULT TabulonControl::Impl_putref_Font(IDispatch* Value) { return Impl_put_Font(Value); }
HRESULT TabulonControl::Impl_get_KeyPreview(bool& Value) {
    Value = form_.KeyPreview;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_KeyPreview(bool Value) {
    form_.KeyPreview = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_PixelsPerInch(int32_t& Value) {
    Value = kPixelsPerInch;  // pinned: print lengths convert with it
    return S_OK;
}
// Writing succeeds but changes nothing, so the getter goes on returning kPixelsPerInch.
HRESULT TabulonControl::Impl_put_PixelsPerInch(int32_t) { return S_OK; }
HRESULT TabulonControl::Impl_get_PrintScale(TxPrintScale& Value) {
    Value = form_.PrintScale;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_PrintScale(TxPrintScale Value) {
    if (Value >= poNone && Value <= poPrintToFit) form_.PrintScale = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_Scaled(bool& Value) {
    Value = form_.Scaled;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_Scaled(bool Value) {
    form_.Scaled = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_Active(bool& Value) {
    QWidget* widget = widget_.data();
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf does not count the widget itself, hence the separate comparison. Without a
    // widget or any focused widget in the application the answer is false.
    Value = widget && focus && (focus == widget || widget->isAncestorOf(focus));
    return S_OK;
}
HRESULT TabulonControl::Impl_get_DropTarget(bool& Value) {
    Value = form_.DropTarget;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_DropTarget(bool Value) {
    form_.DropTarget = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_HelpFile(std::u16string& Value) {
    Value = form_.HelpFile;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_HelpFile(const std::u16string& Value) {
    CheckFitsGbk(Value);
    form_.HelpFile = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_DoubleBuffered(bool& Value) {
    Value = form_.DoubleBuffered;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_DoubleBuffered(bool Value) {
    form_.DoubleBuffered = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_AlignDisabled(bool& Value) {
    Value = false;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_VisibleDockClientCount(int32_t& Value) {
    Value = 0;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_Enabled(bool& Value) {
    Value = form_.Enabled;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_Enabled(bool Value) {
    form_.Enabled = Value;
    ApplyFormProperties();
    return S_OK;
}
HRESULT TabulonControl::Impl_get_Cursor(int16_t& Value) {
    Value = form_.Cursor;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_Cursor(int16_t Value) {
    form_.Cursor = Value;
    ApplyFormProperties();
    return S_OK;
}
HRESULT TabulonControl::Impl_get_HelpType(TxHelpType& Value) {
    Value = form_.HelpType;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_HelpType(TxHelpType Value) {
    // Compared one by one, unlike the range checks above, so it does not depend on how the enum
    // values are ordered.
    if (Value == htKeyword || Value == htContext) form_.HelpType = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_get_HelpKeyword(std::u16string& Value) {
    Value = form_.HelpKeyword;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_HelpKeyword(const std::u16string& Value) {
    CheckFitsGbk(Value);
    form_.HelpKeyword = Value;
    return S_OK;
}

// ---- Report lifecycle members ----

HRESULT TabulonControl::Impl_get_Saved(bool& Value) {
    // From here on the members work on the report itself instead of form_, so they need no widget.
    Value = report_->Saved;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_Saved(bool Value) {
    report_->Saved = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_InvalidatePaint() {
    report_->InvalidatePaint();
    return S_OK;
}
HRESULT TabulonControl::Impl_ValidatePaint() {
    report_->ValidatePaint();
    return S_OK;
}
HRESULT TabulonControl::Impl_get_Painted(bool& Value) {
    Value = report_->Painted;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_Painted(bool Value) {
    report_->Painted = Value;
    return S_OK;
}
HRESULT TabulonControl::Impl_NewReport(int32_t aColCount, int32_t aRowCount) {
    // The counts are passed on as given. Since S_OK is the only result returned here, a failure in
    // the report can leave only as an exception.
    report_->NewReport(aColCount, aRowCount);
    return S_OK;
}

}  // namespace tabulon
