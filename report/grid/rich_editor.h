#pragma once
// The rich-text editor's document and the reader's rich text: loading one
// into the other, reading the editor back, and the character format of its
// selection. The protected flag and the baseline offset in twips are kept
// as custom character properties; raised and lowered text is shown as
// superscript and subscript.
#include <QTextCharFormat>
#include <QTextEdit>

#include "report/grid/rich_text.h"

namespace tabulon {

enum : int {
    kRichProtectedProperty = QTextFormat::UserProperty + 1,  // bool
    kRichOffsetProperty = QTextFormat::UserProperty + 2,     // int, twips
};

QTextCharFormat ToCharFormat(const RichCharFormat& format);
RichCharFormat FromCharFormat(const QTextCharFormat& format);

// The editor's content becomes `text`, the caret at its end.
void LoadRichText(QTextEdit& editor, const RichText& text);
// The editor's text (GBK, CR LF between paragraphs) and formats.
RichText ReadRichText(const QTextEdit& editor);

// The format of the selection's first character, or of what is typed next
// when nothing is selected.
RichCharFormat SelectionFormat(const QTextEdit& editor);
// The properties `change` names go onto the selection (or onto what is
// typed next); the others stay.
void MergeSelectionFormat(QTextEdit& editor, const QTextCharFormat& change);

// The parts of a character format the grid's selection members set.
QTextCharFormat FaceNameChange(const QString& face);
QTextCharFormat SizeChange(int points);
QTextCharFormat ColorChange(uint32_t colorref);
QTextCharFormat EffectChange(uint32_t effect, bool on);
QTextCharFormat OffsetChange(int twips);

}  // namespace tabulon
