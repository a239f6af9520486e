#include "report/grid/services.h"

#include <QFont>
#include <QImage>

#include "report/grid/script_clock.h"

namespace tabulon {

namespace {

// The message service as the control uses it: the scripts' time limit
// stands still while a message box is open.
class TPausingMessages final : public ITabulonMessages {
public:
    ITabulonMessages* target = nullptr;
    void ShowMessage(Kind kind, const std::u16string& caption,
                     const std::u16string& text) override {
        TScriptPause pause;
        target->ShowMessage(kind, caption, text);
    }
    Answer Ask(Buttons buttons, const std::u16string& caption,
               const std::u16string& text) override {
        TScriptPause pause;
        return target->Ask(buttons, caption, text);
    }
    Answer ShowBox(Buttons buttons, Icon icon, int defaultButton, const std::u16string& caption,
                   const std::u16string& text) override {
        TScriptPause pause;
        return target->ShowBox(buttons, icon, defaultButton, caption, text);
    }
};

}  // namespace

struct TServices::Own {
    TPausingMessages pausingMessages;
    std::unique_ptr<ITabulonMessages> messages;
    std::unique_ptr<ITabulonClipboard> clipboard;
    std::unique_ptr<ITabulonPrinters> printers;
    std::unique_ptr<ITabulonDesktop> desktop;
    std::unique_ptr<ITabulonClock> clock;
    std::unique_ptr<ITabulonInputMethod> inputMethod;
    std::unique_ptr<ITabulonFonts> fonts;
    std::unique_ptr<ITabulonPictures> pictures;
    std::unique_ptr<ITabulonLocale> locale;
};

namespace {

// The injected service, else the control's own, made on first use.
template <class T>
T& Resolve(T* injected, std::unique_ptr<T>& own, std::unique_ptr<T> (*make)()) {
    if (injected) return *injected;
    if (!own) own = make();
    return *own;
}

template <class T>
void Take(T*& into, T* from) {
    if (from) into = from;
}

}  // namespace

TServices::TServices() : own_(std::make_unique<Own>()) {}
TServices::~TServices() = default;

void TServices::Inject(const TabulonServices& s) {
    Take(injected_.messages, s.messages);
    Take(injected_.clipboard, s.clipboard);
    Take(injected_.printers, s.printers);
    Take(injected_.desktop, s.desktop);
    Take(injected_.clock, s.clock);
    Take(injected_.inputMethod, s.inputMethod);
    Take(injected_.fonts, s.fonts);
    Take(injected_.pictures, s.pictures);
    Take(injected_.locale, s.locale);
}

ITabulonMessages& TServices::Messages() {
    own_->pausingMessages.target = &Resolve(injected_.messages, own_->messages, &MakeQtMessages);
    return own_->pausingMessages;
}
ITabulonClipboard& TServices::Clipboard() {
    return Resolve(injected_.clipboard, own_->clipboard, &MakeQtClipboard);
}
ITabulonPrinters& TServices::Printers() {
    return Resolve(injected_.printers, own_->printers, &MakeQtPrinters);
}
ITabulonDesktop& TServices::Desktop() {
    return Resolve(injected_.desktop, own_->desktop, &MakeQtDesktop);
}
ITabulonClock& TServices::Clock() { return Resolve(injected_.clock, own_->clock, &MakeQtClock); }
ITabulonInputMethod& TServices::InputMethod() {
    return Resolve(injected_.inputMethod, own_->inputMethod, &MakeQtInputMethod);
}
ITabulonFonts& TServices::Fonts() { return Resolve(injected_.fonts, own_->fonts, &MakeQtFonts); }
ITabulonPictures& TServices::Pictures() {
    return Resolve(injected_.pictures, own_->pictures, &MakeQtPictures);
}
ITabulonLocale& TServices::Locale() {
    return Resolve(injected_.locale, own_->locale, &MakeQtLocale);
}

}  // namespace tabulon
