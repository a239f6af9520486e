/*
 * Implements the control's service interfaces in memory, so that tests need no real printer, clock
 * or desktop. A test sets public fields first, drives the control, and then reads the recorded
 * calls from the same objects. FakeServices owns one of each, and its All gives out plain pointers
 * to them, so it must outlive whatever holds these. Printing has the longest path: MakeJob adds a
 * shared Job record to the printers' list and returns an object that paints sheets into it, so the
 * finished pages can still be read after that object is gone.
 */
#pragma once
// Fakes of the report control's services, for tests: each records what the
// control asked and answers from what the test set.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tabulon/tabulon_host.h"

namespace tabulon::testing {

class FakeMessages : public ITabulonMessages {
public:
    struct Shown {
        Kind kind;
        std::u16string caption, text;
    };
    std::vector<Shown> shown;
    std::deque<Answer> answers;  // a question with none left fails the test

    void ShowMessage(Kind kind, const std::u16string& caption, const std::u16string& text) override {
        shown.push_back({kind, caption, text});
    }
    Answer Ask(Buttons, const std::u16string& caption, const std::u16string& text) override {
        // The question is recorded before the queue is checked, so its text can still be read in
        // `shown` when the throw below ends the call.
        shown.push_back({Kind::Information, caption, text});
        // Calling front on an empty deque is undefined, so a question the test did not foresee
        // throws instead.
        if (answers.empty()) throw std::runtime_error("unexpected question");
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // A script's box: recorded with its buttons, icon and default button;
    // `whileShown` runs before it answers (a user taking time); a plain Ok
    // box needs no answer in the queue.
    struct Box {
        Buttons buttons;
        Icon icon;
        int defaultButton;
    };
    std::vector<Box> boxes;
    std::function<void()> whileShown;
    Answer ShowBox(Buttons buttons, Icon icon, int defaultButton, const std::u16string& caption,
                   const std::u16string& text) override {
        boxes.push_back({buttons, icon, defaultButton});
        // The callback runs before the queue is looked at, so it may itself push the answer this
        // box will return.
        if (whileShown) whileShown();
        // An Ok box skips the queue just when the queue is empty. With answers waiting it takes
        // the first one like any other box, which shifts the answers meant for later questions.
        if (buttons == Buttons::Ok && answers.empty()) {
            shown.push_back({Kind::Information, caption, text});
            return Answer::Ok;
        }
        return Ask(buttons, caption, text);
    }
};

class FakeClipboard : public ITabulonClipboard {
public:
    // Kept as an ordered list, so Formats reports the order in which SetData received them. If a
    // format occurs twice, Data returns the first.
    std::vector<std::pair<std::string, std::string>> content;
    std::vector<std::string> Formats() override {
        std::vector<std::string> out;
        for (const auto& [format, bytes] : content) out.push_back(format);
        return out;
    }
    std::string Data(const std::string& format) override {
        for (const auto& [f, bytes] : content)
            if (f == format) return bytes;
        // A missing format gives the same empty string as a format stored without bytes; Formats
        // tells the two apart.
        return {};
    }
    void SetData(const std::vector<std::pair<std::string, std::string>>& formats) override {
        content = formats;
    }
};

// Two printers, "Office" (papers with code 11 listed twice, the driver's
// own user size, three bins) and "PDF" (writes files). Jobs draw each page
// into an image of the whole sheet at `dpi`, the painter's origin `offset`
// pixels in from its top left, and are kept in `jobs`.
class FakePrinters : public ITabulonPrinters {
public:
    // MakeJob accepts a printer by this list alone, while papers, bins and details are looked up
    // separately. A test adding a printer needs an entry in each one it wants answered.
    std::vector<std::u16string> names{u"Office", u"PDF"};
    std::u16string defaultName = u"Office";
    // Sizes are in tenths of a millimetre, so A4 is 2100 by 2970.
    std::map<std::u16string, std::vector<PrinterPaper>> papers{
        {u"Office",
         {{9, u"A4", 2100, 2970},
          {1, u"Letter", 2159, 2794},
          {256, u"User", 0, 0},
          {11, u"A5", 1480, 2100},
          {11, u"A5 Extra", 1740, 2350}}},
        {u"PDF", {{9, u"A4", 2100, 2970}, {8, u"A3", 2970, 4200}}}};
    // PDF has an entry with no bins, so Bins succeeds with an empty list; a printer without an
    // entry makes it return false.
    std::map<std::u16string, std::vector<PrinterBin>> bins{
        {u"Office", {{7, u"Automatically Select"}, {1, u"Upper"}, {2, u"Lower"}}}, {u"PDF", {}}};
    std::map<std::u16string, PrinterDetails> details{
        {u"Office", {u"Office Laser 5", u"floor-2", u"By the stairs"}},
        {u"PDF", {u"Generic CUPS-PDF Printer", u"", u"Writes PDF files"}}};
    std::vector<std::u16string> fileWriters{u"PDF"};
    int dpi = 96;
    QPoint offset;
    bool failBegin = false;
    int failAtPage = 0;  // the NewPage that would start this page fails (0: none)

