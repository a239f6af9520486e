/*
 * Edits the grid's input cell in place, with a text, memo, rich-text, list or date/time widget
 * laid over it. ShowCellEditor and OpenEditorForTyping choose the widget by the cell's type; keys
 * and input-method text are checked before they enter it, and EditorChange corrects the text after
 * a change. CommitCellEditor writes the result to the cell and to the StoreCellText hook, while
 * CancelCellEditor closes the text editors and the date panel without storing. The text editors
 * and the date panel stay shown all the time and count as closed when their size is zero; the list
 * is a real popup that hides. Editing, EditorLastCol and the input cell's position are shared
 * through TTabulon, so they must be set before text is loaded or widened.
 */
#include "report/grid/cell_editors.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>

#include "report/grid/cell_format.h"
#include "report/grid/cell_store.h"
#include "report/grid/gbk_text.h"
#include "report/grid/grid_support.h"
#include "report/grid/input_filters.h"
#include "report/grid/rich_editor.h"
#include "report/grid/tabulon.h"
#include "report/grid/text_layout.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

namespace {

constexpr int kListRows = 10;  // rows a list shows before it scrolls

// Null without a view. Callers test for it, and several still update the report's state when there
// is no widget to work on.
TCellEditors* Editors(TTabulon& r) { return r.View ? r.View->Editors() : nullptr; }

// Indexes without a check: HasInputCell must have returned true first, and again after anything
// that could take the cell away.
TReportCell& InputCell(TTabulon& r) { return r.Cells[r.InputCol][r.InputRow]; }

// Closing shrinks the widget instead of hiding it, because a hidden widget could not keep the
// keyboard focus.
void CloseEditor(QWidget* editor) { editor->setGeometry(0, 0, 0, 0); }

// Bytes of the text in GBK: one for ASCII, two for every other character.
int GbkBytes(const QString& text) {
    // Two letters and one Chinese character count 1 + 1 + 2 = 4. The count goes by UTF-16 unit, so
    // a surrogate pair would count 4.
    int n = 0;
    for (QChar c : text) n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

// The characters of `text` that GBK holds; the others are dropped, so the
// editors never hold a text the cell cannot take.
std::u16string KeepGbk(std::u16string text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            out += c;
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // beyond GBK, or half a pair
        // The exception is the "no" answer. Each character is tested alone, so one that does not
        // fit is dropped without losing the rest of the text.
        try {
            CheckFitsGbk(std::u16string_view(&text[i], 1));
            out += c;
        } catch (...) {
        }
    }
    return out;
}

// The editor must be a QLineEdit, QTextEdit or QPlainTextEdit. The last case is an unchecked cast,
// so a new kind of editor needs its own test before it.
QString EditorText(const QWidget* editor) {
    if (auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
    if (auto* rich = qobject_cast<const QTextEdit*>(editor)) return rich->toPlainText();
    return static_cast<const QPlainTextEdit*>(editor)->toPlainText();
}

// For the two multi-line kinds only; callers deal with a QLineEdit first. The cursor is a copy, so
// moving it shows in the editor only after setTextCursor.
QTextCursor EditorCursor(const QWidget* editor) {
    if (auto* rich = qobject_cast<const QTextEdit*>(editor)) return rich->textCursor();
    return static_cast<const QPlainTextEdit*>(editor)->textCursor();
}

// The memo's line breaks are LF; the cell's CR LF.
QString ToEditorText(std::string_view gbk) {
    QString text = GbkToQString(gbk);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}
std::string ToCellText(QString text, bool memo) {
    if (memo) text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // KeepGbk runs before the conversion, so WideToGbk is handed only characters that passed the
    // GBK check.
    return WideToGbk(KeepGbk(text.toStdU16String()));
}

// The caret (the selection's start when there is one) and the selection's length.
void Selection(const QWidget* editor, int& caret, int& length) {
    if (auto* line = qobject_cast<const QLineEdit*>(editor)) {
        // A QLineEdit without a selection reports a selection start of -1, hence the fallback to
        // the caret.
        caret = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        length = static_cast<int>(line->selectedText().size());
        return;
    }
    const QTextCursor cursor = EditorCursor(editor);
    caret = cursor.selectionStart();
    length = cursor.selectionEnd() - cursor.selectionStart();
}

// Whether `typed` may go into the editor whose text would lose its
// selection: the character filter of the cell, then its length in bytes.
bool TypedTextPasses(TTabulon& r, const QWidget* editor, QString& typed, int charCase, int maxBytes,
                     bool ctrl) {
    // Recorded before any test, so the flag is up to date even for a key that is then refused.
    r.CtrlHeld = ctrl;
    if (!HasInputCell(r)) return false;
    // Keys without text, such as the arrows, change nothing and need no filter.
    if (typed.isEmpty()) return true;
    const TReportCell& cell = InputCell(r);
    const QString text = EditorText(editor);
    int caret = 0, length = 0;
    Selection(editor, caret, length);
    if (typed.size() == 1) {
        const char16_t c = typed.at(0).unicode();
        if (!KeyPasses(text.toStdU16String(), caret, length, c, cell.ControlType, ctrl))
            return false;
        // `typed` is also a result: the caller compares it with the original to see whether the
        // letter's case was changed.
        typed = QString(QChar(ApplyCharCase(c, charCase)));
        // Control characters add no text, so the length limit must not block them; otherwise
        // Backspace would fail in a full editor.
        if (c < 0x20 || c == 0x7F) return true;  // Backspace, shortcuts
    } else if (cell.ControlType != 0) {
        // Several characters at once cannot go through the single-key filter, so a cell with a
        // ControlType refuses them.
        return false;
    }
    if (maxBytes <= 0) return true;
    // The selection is about to be replaced, so its bytes are given back. With a limit of 6 and
    // "abcdef" in the editor, a two-byte character passes over two selected letters (6 - 2 + 2 =
    // 6) but not without a selection (8).
    return GbkBytes(text) - GbkBytes(text.mid(caret, length)) + GbkBytes(typed) <= maxBytes;
}

// The width in px of a line of the editor in the cell's font.
int LineWidth(TTextMeasurer& measurer, const QString& line) {
    std::vector<int> widths;
    measurer.PrefixWidths(line.toStdU16String(), widths);
    // The widths are running totals, so the last one covers the whole line; an empty line has none
    // and counts as 0.
    return widths.empty() ? 0 : widths.back();
}

// Widens an open text editor column by column while its text needs more
// room, up to the last column and the cell panel's edge.
void Widen(TTabulon& r, QWidget* editor, bool memo) {
    if (!r.Editing || !HasInputCell(r) || !EditorOpen(editor)) return;
    const TReportCell& cell = InputCell(r);
    // The editor kind has to agree with the cell's Multiline flag. The rich editor is passed as a
    // memo, so it widens only in a Multiline cell.
    if (cell.Multiline != memo) return;
    TTextMeasurer& measurer = r.Measurer();
    measurer.SetFont(cell.Font);
    // The longest line decides, since the editors do not wrap.
    int need = 0;
    for (const QString& line : EditorText(editor).split(QLatin1Char('\n')))
        need = std::max(need, LineWidth(measurer, line));
    // With a width of 80, a need of 150 and following columns of 40 and 50, the editor grows to
    // 120 and then 170, and EditorLastCol moves on by two. A column that would cross the panel's
    // edge ends the loop even if the text still does not fit.
    while (editor->width() < need && r.EditorLastCol + 1 < r.ColCount) {
        const int next = r.ColPole.Sizes[static_cast<size_t>(r.EditorLastCol + 1)];
        if (editor->x() + editor->width() + next > r.ClientWidth - r.RightWidth) break;
        editor->resize(editor->width() + next, editor->height());
        // Back to the start and to the caret: the text scrolls into view.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // Caret and selection are read first, because setCursorPosition(0) drops the
            // selection.
            const int caret = line->cursorPosition();
            const int start = line->selectionStart(),
                      length = static_cast<int>(line->selectedText().size());
            line->setCursorPosition(0);
            if (length > 0)
                line->setSelection(start, length);
            else
                line->setCursorPosition(caret);
        } else if (auto* rich = qobject_cast<QTextEdit*>(editor)) {
            rich->horizontalScrollBar()->setValue(0);
            rich->ensureCursorVisible();
        } else {
            auto* memoEditor = static_cast<QPlainTextEdit*>(editor);
            memoEditor->horizontalScrollBar()->setValue(0);
            memoEditor->ensureCursorVisible();
        }
        ++r.EditorLastCol;
    }
}

}  // namespace

