#include "report/grid/rich_editor.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

#include "platform/text/codepage.h"
#include "report/grid/gbk_text.h"

namespace tabulon {

namespace {

QColor FromColorRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

uint32_t ToColorRef(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

// The editor's text in GBK; it never holds a character GBK cannot (its
// change filter removes them), so "?" never shows.
std::string ToGbk(const QString& text) {
    QString t = text;
    t.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    t.replace(QChar::Nbsp, QLatin1Char(' '));
    return platform::text::Utf8ToGbk(t.toUtf8().toStdString());
}

QString Face(const QTextCharFormat& f) {
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.front();
}

}  // namespace

QTextCharFormat FaceNameChange(const QString& face) {
    QTextCharFormat c;
    c.setFontFamilies(QStringList{face});
    return c;
}
QTextCharFormat SizeChange(int points) {
    QTextCharFormat c;
    c.setFontPointSize(std::clamp(points, 1, 1638));
    return c;
}
QTextCharFormat ColorChange(uint32_t colorref) {
    QTextCharFormat c;
    c.setForeground(FromColorRef(colorref));
    return c;
}
QTextCharFormat EffectChange(uint32_t effect, bool on) {
    QTextCharFormat c;
    switch (effect) {
        case kRichBold: c.setFontWeight(on ? QFont::Bold : QFont::Normal); break;
        case kRichItalic: c.setFontItalic(on); break;
        case kRichUnderline: c.setFontUnderline(on); break;
        case kRichStrikeOut: c.setFontStrikeOut(on); break;
        case kRichProtected: c.setProperty(kRichProtectedProperty, on); break;
        default: break;
    }
    return c;
}
QTextCharFormat OffsetChange(int twips) {
    QTextCharFormat c;
    c.setProperty(kRichOffsetProperty, twips);
    c.setVerticalAlignment(twips > 0   ? QTextCharFormat::AlignSuperScript
                           : twips < 0 ? QTextCharFormat::AlignSubScript
                                       : QTextCharFormat::AlignNormal);
    return c;
}

QTextCharFormat ToCharFormat(const RichCharFormat& f) {
    QTextCharFormat c = FaceNameChange(GbkToQString(f.FaceName));
    c.setFontPointSize(std::max(1, f.Height) / 20.0);
    c.merge(ColorChange(f.Color));
    for (uint32_t bit : {kRichBold, kRichItalic, kRichUnderline, kRichStrikeOut, kRichProtected})
        c.merge(EffectChange(bit, (f.Effects & bit) != 0));
    c.merge(OffsetChange(f.Offset));
    return c;
}

RichCharFormat FromCharFormat(const QTextCharFormat& c) {
    RichCharFormat f;
    f.FaceName = ToGbk(Face(c));
    f.FaceName.resize(FaceNameLength(f.FaceName));
    if (c.hasProperty(QTextFormat::FontPointSize))
        f.Height = static_cast<int32_t>(std::lround(c.fontPointSize() * 20));
    f.Color = c.foreground().style() == Qt::NoBrush ? 0 : ToColorRef(c.foreground().color());
    if (c.fontWeight() >= QFont::DemiBold) f.Effects |= kRichBold;
    if (c.fontItalic()) f.Effects |= kRichItalic;
    if (c.fontUnderline()) f.Effects |= kRichUnderline;
    if (c.fontStrikeOut()) f.Effects |= kRichStrikeOut;
    if (c.boolProperty(kRichProtectedProperty)) f.Effects |= kRichProtected;
    f.Offset = c.intProperty(kRichOffsetProperty);
    return f;
}

void LoadRichText(QTextEdit& editor, const RichText& text) {
    QTextDocument* doc = editor.document();
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    const std::string_view all = text.Text;
    for (size_t r = 0; r < text.Runs.size(); ++r) {
        const size_t end = r + 1 < text.Runs.size() ? text.Runs[r + 1].Start : all.size();
        const QTextCharFormat format = ToCharFormat(text.Runs[r].Format);
        size_t i = text.Runs[r].Start;
        while (i < end) {
            size_t j = all.find("\r\n", i);
            if (j == std::string_view::npos || j >= end) j = end;
            if (j > i) cursor.insertText(GbkToQString(all.substr(i, j - i)), format);
            if (j >= end) break;
            cursor.insertBlock(QTextBlockFormat(), format);
            i = j + 2;
        }
    }
    cursor.endEditBlock();
    if (!text.Runs.empty()) {
        // What is typed at the end continues the last format.
        cursor.movePosition(QTextCursor::End);
        cursor.setCharFormat(ToCharFormat(text.Runs.back().Format));
    }
    editor.setTextCursor(cursor);
}

RichText ReadRichText(const QTextEdit& editor) {
    RichText out;
    const QTextDocument* doc = editor.document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin()) out.Append("\r\n", FromCharFormat(block.charFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                out.Append(ToGbk(fragment.text()), FromCharFormat(fragment.charFormat()));
        }
    }
    return out;
}

RichCharFormat SelectionFormat(const QTextEdit& editor) {
    QTextCursor cursor = editor.textCursor();
    if (cursor.hasSelection()) {
        cursor.setPosition(cursor.selectionStart());
        cursor.movePosition(QTextCursor::NextCharacter);
    }
    return FromCharFormat(cursor.charFormat());
}

void MergeSelectionFormat(QTextEdit& editor, const QTextCharFormat& change) {
    editor.mergeCurrentCharFormat(change);
}

}  // namespace tabulon