    struct Job {
        PrinterDeviceMode mode;
        int32_t handle = 0;
        std::vector<QImage> pages;
        bool begun = false, ended = false, aborted = false;
    };
    std::vector<std::shared_ptr<Job>> jobs;

    std::vector<std::u16string> PrinterNames() override { return names; }
    std::u16string DefaultPrinter() override { return defaultName; }
    // For an unknown printer this returns false and leaves `d` as the caller passed it. Papers and
    // Bins treat their output the same way.
    bool Details(const std::u16string& printer, PrinterDetails& d) override {
        auto it = details.find(printer);
        if (it == details.end()) return false;
        d = it->second;
        return true;
    }
    bool Papers(const std::u16string& printer, std::vector<PrinterPaper>& out) override {
        auto it = papers.find(printer);
        if (it == papers.end()) return false;
        out = it->second;
        return true;
    }
    bool Bins(const std::u16string& printer, std::vector<PrinterBin>& out) override {
        auto it = bins.find(printer);
        if (it == bins.end()) return false;
        out = it->second;
        return true;
    }
    bool WritesFile(const std::u16string& printer) override {
        return std::find(fileWriters.begin(), fileWriters.end(), printer) != fileWriters.end();
    }
    std::unique_ptr<ITabulonPrintJob> MakeJob(const PrinterDeviceMode& mode) override;

    // The sheet's size in pixels at `dpi` for a device mode.
    QSize SheetSize(const PrinterDeviceMode& mode) {
        // A4 is the fallback when the paper code is not in the printer's list.
        int w = 2100, h = 2970;
        // A custom size needs both the flag and a positive width, and then wins over the paper
        // code. The length is taken as given.
        if ((mode.fields & PrinterDeviceMode::dmPaperWidth) && mode.paperWidth > 0) {
            w = mode.paperWidth;
            h = mode.paperLength;
        } else {
            // The loop does not stop at a match, so the last paper with the code counts: 11 on
            // Office gives A5 Extra, 1740 by 2350. The index operator also adds an empty list for
            // a printer not yet in the map.
            for (const PrinterPaper& p : papers[mode.printer])
                if (p.code == mode.paperSize) w = p.width, h = p.height;
        }
        // Orientation 2 swaps the sides after the size is settled, so it turns custom sizes as
        // well.
        if (mode.orientation == 2) std::swap(w, h);
        // An inch has 254 tenths of a millimetre. A4 at 96 dpi is 2100 * 96 / 254 = 793.7, rounded
        // to 794, by 1123 pixels.
        return {static_cast<int>(std::lround(w * dpi / 254.0)),
                static_cast<int>(std::lround(h * dpi / 254.0))};
    }

private:
    // Holds a reference to the printers, which must outlive it, and reads dpi and offset from them
    // at each use, so a change during a job applies from the next sheet.
    class FakeJob : public ITabulonPrintJob {
    public:
        FakeJob(FakePrinters& owner, std::shared_ptr<Job> job) : o_(owner), job_(std::move(job)) {}
        // A job dropped before End or Abort still has its painter open on sheet_, so painting is
        // ended before the image is destroyed.
        ~FakeJob() override {
            if (painter_.isActive()) painter_.end();
        }
        int32_t Handle() override { return job_->handle; }
        int DpiX() override { return o_.dpi; }
        int DpiY() override { return o_.dpi; }
        int OffsetX() override { return o_.offset.x(); }
        int OffsetY() override { return o_.offset.y(); }
        bool Begin() override {
            // Failing here leaves `begun` false and no sheet made, so Printing stays false as
            // well.
            if (o_.failBegin) return false;
            job_->begun = true;
            Sheet();
            return true;
        }
        QPainter& Painter() override { return painter_; }
        bool NewPage() override {
            // `pages` holds finished sheets, not the one being drawn. During page 1 it is empty
            // and the next page is 0 + 2, so failAtPage = 2 fails the first NewPage. The sum is at
            // least 2, so 0 never matches. The current sheet stays open after a failure.
            if (o_.failAtPage == static_cast<int>(job_->pages.size()) + 2) return false;
            Finish();
            Sheet();
            return true;
        }
        bool End() override {
            Finish();
            job_->ended = true;
            return true;
        }
        // The sheet being drawn is discarded, while pages already finished stay in the record.
        void Abort() override {
            if (painter_.isActive()) painter_.end();
            job_->aborted = true;
        }
        bool Printing() override { return job_->begun && !job_->ended && !job_->aborted; }