// Deletes the characters GBK lacks one by one instead of setting the text anew, so the formats of
// the remaining text survive. The caller blocks the editor's signals when it must not be called
// back.
void KeepGbkText(QTextDocument& document) {
    const QString text = document.toPlainText();
    // KeepGbk only ever drops characters, so an equal size means an unchanged text.
    if (KeepGbk(text.toStdU16String()).size() == static_cast<size_t>(text.size())) return;
    QTextCursor cursor(&document);
    // One edit block makes all the removals a single undo step.
    cursor.beginEditBlock();
    // Runs from the end to the start, so a removal does not shift the positions still to be
    // visited.
    for (qsizetype i = text.size(); i-- > 0;) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80 || !KeepGbk(std::u16string(1, c)).empty()) continue;
        cursor.setPosition(static_cast<int>(i));
        cursor.setPosition(static_cast<int>(i) + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}

namespace {

// What a change brought past `maxBytes` GBK bytes is cut off the inserted
// text, as an edit control's length cuts a paste; `before` is the text
// before the change. Sets where the cut starts and its length; false when
// nothing is cut.
bool CutToLength(const QString& before, const QString& text, int maxBytes, int& at, int& count) {
    const int bytes = GbkBytes(text);
    // A text past the limit is left alone when it is no longer than before, so a stored value that
    // is too long can still be shortened step by step.
    if (maxBytes <= 0 || bytes <= maxBytes || bytes <= GbkBytes(before)) return false;
    const qsizetype common = std::min(before.size(), text.size());
    // What the old and new text share at the start and at the end is untouched; whatever lies
    // between them was inserted.
    qsizetype head = 0, tail = 0;
    while (head < common && before[head] == text[head]) ++head;
    // The tail may not reach into the head. From "aa" to "aaa" the head takes 2, which leaves 0
    // for the tail and one inserted "a".
    while (tail < common - head && before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    const QString inserted = text.mid(head, text.size() - head - tail);
    // Bytes left for the insertion. With a limit of 5, "abcd" changed to "abXYZcd" has 7 bytes, 3
    // of them inserted, so room is 5 - (7 - 3) = 1: X stays, and the cut starts at 3 with a length
    // of 2. If the old text already passed the limit, room is not positive and the whole insertion
    // goes.
    int room = maxBytes - (bytes - GbkBytes(inserted));
    qsizetype kept = 0;
    for (; kept < inserted.size(); ++kept) {
        const int n = inserted[kept].unicode() < 0x80 ? 1 : 2;
        // Stops before a two-byte character that has only one byte left, so no character is split.
        if (n > room) break;
        room -= n;
    }
    at = static_cast<int>(head + kept);
    count = static_cast<int>(inserted.size() - kept);
    return true;
}

// The length cut, the change filter of the cell's ControlType and the
// single-line editor's character case, then widening.
void EditorChange(TTabulon& r, QWidget* editor, bool memo) {
    if (!HasInputCell(r)) return;
    // The reference cast throws for a widget without TEditorLimits; all editors connected to this
    // function must have it.
    auto& limits = dynamic_cast<TEditorLimits&>(*editor);
    auto* line = qobject_cast<QLineEdit*>(editor);
    auto* rich = qobject_cast<QTextEdit*>(editor);
    if (rich) {
        // Removing characters would emit textChanged and enter this function again in the middle
        // of the change.
        const QSignalBlocker quiet(rich);
        KeepGbkText(*rich->document());
    }
    // Shown still holds the text as the previous change left it, which lets the cut find what was
    // inserted.
    if (int at = 0, count = 0;
        CutToLength(limits.Shown, EditorText(editor), limits.MaxBytes, at, count)) {
        // Blocked, since the steps below go on with the cut text anyway.
        const QSignalBlocker quiet(editor);
        if (line) {
            line->setText(line->text().remove(at, count));
            // The caret lands right behind the part of the insertion that was kept.
            line->setCursorPosition(at);
        } else {
            QTextCursor cursor = EditorCursor(editor);
            cursor.setPosition(at);
            cursor.setPosition(at + count, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            if (rich)
                rich->setTextCursor(cursor);
            else
                static_cast<QPlainTextEdit*>(editor)->setTextCursor(cursor);
        }
    }
    const QString text = EditorText(editor);
    // Runs on the text after the length cut. The case is applied last and to the single-line
    // editor only; the memo has its letters cased key by key in keyPressEvent.
    std::u16string filtered =
        KeepGbk(ChangeFilter(text.toStdU16String(), InputCell(r).ControlType));
    if (line)
        for (char16_t& c : filtered) c = ApplyCharCase(c, limits.CharCase);
    if (filtered != text.toStdU16String()) {
        const QString value = QString::fromStdU16String(filtered);
        if (line) {
            // Only the case changed: the caret stays.
            const int caret = value.size() == text.size() ? line->cursorPosition() : -1;
            // Not blocked, unlike the rich editor below: textChanged is emitted again with the
            // filtered text. A caret of -1 leaves it at the end, where setText puts it.
            line->setText(value);
            if (caret >= 0) line->setCursorPosition(caret);
        } else if (rich) {
            const QSignalBlocker quiet(rich);
            rich->setPlainText(value);
            rich->moveCursor(QTextCursor::End);
        } else {
            auto* memoEditor = static_cast<QPlainTextEdit*>(editor);
            memoEditor->setPlainText(value);
            memoEditor->moveCursor(QTextCursor::End);  // typing goes on after the paste
        }
    }
    // Only now is the text final, so the width is measured after the filters.
    Widen(r, editor, memo);
    // The starting point for the next change's length cut, so it has to be taken after all
    // corrections.
    limits.Shown = EditorText(editor);
}

// Places the editor over the input cell, in its font, empty.
void PlaceTextEditor(TTabulon& r, QWidget* editor) {
    // The caller must have checked the input cell. Clearing a line or memo that held text emits
    // textChanged, and EditorChange then resets Shown.
    const TReportCell& cell = InputCell(r);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->clear();
    else if (auto* rich = qobject_cast<QTextEdit*>(editor))
        rich->clear();
    else
        static_cast<QPlainTextEdit*>(editor)->clear();
    // One pixel in from the cell's left and top edge, and one pixel smaller. The lower bound of 0
    // keeps a tiny cell from giving a negative size; such an editor counts as closed.
    editor->setGeometry(CellScreenLeft(r, r.InputCol) + 1, CellScreenTop(r, r.InputRow) + 1,
                        std::max(0, cell.Width - 1), std::max(0, cell.Height - 1));
    // The editor takes its font from the measurer, so Widen measures with the same font the text
    // is drawn in.
    r.Measurer().SetFont(cell.Font);
    editor->setFont(r.Measurer().Font());
    editor->raise();
}

void ActivateCellInputMethod(TTabulon& r, const TReportCell& cell) {
    const std::string& name = cell.Extra.get().ImeName;
    // A cell that names no input method leaves the current one as it is.
    if (!name.empty()) r.Services.InputMethod().Activate(GbkToWide(name));
}

// Items of a drop-down list: its lines split at CR, LF or CR LF; a break at
// the end starts no further item.
QStringList DropItems(const std::string& dropText) {
    QString text = GbkToQString(dropText);
    // CR LF goes first; replacing the lone CRs before it would turn one break into two and add an
    // empty item.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList items = text.split(QLatin1Char('\n'));
    // "a", CR LF, "b", CR LF gives a and b. Only one empty item is removed, so a blank line before
    // the last break stays an item, and an empty text gives no items at all.
    if (!items.isEmpty() && items.back().isEmpty()) items.removeLast();
    return items;
}

// The picked item goes into the list's cell.
void cbb_inputSelect(TTabulon& r, TCellCombobox& list) {
    // The cell comes from the list, which remembered it on opening, and not from the input cell,
    // which may be another one.
    const int col = list.DropCellx, row = list.DropCelly;
    if (!IsGridCell(r, col, row) || !list.Picked()) return;
    const std::string value = ToCellText(list.Text(), false);
    r.Cells[col][row].Value = value;
    r.Hooks->StoreCellText(r, col, row, value, true);
    r.Saved = false;
    r.RepaintIfPainted();
}

// Reached through the list's hideEvent, so a pick, Escape, a press outside and a commit all end
// the editing here.
void cbb_inputCloseUp(TTabulon& r) {
    r.Editing = false;
    if (!r.DroppedCell.empty()) {
        r.DroppedCell.clear();
        r.RepaintIfPainted();
    }
}

void pnl_datetimeokClick(TTabulon& r) {
    // Stored before closing. This button is the only way the picked date or time reaches the cell;
    // Cancel and a commit just close the panel.
    StoreDateTimePanel(r);
    CloseDateTimePanel(r);
    r.Saved = false;
    r.RepaintIfPainted();
}

void pnl_datetimeclearClick(TTabulon& r) {
    if (HasInputCell(r)) {
        InputCell(r).Value.clear();
        // The hook gets the empty text too, so the stored data does not keep the old value.
        r.Hooks->StoreCellText(r, r.InputCol, r.InputRow, "", true);
    }
    CloseDateTimePanel(r);
    r.Saved = false;
    r.RepaintIfPainted();
}

// The chart selection ends with the editing; its handles are the charts'.
void EndChartSelection(TTabulon& r, bool fireEvent) {
    if (r.Charts.empty() || r.SelectedChart.empty()) return;
    r.Content->ParkSizeHandles(r);
    r.SelectedChart.clear();
    if (fireEvent) r.Fire([](ITabulonEvents& s) { s.OnSelectObject(0, u""); });
}

// Opens the rich editor empty over the input cell; what is typed takes the
// cell's font.
void OpenRichEditor(TTabulon& r, TRichEditor& editor, const TReportCell& cell) {
    r.Editing = true;
    r.EditorLastCol = r.InputCol;
    {
        const QSignalBlocker quiet(&editor);
        PlaceTextEditor(r, &editor);
    }
    // The blocker above kept EditorChange from running, so the text of the last editing is
    // forgotten here; otherwise the next length cut would compare with it.
    editor.Shown.clear();
    editor.MaxBytes = cell.Extra.get().TextLength;
    editor.CharCase = 0;
    const TCellFont& font = cell.Font;
    RichCharFormat typed;
    typed.FaceName = font.Name().substr(0, FaceNameLength(font.Name()));
    // A font size of 12 becomes a Height of 240.
    typed.Height = font.Size() * 20;
    typed.Color = static_cast<uint32_t>(font.Color());
    typed.Effects = font.Style() & (kRichBold | kRichItalic | kRichUnderline | kRichStrikeOut);
    // Set after the editor was cleared, as it applies to the text typed next at the caret.
    editor.setCurrentCharFormat(ToCharFormat(typed));
}

}  // namespace

// The one test for "open": isVisible would not do, because closed editors stay shown.
bool EditorOpen(const QWidget* editor) { return editor->width() > 0 && editor->height() > 0; }

// ---- The editor widgets ----

template <class Base>
void TTextEditorOf<Base>::keyPressEvent(QKeyEvent* event) {
    // True for the rich editor as well as the memo.
    constexpr bool memo = !std::is_same_v<Base, QLineEdit>;
    if (!EditorOpen(this)) {  // closed, it only holds the focus
        // An ignored key goes on to the parent widget, so the grid's side can still act on it.
        event->ignore();
        return;
    }
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter belongs to the grid; Ctrl+Enter breaks a multi-line or rich text.
        if constexpr (memo)
            if (ctrl) this->insertPlainText(QStringLiteral("\n"));
        // Accepted even when nothing was inserted, so the base class adds no break of its own and
        // the parent does not see the key.
        event->accept();
        return;
    }
    QString typed = event->text();
    bool pass = false;
    run_([&](TTabulon& r) {
        // The multi-line editor cases the letters of text cells only.
        const bool cased = !memo || (HasInputCell(r) && InputCell(r).CellType == 0);
        pass = TypedTextPasses(r, this, typed, cased ? CharCase : 0, MaxBytes, ctrl);
    });
    if (!pass) {
        // A refused key is used up here; ignoring it would pass it on to the parent.
        event->accept();
        return;
    }
    if (typed == event->text()) return Base::keyPressEvent(event);
    // The text of a key event cannot be changed, so a letter with a new case travels in a copy,
    // for example "A" for a typed "a" with the same key code.
    QKeyEvent recased(event->type(), event->key(), event->modifiers(), typed, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    Base::keyPressEvent(&recased);
}

// An input method's text: a closed editor first opens for typing; the host
// hears each committed character as a key press and may swallow it, and a
// commit that would pass the cell's length is dropped.
template <class Base>
void TTextEditorOf<Base>::inputMethodEvent(QInputMethodEvent* event) {
    QString commit = event->commitString();
    bool pass = true;
    if (!commit.isEmpty() || !event->preeditString().isEmpty()) {
        // Opens on the first composition text already, so the user sees what is being composed
        // inside the cell.
        if (!EditorOpen(this)) run_([](TTabulon& r) { OpenEditorForTyping(r); });
        if (!commit.isEmpty()) {
            run_([&](TTabulon& r) {
                QString kept;
                for (QChar c : std::as_const(commit)) {
                    char16_t key = c.unicode();
                    if (r.FireKeyPress(key)) kept += QChar(key);
                }
                commit = kept;
            });
        }
        // Tested again: opening may have been refused, and the host's key handler ran in between.
        if (!EditorOpen(this))
            pass = false;
        else if (MaxBytes > 0 && !commit.isEmpty())
            run_([&](TTabulon& r) { pass = TypedTextPasses(r, this, commit, 0, MaxBytes, false); });
    }
    if (pass && commit == event->commitString()) return Base::inputMethodEvent(event);
    // The copy still carries the composition text, so the editor's composition state ends or moves
    // on properly even when the commit is dropped.
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    if (pass && !commit.isEmpty())
        cut.setCommitString(commit, event->replacementStart(), event->replacementLength());
    Base::inputMethodEvent(&cut);
}

// The member templates are defined in this source file, so these three instances are what other
// units link against.
template class TTextEditorOf<QLineEdit>;
template class TTextEditorOf<QPlainTextEdit>;
template class TTextEditorOf<QTextEdit>;

TCellCombobox::TCellCombobox(QWidget* parent, TReportRunner run)
    : QListWidget(parent), run_(std::move(run)) {
    setWindowFlags(Qt::Popup);
    setObjectName(QStringLiteral("cbb_input"));
    setUniformItemSizes(true);
    auto pick = [this](QListWidgetItem* item) {
        // One click can emit both itemClicked and itemActivated. The first hides the list, and
        // this test makes the second do nothing.
        if (!isVisible() || !item) return;
        // The item has to be selected before the store, because cbb_inputSelect reads it through
        // Picked.
        setCurrentItem(item);
        run_([this](TTabulon& r) { cbb_inputSelect(r, *this); });
        hide();
    };
    connect(this, &QListWidget::itemClicked, this, pick);
    connect(this, &QListWidget::itemActivated, this, pick);
}

// Null when nothing is selected, which callers take as "keep the cell's value".
QListWidgetItem* TCellCombobox::Picked() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

// An empty result can also be an item without text, so Picked has to be asked when the difference
// matters.
QString TCellCombobox::Text() const { return Picked() ? Picked()->text() : QString(); }

bool TCellCombobox::event(QEvent* event) {
    // Presses outside the popup come to the list itself, which as a scroll
    // area leaves them to its viewport and so would never close.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!rect().contains(mouse->position().toPoint())) {
            // On the cell the list belongs to, the press should only close it; replayed to the
            // grid, it could open the list again.
            if (DropCellRect.contains(mouse->globalPosition().toPoint()))
                setAttribute(Qt::WA_NoMouseReplay);
            QWidget::mousePressEvent(mouse);  // a popup's: closes it
            return true;
        }
    }
    return QListWidget::event(event);
}

