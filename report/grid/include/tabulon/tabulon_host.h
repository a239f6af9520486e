#pragma once
// What a host needs beyond ITabulon: the control's widget, the event
// connection, the services the control uses (each can be replaced, so tests
// fake them), whether the report's content is trusted, and the error text of
// the last failing call. Reached by QueryInterface(IID_ITabulonHost) on the
// control.
#include <QDateTime>
#include <QFont>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "tabulon/itabulon.h"
#include "tabulon/itabulon_events.h"

class QImage;
class QPainter;
class QWidget;

namespace tabulon {

inline constexpr platform::com::Guid IID_ITabulonHost =
    platform::com::MakeGuid("{0088F0B6-DBAE-4A97-9DD3-D282FB22FA3F}");

// Who made the call now running: the host (through the interface or
// Invoke), a cell script, or a button cell's action.
enum class CallOrigin : int32_t { Host = 0, Script = 1, ButtonAction = 2 };

// Message boxes the control shows itself (its dialogs' warnings and
// questions; captions "警告", "提示") and those a cell script asks for.
class ITabulonMessages {
public:
    enum class Kind { Information, Warning, Error };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
    enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };
    enum class Icon { None, Critical, Question, Exclamation, Information };
    virtual ~ITabulonMessages() = default;
    virtual void ShowMessage(Kind kind, const std::u16string& caption,
                             const std::u16string& text) = 0;
    virtual Answer Ask(Buttons buttons, const std::u16string& caption,
                       const std::u16string& text) = 0;
    // A script's message box: any button set, an icon (None: no icon) and
    // the default button (0 the first of the set; -1 the box's own choice).
    virtual Answer ShowBox(Buttons buttons, Icon icon, int defaultButton,
                           const std::u16string& caption, const std::u16string& text) = 0;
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

// One paper a printer offers: the Windows paper code (QPageSize::windowsId;
// 256 a size of the user's), its name (at most 64 characters) and its
// portrait size in tenths of a millimetre.
struct PrinterPaper {
    int32_t code = 0;
    std::u16string name;
    int32_t width = 0;
    int32_t height = 0;
};

// One paper bin: the Windows bin code and its name.
struct PrinterBin {
    int32_t code = 0;
    std::u16string name;
};

// What the system says of an installed printer.
struct PrinterDetails {
    std::u16string driver;  // make and model
    std::u16string port;    // location
    std::u16string description;
};

// The settings a print job starts with: the printer and the fields of its
// device mode that are set, each marked in `fields` by its Windows DM_ bit.
struct PrinterDeviceMode {
    enum : uint32_t {
        dmOrientation = 0x1,
        dmPaperSize = 0x2,
        dmPaperLength = 0x4,
        dmPaperWidth = 0x8,
        dmCopies = 0x100,
        dmDefaultSource = 0x200,
    };
    std::u16string printer;
    uint32_t fields = 0;
    int32_t orientation = 1;  // 1 portrait, 2 landscape
    int32_t paperSize = 0;    // Windows paper code
    int32_t paperWidth = 0;   // tenths of a millimetre, portrait
    int32_t paperLength = 0;
    int32_t copies = 1;
    int32_t defaultSource = 0;  // Windows bin code
};

// One print job: its pages are drawn through Painter(), which is active
// from Begin() until End() or Abort(). Nothing of it outlives the job.
class ITabulonPrintJob {
public:
    virtual ~ITabulonPrintJob() = default;
    // The number that names the job to the host (OnBeginPrintDoc,
    // OnEndPrintDoc).
    virtual int32_t Handle() = 0;
    // Device pixels per inch.
    virtual int DpiX() = 0;
    virtual int DpiY() = 0;
    // The unprintable border at the top left, in device pixels; the
    // painter's origin is the printable area's corner.
    virtual int OffsetX() = 0;
    virtual int OffsetY() = 0;
    // Starts the document on its first page; false when it cannot.
    virtual bool Begin() = 0;
    virtual QPainter& Painter() = 0;
    // Starts the next sheet of paper; false when the printer failed.
    virtual bool NewPage() = 0;
    // Ends the document; false when it failed.
    virtual bool End() = 0;
    virtual void Abort() = 0;
    // Begun, and neither ended nor aborted.
    virtual bool Printing() = 0;
};

// The installed printers, their papers and bins, and print jobs. Besides
// the names, a service that knows nothing of a printer answers "none".
class ITabulonPrinters {
public:
    virtual ~ITabulonPrinters() = default;
    // The installed printers in the system's order; the default one.
    virtual std::vector<std::u16string> PrinterNames() = 0;
    virtual std::u16string DefaultPrinter() = 0;
    // False when the printer is not known.
    virtual bool Details(const std::u16string& /*printer*/, PrinterDetails& /*details*/) {
        return false;
    }
    // The printer's papers (bins) in the driver's order; false when the
    // driver gives no list.
    virtual bool Papers(const std::u16string& /*printer*/, std::vector<PrinterPaper>& /*papers*/) {
        return false;
    }
    virtual bool Bins(const std::u16string& /*printer*/, std::vector<PrinterBin>& /*bins*/) {
        return false;
    }
    // The printer writes its jobs into a file rather than onto paper.
    virtual bool WritesFile(const std::u16string& /*printer*/) { return false; }
    // A job on `mode.printer` with these settings, not yet begun; null when
    // the printer cannot take one.
    virtual std::unique_ptr<ITabulonPrintJob> MakeJob(const PrinterDeviceMode& /*mode*/) {
        return nullptr;
    }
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

// A font's outline measures, in pixels of the font (a font 1000 pixels high
// gives units of 1000 to the em).
struct TFontOutline {
    int Ascent = 0;   // typographic ascender
    int Descent = 0;  // typographic descender, negative below the baseline
    int Height = 0;   // the line height Windows gives the font (its win ascent plus descent)
    int BoxLeft = 0, BoxBottom = 0, BoxRight = 0, BoxTop = 0;  // the glyphs' bounding box
    int ItalicAngle = 0;  // degrees, counter-clockwise from the vertical
    int Weight = 400;     // 400 regular, 700 bold
    // One entry per character asked about: the font has a glyph for it.
    std::vector<bool> Covered;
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
    // The outline measures of `font`, and which of `chars` it has glyphs
    // for. By default estimated from the line measures, every character
    // covered.
    virtual TFontOutline OutlineMetrics(const QFont& font, std::u16string_view chars) {
        TFontOutline m;
        m.Ascent = Ascent(font);
        m.Height = LineHeight(font);
        m.Descent = m.Ascent - m.Height;
        m.BoxBottom = m.Descent;
        m.BoxRight = TextWidth(font, u"W");
        m.BoxTop = m.Ascent;
        m.Weight = font.bold() ? 700 : 400;
        m.Covered.assign(chars.size(), true);
        return m;
    }
    // The table `tag` ("glyf", "OS/2") of the font file behind `font`, as
    // the file holds it: what a PDF file embeds of the face. Empty when the
    // face has no such table; by default always empty, and PDF text is then
    // left to the viewer's own fonts.
    virtual QByteArray FontTable(const QFont& font, const char* tag) {
        (void)font;
        (void)tag;
        return {};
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
    // How long a cell script may run, with every run nested in it, in
    // milliseconds: 10,000 by default, 0 or less for no limit. The user's
    // time in the control's dialogs and message boxes does not count. A run
    // that takes longer is stopped and reported as a script error.
    virtual void SetScriptTimeLimit(int32_t milliseconds) = 0;
    virtual int32_t ScriptTimeLimit() = 0;
    virtual CallOrigin CurrentCallOrigin() = 0;
    // The error text of the last call that failed ('' before any).
    virtual std::u16string LastErrorText() = 0;

protected:
    ~ITabulonHost() = default;
};

}  // namespace tabulon