    private:
        void Sheet() {
            sheet_ = QImage(o_.SheetSize(job_->mode), QImage::Format_RGB32);
            sheet_.fill(Qt::white);
            // The image's resolution is given per metre, 96 dpi being 3780. It is set before
            // painting begins so that fonts sized in points come out at the job's dpi.
            const int dpm = static_cast<int>(std::lround(o_.dpi / 0.0254));
            sheet_.setDotsPerMeterX(dpm);
            sheet_.setDotsPerMeterY(dpm);
            painter_.begin(&sheet_);
            // Beginning on a new image resets the painter, so the shift has to be applied again
            // for each sheet.
            painter_.translate(o_.offset);
        }
        void Finish() {
            // Painting must end before the page is stored. Sheet then assigns a new image to
            // sheet_, so later drawing does not touch the stored page.
            painter_.end();
            job_->pages.push_back(sheet_);
        }
        FakePrinters& o_;
        std::shared_ptr<Job> job_;
        QImage sheet_;
        QPainter painter_;
    };
};

inline std::unique_ptr<ITabulonPrintJob> FakePrinters::MakeJob(const PrinterDeviceMode& mode) {
    // An unknown printer gives a null job and leaves no record in `jobs`.
    if (std::find(names.begin(), names.end(), mode.printer) == names.end()) return nullptr;
    auto job = std::make_shared<Job>();
    job->mode = mode;
    // Counted before the record is added, so the first job gets 1001 and the next 1002.
    job->handle = 1000 + static_cast<int32_t>(jobs.size()) + 1;
    jobs.push_back(job);
    return std::make_unique<FakeJob>(*this, job);
}

class FakeDesktop : public ITabulonDesktop {
public:
    struct Call {
        Verb verb;
        std::u16string target;
        int show;
    };
    std::vector<Call> calls;
    bool succeed = true;
    bool Open(Verb verb, const std::u16string& target, int showCommand) override {
        // The call is recorded whether or not `succeed` lets it work, so failed attempts can be
        // checked too.
        calls.push_back({verb, target, showCommand});
        return succeed;
    }
};

// Time moves only when the control waits; each wait may run a step of the
// test (a mouse-up arriving during a drag, say).
class FakeClock : public ITabulonClock {
public:
    int64_t now = 0;
    ScreenPoint cursor;
    std::vector<int> waits;
    std::function<void()> onWait;
    int64_t NowMs() override { return now; }
    void Wait(int ms) override {
        waits.push_back(ms);
        // Time moves on before onWait runs, so the callback sees the clock as it stands after the
        // wait.
        now += ms;
        if (onWait) onWait();
    }
    ScreenPoint CursorPos() override { return cursor; }
    // Separate from `now`: waiting does not advance it, so dates and times shown by the control
    // stay fixed unless the test changes them.
    QDateTime localNow{QDate(2024, 3, 15), QTime(10, 20, 30)};
    QDateTime LocalNow() override { return localNow; }
};

class FakeInputMethod : public ITabulonInputMethod {
public:
    std::vector<std::u16string> calls;  // the names activated, "" for each deactivation
    void Activate(const std::u16string& name) override { calls.push_back(name); }
    void Deactivate() override { calls.push_back(u""); }
};

// Fixed measures: every character is half the pixel size wide (a whole one
// from U+0100 up), a line is the pixel size plus 2, the ascent 4/5 of it.
class FakeFonts : public ITabulonFonts {
public:
    QFont Font(const std::u16string& name, int points, bool bold, bool italic, bool underline,
               bool strikeOut) override {
        QFont f(QString::fromStdU16String(name));
        // Points become pixels at 96 dpi, and the 36 rounds to the nearest whole: 11 points give
        // (1056 + 36) / 72 = 15.
        f.setPixelSize((points * 96 + 36) / 72);
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        f.setStrikeOut(strikeOut);
        return f;
    }
    int TextWidth(const QFont& font, const std::u16string& text) override {
        int w = 0;
        // At 12 pixels "a" adds 6 and a Chinese character 12. The font must have its size in
        // pixels, as Font sets it, because Qt reports -1 for one sized in points.
        for (char16_t c : text) w += c < 0x100 ? font.pixelSize() / 2 : font.pixelSize();
        return w;
    }
    int LineHeight(const QFont& font) override { return font.pixelSize() + 2; }
    int Ascent(const QFont& font) override { return font.pixelSize() * 4 / 5; }
    // Fixed outline measures (per 1000 pixels of size); glyphs from U+0020 up.
    TFontOutline OutlineMetrics(const QFont& font, std::u16string_view chars) override {
        // Integer division cuts toward zero: at 12 pixels 900 gives 10 and -200 gives -2.
        auto px = [&](int v) { return v * font.pixelSize() / 1000; };
        TFontOutline m;
        m.Ascent = px(900);
        m.Descent = px(-200);
        m.Height = px(1150);
        m.BoxLeft = px(-100);
        m.BoxBottom = px(-250);
        m.BoxRight = px(1200);
        m.BoxTop = px(950);
        m.ItalicAngle = font.italic() ? -12 : 0;
        m.Weight = font.bold() ? 700 : 400;
        // Adds one entry per UTF-16 unit, in the order of `chars`, so the caller can match them by
        // index.
        for (char16_t c : chars) m.Covered.push_back(c >= 0x20);
        return m;
    }
};

class FakePictures : public ITabulonPictures {
public:
    std::map<std::u16string, QImage> files;
    QImage Load(const std::u16string& path) override {
        auto it = files.find(path);
        // A path the test did not register gives a null image, as Qt itself does for a file it
        // cannot load.
        return it == files.end() ? QImage() : it->second;
    }
    QImage Decode(const std::string& bytes) override {
        // Real decoding by Qt, which recognises the format from the bytes; data it cannot read
        // gives a null image.
        return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
};

class FakeLocale : public ITabulonLocale {
public:
    std::u16string date = u"yyyy-m-d";
    std::u16string time = u"hh:nn:ss";
    std::u16string ShortDateFormat() override { return date; }
    std::u16string ShortTimeFormat() override { return time; }
};

// All of them, ready to inject.
struct FakeServices {
    FakeMessages messages;
    FakeClipboard clipboard;
    FakePrinters printers;
    FakeDesktop desktop;
    FakeClock clock;
    FakeInputMethod inputMethod;
    FakeFonts fonts;
    FakePictures pictures;
    FakeLocale locale;

    TabulonServices All() {
        // The order has to match the fields of TabulonServices. The pointers lead into this very
        // object, so a copy of FakeServices needs its own call to All.
        return {&messages, &clipboard, &printers, &desktop,  &clock,
                &inputMethod, &fonts,  &pictures, &locale};
    }
};

}  // namespace tabulon::testing