void TCellCombobox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Hides without storing, so the cell keeps its value.
        hide();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TCellCombobox::hideEvent(QHideEvent* event) {
    QListWidget::hideEvent(event);
    // A spontaneous hide comes from the window system and does not end the editing.
    if (!event->spontaneous()) run_([](TTabulon& r) { cbb_inputCloseUp(r); });
}

namespace {

// A multi-line editor: no frame, no wrapping, no scroll bars.
template <class Editor>
Editor* MultiLineEditor(QWidget* pnl_cell, const TReportRunner& run, const char* name) {
    auto* editor = new Editor(pnl_cell, run);
    editor->setObjectName(QLatin1String(name));
    editor->setLineWrapMode(Editor::NoWrap);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return editor;
}

}  // namespace

// The widgets are children of pnl_cell, which thereby owns them. Each connection holds its own
// copy of `run` and ends with the widget it belongs to.
TCellEditors::TCellEditors(QWidget* pnl_cell, TReportRunner run) {
    edt_input = new TLineEditor(pnl_cell, run);
    edt_input->setObjectName(QStringLiteral("edt_input"));
    edt_input->setFrame(false);
    mem_input = MultiLineEditor<TMemoEditor>(pnl_cell, run, "mem_input");
    red_input = MultiLineEditor<TRichEditor>(pnl_cell, run, "red_input");
    red_input->setAcceptRichText(false);  // pastes come as plain text
    cbb_input = new TCellCombobox(pnl_cell, run);

    pnl_datetime = new QWidget(pnl_cell);
    pnl_datetime->setObjectName(QStringLiteral("pnl_datetime"));
    dtp_datetime = new QDateTimeEdit(pnl_datetime);
    dtp_datetime->setObjectName(QStringLiteral("dtp_datetime"));
    dtp_datetime->setGeometry(1, 1, 103, 20);
    int x = 103;
    for (auto [button, name, caption] :
         {std::tuple{&pnl_datetimeok, "pnl_datetimeok", u"确定"},
          std::tuple{&pnl_datetimecancel, "pnl_datetimecancel", u"取消"},
          std::tuple{&pnl_datetimeclear, "pnl_datetimeclear", u"清除"}}) {
        *button = new QPushButton(QString::fromUtf16(caption), pnl_datetime);
        (*button)->setObjectName(QLatin1String(name));
        (*button)->setFocusPolicy(Qt::NoFocus);
        (*button)->setGeometry(x, 1, 32, 21);
        // The buttons start at 103, 135 and 167 and the last ends at 199, inside the width of 200
        // the panel gets on opening. They take no focus, so it stays in the date field.
        x += 32;
    }
    QObject::connect(pnl_datetimeok, &QPushButton::clicked, pnl_datetime,
                     [run] { run([](TTabulon& r) { pnl_datetimeokClick(r); }); });
    QObject::connect(pnl_datetimecancel, &QPushButton::clicked, pnl_datetime,
                     [run] { run([](TTabulon& r) { CloseDateTimePanel(r); }); });
    QObject::connect(pnl_datetimeclear, &QPushButton::clicked, pnl_datetime,
                     [run] { run([](TTabulon& r) { pnl_datetimeclearClick(r); }); });

    TLineEditor* line = edt_input;
    QObject::connect(edt_input, &QLineEdit::textChanged, edt_input,
                     [run, line] { run([line](TTabulon& r) { EditorChange(r, line, false); }); });
    TMemoEditor* memo = mem_input;
    QObject::connect(mem_input, &QPlainTextEdit::textChanged, mem_input,
                     [run, memo] { run([memo](TTabulon& r) { EditorChange(r, memo, true); }); });
    TRichEditor* rich = red_input;
    QObject::connect(red_input, &QTextEdit::textChanged, red_input,
                     [run, rich] { run([rich](TTabulon& r) { EditorChange(r, rich, true); }); });

    // Closed, but shown: a closed editor still takes the focus.
    for (QWidget* w : {static_cast<QWidget*>(edt_input), static_cast<QWidget*>(mem_input),
                       static_cast<QWidget*>(red_input), pnl_datetime}) {
        CloseEditor(w);
        w->show();
    }
}

