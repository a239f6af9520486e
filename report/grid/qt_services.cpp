// The control's own services, on Qt (printers: report/io/qt_printers.cpp).
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputMethod>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <cmath>

#include "platform/picture/metafile.h"
#include "platform/ui/message_box.h"
#include "report/grid/services.h"

namespace tabulon {

namespace {

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

class QtMessages final : public ITabulonMessages {
public:
    void ShowMessage(Kind kind, const std::u16string& caption,
                     const std::u16string& text) override {
        QMessageBox::Icon icon = kind == Kind::Error     ? QMessageBox::Critical
                                 : kind == Kind::Warning ? QMessageBox::Warning
                                                         : QMessageBox::Information;
        platform::ui::RunMessageBox(icon, Q(caption), Q(text), QMessageBox::Ok,
                                    QMessageBox::NoButton, nullptr);
    }
    Answer Ask(Buttons buttons, const std::u16string& caption,
               const std::u16string& text) override {
        return ShowBox(buttons, Icon::Question, -1, caption, text);
    }
    Answer ShowBox(Buttons buttons, Icon icon, int defaultButton, const std::u16string& caption,
                   const std::u16string& text) override {
        static const std::vector<QMessageBox::StandardButton> kSets[] = {
            {QMessageBox::Ok},
            {QMessageBox::Ok, QMessageBox::Cancel},
            {QMessageBox::Yes, QMessageBox::No},
            {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
            {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
            {QMessageBox::Retry, QMessageBox::Cancel},
        };
        const std::vector<QMessageBox::StandardButton>& set = kSets[static_cast<int>(buttons)];
        QMessageBox::StandardButtons flags;
        for (QMessageBox::StandardButton b : set) flags |= b;
        static const QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Critical,
                                                   QMessageBox::Question, QMessageBox::Warning,
                                                   QMessageBox::Information};
        const QMessageBox::StandardButton preferred =
            defaultButton >= 0 && static_cast<size_t>(defaultButton) < set.size()
                ? set[static_cast<size_t>(defaultButton)]
                : QMessageBox::NoButton;
        switch (platform::ui::RunMessageBox(kIcons[static_cast<int>(icon)], Q(caption), Q(text),
                                            flags, preferred, nullptr)) {
            case QMessageBox::Yes: return Answer::Yes;
            case QMessageBox::No: return Answer::No;
            case QMessageBox::Cancel: return Answer::Cancel;
            case QMessageBox::Abort: return Answer::Abort;
            case QMessageBox::Retry: return Answer::Retry;
            case QMessageBox::Ignore: return Answer::Ignore;
            default: return Answer::Ok;
        }
    }
};

class QtClipboard final : public ITabulonClipboard {
public:
    std::vector<std::string> Formats() override {
        std::vector<std::string> out;
        if (const QMimeData* data = Data())
            for (const QString& f : data->formats()) out.push_back(f.toStdString());
        return out;
    }
    std::string Data(const std::string& format) override {
        const QMimeData* data = Data();
        if (!data) return {};
        QByteArray bytes = data->data(QString::fromStdString(format));
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    void SetData(const std::vector<std::pair<std::string, std::string>>& formats) override {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        auto* data = new QMimeData;
        for (const auto& [format, bytes] : formats)
            data->setData(QString::fromStdString(format),
                          QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        QGuiApplication::clipboard()->setMimeData(data);
    }

private:
    static const QMimeData* Data() {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
        return QGuiApplication::clipboard()->mimeData();
    }
};

// Files and folders go as local file URLs, addresses as they are; printing
// runs lp with the file as its one argument.
class QtDesktop final : public ITabulonDesktop {
public:
    bool Open(Verb verb, const std::u16string& target, int) override {
        const QString t = Q(target);
        const bool path = t.startsWith(QLatin1Char('/'));
        if (verb == Verb::Print) {
            const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
            if (lp.isEmpty() || !path) return false;
            return QProcess::startDetached(lp, {QStringLiteral("--"), t});
        }
        const QUrl url = path ? QUrl::fromLocalFile(t) : QUrl(t, QUrl::StrictMode);
        return url.isValid() && QDesktopServices::openUrl(url);
    }
};

class QtClock final : public ITabulonClock {
public:
    QtClock() { timer_.start(); }
    int64_t NowMs() override { return timer_.elapsed(); }
    void Wait(int ms) override {
        if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
        QCoreApplication::processEvents();
    }
    ScreenPoint CursorPos() override {
        QPoint p = QCursor::pos();
        return {p.x(), p.y()};
    }

private:
    QElapsedTimer timer_;
};

// Linux input methods are not switched by name; the panel is shown while a
// cell that names one is edited.
class QtInputMethod final : public ITabulonInputMethod {
public:
    void Activate(const std::u16string& name) override {
        if (!name.empty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::inputMethod()->show();
    }
    void Deactivate() override {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::inputMethod()->hide();
    }
};

class QtFonts final : public ITabulonFonts {
public:
    QFont Font(const std::u16string& name, int points, bool bold, bool italic, bool underline,
               bool strikeOut) override {
        QFont font;
        font.setFamilies({Family(Q(name))});
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        font.setStrikeOut(strikeOut);
        return font;
    }
    int TextWidth(const QFont& font, const std::u16string& text) override {
        return QFontMetrics(font).horizontalAdvance(Q(text));
    }
    // One metrics object for the whole text; the advances are added in
    // fractions and rounded at each character.
    void PrefixWidths(const QFont& font, const std::u16string& text, std::vector<int>& widths) override {
        const QFontMetricsF metrics(font);
        widths.assign(text.size() + 1, 0);
        qreal x = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            x += metrics.horizontalAdvance(QChar(text[i]));
            widths[i + 1] = qRound(x);
        }
    }
    int LineHeight(const QFont& font) override { return QFontMetrics(font).height(); }
    int Ascent(const QFont& font) override { return QFontMetrics(font).ascent(); }
    // From the font file's tables (OS/2, head, post), scaled to the font's
    // pixel size; the line measures stand in for a table the file lacks.
    TFontOutline OutlineMetrics(const QFont& font, std::u16string_view chars) override {
        TFontOutline m = ITabulonFonts::OutlineMetrics(font, chars);
        const QRawFont raw = QRawFont::fromFont(font);
        if (!raw.isValid()) return m;
        const QByteArray os2 = raw.fontTable("OS/2"), head = raw.fontTable("head"),
                         post = raw.fontTable("post");
        const double units = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 1000;
        const double scale = font.pixelSize() > 0 ? font.pixelSize() / units : 1;
        auto at = [](const QByteArray& t, int offset, bool isSigned) {
            const int v =
                (static_cast<uint8_t>(t[offset]) << 8) | static_cast<uint8_t>(t[offset + 1]);
            return isSigned ? static_cast<int16_t>(v) : v;
        };
        auto px = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
        if (os2.size() >= 78) {
            m.Ascent = px(at(os2, 68, true));
            m.Descent = px(at(os2, 70, true));
            m.Height = px(at(os2, 74, false) + at(os2, 76, false));
        }
        if (head.size() >= 44) {
            m.BoxLeft = px(at(head, 36, true));
            m.BoxBottom = px(at(head, 38, true));
            m.BoxRight = px(at(head, 40, true));
            m.BoxTop = px(at(head, 42, true));
        }
        if (post.size() >= 8) {
            const int32_t fixed = static_cast<int32_t>(
                (static_cast<uint32_t>(at(post, 4, false)) << 16) | at(post, 6, false));
            m.ItalicAngle = static_cast<int>(std::lround(fixed / 65536.0));
        }
        for (size_t i = 0; i < chars.size(); ++i)
            m.Covered[i] = raw.supportsCharacter(QChar(chars[i]));
        return m;
    }
    QByteArray FontTable(const QFont& font, const char* tag) override {
        const QRawFont raw = QRawFont::fromFont(font);
        return raw.isValid() ? raw.fontTable(tag) : QByteArray();
    }

private:
    // The Song and Hei faces of the reports' era map to an installed CJK face.
    static QString Family(const QString& name) {
        static const QStringList song = {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                         QStringLiteral("新宋体"), QStringLiteral("NSimSun"),
                                         QStringLiteral("黑体"), QStringLiteral("SimHei")};
        if (!song.contains(name, Qt::CaseInsensitive)) return name;
        static const QString installed = [] {
            for (const char* f : {"WenQuanYi Zen Hei", "Noto Serif CJK SC", "Noto Sans CJK SC",
                                  "AR PL UMing CN", "Droid Sans Fallback"})
                if (QFontDatabase::hasFamily(QString::fromLatin1(f))) return QString::fromLatin1(f);
            return QStringLiteral("WenQuanYi Zen Hei");
        }();
        return installed;
    }
};

// Larger metafiles are not read.
constexpr qint64 kMetafileBytes = 64 << 20;

class QtPictures final : public ITabulonPictures {
public:
    // Metafiles by their extension, through our own reader.
    QImage Load(const std::u16string& path) override {
        const QString name = Q(path);
        if (!name.endsWith(".wmf", Qt::CaseInsensitive) &&
            !name.endsWith(".emf", Qt::CaseInsensitive))
            return QImage(name);
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMetafileBytes) return {};
        const QByteArray bytes = file.readAll();
        return platform::picture::ReadMetafile(
            std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    QImage Decode(const std::string& bytes) override {
        return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
};

// The control's date settings: the reports' short date and time forms,
// whatever the desktop's locale (its forms use other letters and would not
// read back what the control writes).
class QtLocale final : public ITabulonLocale {
public:
    std::u16string ShortDateFormat() override { return u"yyyy-m-d"; }
    std::u16string ShortTimeFormat() override { return u"hh:nn:ss"; }
};

}  // namespace

std::unique_ptr<ITabulonMessages> MakeQtMessages() { return std::make_unique<QtMessages>(); }
std::unique_ptr<ITabulonClipboard> MakeQtClipboard() { return std::make_unique<QtClipboard>(); }
std::unique_ptr<ITabulonDesktop> MakeQtDesktop() { return std::make_unique<QtDesktop>(); }
std::unique_ptr<ITabulonClock> MakeQtClock() { return std::make_unique<QtClock>(); }
std::unique_ptr<ITabulonInputMethod> MakeQtInputMethod() {
    return std::make_unique<QtInputMethod>();
}
std::unique_ptr<ITabulonFonts> MakeQtFonts() { return std::make_unique<QtFonts>(); }
std::unique_ptr<ITabulonPictures> MakeQtPictures() { return std::make_unique<QtPictures>(); }
std::unique_ptr<ITabulonLocale> MakeQtLocale() { return std::make_unique<QtLocale>(); }

}  // namespace tabulon
