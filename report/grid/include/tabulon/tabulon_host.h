#pragma once
// What a host needs beyond ITabulon: the control's widget, the event
// connection, the services the control uses (each can be replaced, so tests
// fake them), whether the report's content is trusted, and the error text of
// the last failing call. Reached by QueryInterface(IID_ITabulonHost) on the
// control.
#include <QDateTime>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "tabulon/itabulon.h"
#include "tabulon/itabulon_events.h"

class QFont;
class QImage;
class QWidget;

namespace tabulon {

inline constexpr platform::com::Guid IID_ITabulonHost =
    platform::com::MakeGuid("{0088F0B6-DBAE-4A97-9DD3-D282FB22FA3F}");

// Who made the call now running: the host (through the interface or
// Invoke), a cell script, or a button cell's action.
enum class CallOrigin : int32_t { Host = 0, Script = 1, ButtonAction = 2 };

// Message boxes the control shows itself (its dialogs' warnings and
// questions; captions "警告", "提示").
class ITabulonMessages {
public:
    enum class Kind { Information, Warning, Error };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };
    virtual ~ITabulonMessages() = default;
    virtual void ShowMessage(Kind kind, const std::u16string& caption,
                             const std::u16string& text) = 0;
    virtual Answer Ask(Buttons buttons, const std::u16string& caption,
                       const std::u16string& text) = 0;
};

// The clipboard, one entry per format ("text/plain", "tabulon", ...).
class ITabulonClipboard {
public:
    virtual ~ITabulonClipboard() = default;
    virtual std::vector<std::string> Formats() = 0;
    // The bytes of one format; empty when it is not there.
    virtual std::string Data(const std::string& format) = 0;
    // Replaces the clipboard's content by these formats.
    virtual void SetData(const std::vector<std::pair<std::string, std::string>>& formats) = 0;
};

class ITabulonPrinters {
public:
    virtual ~ITabulonPrinters() = default;
    virtual std::vector<std::u16string> PrinterNames() = 0;
    virtual std::u16string DefaultPrinter() = 0;
};

// Hands a file, a folder or an address to the desktop, as one argument and
// never through a shell. The control has judged the target before (no
// programs, no missing files, only http, https and mailto addresses).
class ITabulonDesktop {
public:
    enum class Verb { Open, Print, Explore };
    virtual ~ITabulonDesktop() = default;
    // Open: the file or folder (an absolute path) or the address with the
    // desktop's program for it; Print: the file on the default printer;
    // Explore: the folder. `showCommand` is the window state asked for (1
    // normal), a wish the desktop may ignore. False when it failed.
    virtual bool Open(Verb verb, const std::u16string& target, int showCommand) = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// Time, the mouse position and the waits of the auto-scrolling drags.
class ITabulonClock {
public:
    virtual ~ITabulonClock() = default;
    // Milliseconds, monotonic.
    virtual int64_t NowMs() = 0;
    // Waits `ms`, then dispatches the pending window events (one step of a
    // drag's loop; the mouse-up that ends the drag runs inside it).
    virtual void Wait(int ms) = 0;
    virtual ScreenPoint CursorPos() = 0;
    // The local date and time ("today" of the date/time panel).
    virtual QDateTime LocalNow() { return QDateTime::currentDateTime(); }
};

// Switches the input method while a cell with an input-method name is edited.
class ITabulonInputMethod {
public:
    virtual ~ITabulonInputMethod() = default;
    virtual void Activate(const std::u16string& name) = 0;
    virtual void Deactivate() = 0;
};

// Fonts and text measures, at a pinned 96 pixels per inch: a font of p
// points is round(p x 96 / 72) pixels high; "宋体" and "SimSun" map to an
// installed CJK font.
class ITabulonFonts {
public:
    virtual ~ITabulonFonts() = default;
    virtual QFont Font(const std::u16string& name, int points, bool bold, bool italic,
                       bool underline, bool strikeOut) = 0;
    virtual int TextWidth(const QFont& font, const std::u16string& text) = 0;
    virtual int LineHeight(const QFont& font) = 0;
    virtual int Ascent(const QFont& font) = 0;
    // The widths of the first k characters of `text`, k = 0 .. text.size(),
    // measured as one run (the text wrapping reads its candidate lines from
    // them). By default the widths of the single characters, added up.
    virtual void PrefixWidths(const QFont& font, const std::u16string& text,
                              std::vector<int>& widths) {
        widths.assign(text.size() + 1, 0);
        std::u16string one(1, u' ');
        for (size_t i = 0; i < text.size(); ++i) {
            one[0] = text[i];
            widths[i + 1] = widths[i] + TextWidth(font, one);
        }
    }
};

class ITabulonPictures {
public:
    virtual ~ITabulonPictures() = default;
    // A null image when the file cannot be read as a picture.
    virtual QImage Load(const std::u16string& path) = 0;
    virtual QImage Decode(const std::string& bytes) = 0;
};

// Date and number settings. The decimal separator is always ".".
class ITabulonLocale {
public:
    virtual ~ITabulonLocale() = default;
    // The short date form and the time form in the letters of the control's
    // date patterns ("yyyy-m-d", "hh:nn:ss"); "/" and ":" in a pattern stand
    // for their separators.
    virtual std::u16string ShortDateFormat() = 0;
    virtual std::u16string ShortTimeFormat() = 0;
    char16_t DecimalSeparator() const { return u'.'; }
};

// Services a host supplies; a null entry keeps the control's own. The host
// keeps each object alive while the control may use it.
struct TabulonServices {
    ITabulonMessages* messages = nullptr;
    ITabulonClipboard* clipboard = nullptr;
    ITabulonPrinters* printers = nullptr;
    ITabulonDesktop* desktop = nullptr;
    ITabulonClock* clock = nullptr;
    ITabulonInputMethod* inputMethod = nullptr;
    ITabulonFonts* fonts = nullptr;
    ITabulonPictures* pictures = nullptr;
    ITabulonLocale* locale = nullptr;
};

class ITabulonHost : public platform::com::IUnknown {
public:
    // The control's widget, made on the first call (null without a
    // QApplication). The host may reparent it; when the host's window
    // destroys it, the control goes on without a window.
    virtual QWidget* Widget() = 0;
    // Connects the one event sink (null disconnects); it replaces any sink
    // connected before. The host keeps `sink` alive while it is connected.
    virtual platform::com::HRESULT ConnectEvents(ITabulonEvents* sink) = 0;
    // As ConnectEvents, for a host that binds events by dispatch identifier:
    // each event becomes Invoke(dispid, DISPATCH_METHOD, arguments).
    virtual platform::com::HRESULT ConnectEventDispatch(platform::com::IDispatch* sink) = 0;
    virtual platform::com::HRESULT SetServices(const TabulonServices& services) = 0;
    // Off by default: scripts and button actions then may not write files or
    // reach databases.
    virtual void SetContentTrusted(bool trusted) = 0;
    virtual bool ContentTrusted() = 0;
    virtual CallOrigin CurrentCallOrigin() = 0;
    // The error text of the last call that failed ('' before any).
    virtual std::u16string LastErrorText() = 0;

protected:
    ~ITabulonHost() = default;
};

}  // namespace tabulon