// Compares addresses only. The list is left out, as it is a popup with its own key handling; keep
// this in step with KeyWidgets.
bool TCellEditors::TakesKeys(const QObject* widget) const {
    return widget == edt_input || widget == mem_input || widget == red_input ||
           widget == dtp_datetime;
}

QList<QWidget*> TCellEditors::KeyWidgets() const {
    return {edt_input, mem_input, red_input, dtp_datetime};
}

// ---- Operations ----

void ShowCellEditor(TTabulon& r) {
    TCellEditors* e = Editors(r);
    ITabulonInputMethod& ime = r.Services.InputMethod();
    // Nothing to edit: the case setting and the input method of the last cell must not linger.
    if (!HasInputCell(r)) {
        if (e) e->edt_input->CharCase = 0;
        ime.Deactivate();
        return;
    }
    TReportCell& cell = InputCell(r);
    if (cell.ReadOnly || r.CellReadOnly) {
        if (e) e->edt_input->CharCase = 0;
        // A read-only cell opens no editor, but its input method is still switched on.
        ActivateCellInputMethod(r, cell);
        return;
    }
    // Types 0 and 8 use the line or memo editor, 1 the list, 5 the date, 6 the time and 9 the rich
    // editor. Types 5 and 6 open at once; the others open only after a double click.
    switch (cell.CellType) {
        case 0:
        case 8: {
            if (!e) return ActivateCellInputMethod(r, cell);
            const bool memo = cell.Multiline;
            QWidget* editor = memo ? static_cast<QWidget*>(e->mem_input) : e->edt_input;
            // Needed even if the editor stays closed: OpenEditorForTyping does not set the case of
            // the single-line editor and relies on this value.
            if (!memo) e->edt_input->CharCase = cell.CharCase;
            if (r.CellDblClicked) {
                // Set before the value is loaded, because Widen does nothing unless Editing is
                // true.
                r.Editing = true;
                r.EditorLastCol = r.InputCol;
                PlaceTextEditor(r, editor);
                // The value passes the change filter and widening; the
                // length limit, set after it, holds for typing only.
                const QString value = ToEditorText(cell.Value);
                if (memo) {
                    e->mem_input->MaxBytes = 0;
                    e->mem_input->setPlainText(value);
                    e->mem_input->moveCursor(QTextCursor::End);
                    e->mem_input->CharCase = cell.CharCase;
                    e->mem_input->MaxBytes = cell.Extra.get().TextLength;
                } else {
                    e->edt_input->MaxBytes = 0;
                    e->edt_input->setText(value);
                    e->edt_input->deselect();
                    e->edt_input->end(false);
                    e->edt_input->MaxBytes = cell.Extra.get().TextLength;
                }
            }
            // Without a double click the editor only takes the focus, still closed, and waits for
            // typing to open it.
            editor->setFocus();
            ActivateCellInputMethod(r, cell);
            return;
        }
        case 1:
            if (r.CellDblClicked) OpenDropDownList(r, r.InputCol, r.InputRow);
            return;
        case 5:
        case 6: {
            r.Editing = true;
            if (!e) return;
            const bool date = cell.CellType == 5;
            QDateTimeEdit* picker = e->dtp_datetime;
            picker->setCalendarPopup(date);
            picker->setDisplayFormat(date ? QStringLiteral("yyyy-MM-dd")
                                          : QStringLiteral("HH:mm:ss"));
            // Starts at the current time, whatever the cell holds.
            picker->setDateTime(r.Services.Clock().LocalNow());
            for (QPushButton* b : {e->pnl_datetimeok, e->pnl_datetimecancel, e->pnl_datetimeclear})
                b->setDown(false);
            e->pnl_datetime->setGeometry(CellScreenLeft(r, r.InputCol),
                                         CellScreenTop(r, r.InputRow), 200, 23);
            e->pnl_datetime->raise();
            e->edt_input->CharCase = 0;
            picker->setFocus();
            return;
        }
        case 9: {
            if (!e) return ActivateCellInputMethod(r, cell);
            if (r.CellDblClicked) {
                OpenRichEditor(r, *e->red_input, cell);
                const std::string& rtf = cell.Extra.get().RichTextValue;
                // RTF made only of white space counts as none, and the plain value is used
                // instead.
                if (rtf.find_first_not_of(" \t\r\n") != std::string::npos) {
                    // Loading goes past EditorChange, so the stored text is neither filtered nor
                    // cut; Shown and the width therefore have to be set by hand.
                    const QSignalBlocker quiet(e->red_input);
                    LoadRichText(*e->red_input, ReadRtf(rtf));
                    e->red_input->Shown = e->red_input->toPlainText();
                    e->red_input->moveCursor(QTextCursor::End);
                    Widen(r, e->red_input, true);
                } else if (!cell.Value.empty()) {
                    // A value set without its RTF opens as plain text in
                    // the cell's font, so a commit keeps it.
                    const QSignalBlocker quiet(e->red_input);
                    e->red_input->insertPlainText(ToEditorText(cell.Value));
                    e->red_input->Shown = e->red_input->toPlainText();
                    Widen(r, e->red_input, true);
                }
            }
            e->red_input->setFocus();
            ActivateCellInputMethod(r, cell);
            return;
        }
        default:  // buttons, check boxes, radio options, links
            return;
    }
}

