#pragma once
// Fakes of the report control's services, for tests: each records what the
// control asked and answers from what the test set.
#include <QFont>
#include <QImage>
#include <deque>
#include <map>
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
        shown.push_back({Kind::Information, caption, text});
        if (answers.empty()) throw std::runtime_error("unexpected question");
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

class FakeClipboard : public ITabulonClipboard {
public:
    std::vector<std::pair<std::string, std::string>> content;
    std::vector<std::string> Formats() override {
        std::vector<std::string> out;
        for (const auto& [format, bytes] : content) out.push_back(format);
        return out;
    }
    std::string Data(const std::string& format) override {
        for (const auto& [f, bytes] : content)
            if (f == format) return bytes;
        return {};
    }
    void SetData(const std::vector<std::pair<std::string, std::string>>& formats) override {
        content = formats;
    }
};

class FakePrinters : public ITabulonPrinters {
public:
    std::vector<std::u16string> names{u"Office", u"PDF"};
    std::u16string defaultName = u"Office";
    std::vector<std::u16string> PrinterNames() override { return names; }
    std::u16string DefaultPrinter() override { return defaultName; }
};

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
        now += ms;
        if (onWait) onWait();
    }
    ScreenPoint CursorPos() override { return cursor; }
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
        f.setPixelSize((points * 96 + 36) / 72);
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        f.setStrikeOut(strikeOut);
        return f;
    }
    int TextWidth(const QFont& font, const std::u16string& text) override {
        int w = 0;
        for (char16_t c : text) w += c < 0x100 ? font.pixelSize() / 2 : font.pixelSize();
        return w;
    }
    int LineHeight(const QFont& font) override { return font.pixelSize() + 2; }
    int Ascent(const QFont& font) override { return font.pixelSize() * 4 / 5; }
};

class FakePictures : public ITabulonPictures {
public:
    std::map<std::u16string, QImage> files;
    QImage Load(const std::u16string& path) override {
        auto it = files.find(path);
        return it == files.end() ? QImage() : it->second;
    }
    QImage Decode(const std::string& bytes) override {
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
        return {&messages, &clipboard, &printers, &desktop,  &clock,
                &inputMethod, &fonts,  &pictures, &locale};
    }
};

}  // namespace tabulon::testing