void CommitCellEditor(TTabulon& r) {
    if (TCellEditors* e = Editors(r)) {
        for (bool memo : {false, true}) {
            QWidget* editor = memo ? static_cast<QWidget*>(e->mem_input) : e->edt_input;
            if (!EditorOpen(editor)) continue;
            // Read first, then closed, then stored: a commit started from within the hook would
            // find this editor closed and not store twice.
            const std::string text = ToCellText(EditorText(editor), memo);
            CloseEditor(editor);
            // The input cell is gone: the editor is closed all the same and its text is dropped.
            if (!HasInputCell(r)) continue;
            InputCell(r).Value = text;
            r.Hooks->StoreCellText(r, r.InputCol, r.InputRow, text, true);
            r.Saved = false;
        }
        TCellCombobox* list = e->cbb_input;
        if (list->IsOpen()) {
            // Nothing picked: the cell keeps its value.
            const bool picked = list->Picked() != nullptr;
            const std::string text = ToCellText(list->Text(), false);
            // Text and cell are copied before hide, which runs cbb_inputCloseUp.
            const int col = list->DropCellx, row = list->DropCelly;
            list->hide();
            if (picked && IsGridCell(r, col, row)) {
                r.Cells[col][row].Value = text;
                r.Hooks->StoreCellText(r, col, row, text, true);
                r.Saved = false;
            }
        }
        if (EditorOpen(e->pnl_datetime)) CloseDateTimePanel(r);
        if (EditorOpen(e->red_input)) {
            // The RTF and the plain text come from the same snapshot, so RichTextValue and Value
            // agree.
            const RichText content = ReadRichText(*e->red_input);
            CloseEditor(e->red_input);
            if (HasInputCell(r)) {
                TReportCell& cell = InputCell(r);
                cell.Extra.edit().RichTextValue = WriteRtf(content);
                cell.Value = content.Text;
                r.Hooks->StoreCellText(r, r.InputCol, r.InputRow, content.Text, true);
                r.Saved = false;
            }
        }
    }
    EndChartSelection(r, true);
}

// The cell is written only on a commit, so closing is enough to discard the text; what remains in
// a widget is cleared at its next opening.
void CancelCellEditor(TTabulon& r) {
    if (TCellEditors* e = Editors(r)) {
        CloseEditor(e->edt_input);
        CloseEditor(e->mem_input);
        CloseEditor(e->red_input);
    }
    EndChartSelection(r, false);
    CloseDateTimePanel(r);
}

void CellDoubleClick(TTabulon& r) {
    // Reads CellDblClicked, which must be set by then for an editor to open. The host's event
    // comes after, so its handler already finds the editor in place.
    ShowCellEditor(r);
    FireCellDblClick(r);
}

void SetEditorCharCase(TTabulon& r, int charCase) {
    if (TCellEditors* e = Editors(r)) e->edt_input->CharCase = charCase;
}

void OpenDropDownList(TTabulon& r, int col, int row) {
    // The host may fill or change the list first; nothing is shown if the cell no longer exists
    // after its event.
    if (FireDropDown(r, col, row)) ShowDropDownList(r, col, row);
}

bool FireDropDown(TTabulon& r, int col, int row) {
    if (!IsGridCell(r, col, row)) return false;
    std::u16string list = GbkToWide(r.Cells[col][row].Extra.get().DropText);
    // The host counts from 1: column 0, row 2 is reported as 1, 3. The list text is handed over so
    // that the handler can replace it.
    r.Fire([&](ITabulonEvents& s) { s.OnDropDown(col + 1, row + 1, list); });
    if (!IsGridCell(r, col, row)) return false;  // the host's event took the cell away
    // Fetched only after the event, since a reference taken before it could point to a cell the
    // host removed.
    TReportCell& cell = r.Cells[col][row];
    std::string dropText = WideToGbk(list);
    if (dropText != cell.Extra.get().DropText) cell.Extra.edit().DropText = std::move(dropText);
    return true;
}

void ShowDropDownList(TTabulon& r, int col, int row) {
    if (!IsGridCell(r, col, row)) return;
    TReportCell& cell = r.Cells[col][row];
    r.Editing = true;
    TCellEditors* e = Editors(r);
    if (!e) return;
    TCellCombobox* box = e->cbb_input;
    box->clear();
    const QStringList items = DropItems(cell.Extra.get().DropText);
    box->addItems(items);
    r.Measurer().SetFont(cell.Font);
    box->setFont(r.Measurer().Font());
    // Only an item equal to the whole value is preselected. Without one nothing is selected, and a
    // commit leaves the cell alone.
    const qsizetype chosen = items.indexOf(GbkToQString(cell.Value));
    box->clearSelection();
    if (chosen >= 0) box->setCurrentRow(static_cast<int>(chosen));
    // An empty list has a row hint of -1, so the text height steps in.
    const int rowHeight = std::max(box->sizeHintForRow(0), r.Measurer().TextHeight());
    // 25 items show 10 rows and scroll; an empty list still shows one blank row.
    const int shown = std::clamp(static_cast<int>(items.size()), 1, kListRows);
    const int height = shown * rowHeight + 2 * box->frameWidth();
    // 15 px left of the cell, as wide as the cell and its button, and
    // wider where an item needs it; always within the screen.
    const int scrollBar = static_cast<int>(items.size()) > kListRows
                              ? box->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                              : 0;
    // A cell 100 px wide gives a list of at least 116 px.
    int width = std::max(cell.Width + 16,
                         box->sizeHintForColumn(0) + 2 * box->frameWidth() + scrollBar + 4);
    QWidget* panel = box->parentWidget();
    QPoint at = panel->mapToGlobal(
        QPoint(CellScreenLeft(r, col) - 15, CellScreenTop(r, row) + cell.Height));
    if (const QScreen* screen = panel->screen()) {
        const QRect room = screen->availableGeometry();
        // The width is limited before the position: a list wider than the screen would put the
        // clamp's upper bound below its lower one.
        width = std::min(width, room.width());
        // QRect's right edge is the last pixel inside, hence the + 1. On a screen from 0 to 1919 a
        // list 200 px wide starts at 1720 at the latest.
        at.setX(std::clamp(at.x(), room.left(), room.right() + 1 - width));
        // No room below the cell: the list opens above it.
        if (at.y() + height > room.bottom() + 1)
            at.setY(std::max(room.top(), at.y() - cell.Height - height));
    }
    box->setGeometry(at.x(), at.y(), width, height);
    // Remembered for the pick and the commit, which may come when the input cell has changed.
    box->DropCellx = col;
    box->DropCelly = row;
    // In screen coordinates, as event compares it with the global mouse position.
    box->DropCellRect =
        QRect(panel->mapToGlobal(QPoint(CellScreenLeft(r, col), CellScreenTop(r, row))),
              QSize(cell.Width, cell.Height));
    box->show();
    box->setFocus();
}

// Opens the editor empty, so what is typed replaces the old value. False means nothing was opened:
// already editing, read-only, another cell type or no view.
bool OpenEditorForTyping(TTabulon& r) {
    if (r.Editing || !HasInputCell(r) || r.CellReadOnly) return false;
    TReportCell& cell = InputCell(r);
    if (cell.ReadOnly || (cell.CellType != 0 && cell.CellType != 8 && cell.CellType != 9))
        return false;
    TCellEditors* e = Editors(r);
    if (!e) return false;
    r.Editing = true;
    r.EditorLastCol = r.InputCol;
    if (cell.CellType == 9) {
        OpenRichEditor(r, *e->red_input, cell);
        e->red_input->setFocus();
    } else if (cell.Multiline) {
        e->mem_input->CharCase = cell.CharCase;
        e->mem_input->MaxBytes = cell.Extra.get().TextLength;
        // Also clears the memo; the limits set above are already in force for the text to come.
        PlaceTextEditor(r, e->mem_input);
        e->mem_input->setFocus();
    } else {
        e->edt_input->MaxBytes = cell.Extra.get().TextLength;
        PlaceTextEditor(r, e->edt_input);
        e->edt_input->setFocus();
    }
    return true;
}

// Null unless the rich editor is open over an input cell of type 9, so a non-null result can be
// used for formatting right away.
QTextEdit* OpenRichEditor(TTabulon& r) {
    TCellEditors* e = Editors(r);
    if (!e || !EditorOpen(e->red_input) || !HasInputCell(r) || InputCell(r).CellType != 9)
        return nullptr;
    return e->red_input;
}

bool DateTimePanelOpen(TTabulon& r) {
    TCellEditors* e = Editors(r);
    return e && EditorOpen(e->pnl_datetime);
}

void StoreDateTimePanel(TTabulon& r) {
    TCellEditors* e = Editors(r);
    if (!e || !HasInputCell(r)) return;
    TReportCell& cell = InputCell(r);
    // The input cell may have changed since the panel opened; a cell of another type must not
    // receive a date.
    if (cell.CellType != 5 && cell.CellType != 6) return;
    const bool time = cell.CellType == 6;
    const QDateTime value = e->dtp_datetime->dateTime();
    // Only the date or the time half is filled in; the other fields keep their defaults, and the
    // last argument of the formatting call says which half counts.
    TDateTimeParts parts;
    if (time) {
        parts.Hour = value.time().hour();
        parts.Minute = value.time().minute();
        parts.Second = value.time().second();
    } else {
        parts.Year = value.date().year();
        parts.Month = value.date().month();
        parts.Day = value.date().day();
    }
    const std::string text = FormatDateTimeText(parts, "", DateSettings(r), time);
    cell.Value = text;
    r.Hooks->StoreCellText(r, r.InputCol, r.InputRow, text, true);
}

void CloseDateTimePanel(TTabulon& r) {
    // Only shrinks the panel and stores nothing, so it can be called when the panel is already
    // closed or there is no view.
    if (TCellEditors* e = Editors(r)) e->pnl_datetime->resize(0, 0);
}

}  // namespace tabulon
