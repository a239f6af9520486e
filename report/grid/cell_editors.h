#pragma once
// The in-place editors on the cell panel: the single-line editor edt_input,
// the multi-line editor mem_input (no wrapping), the rich-text editor
// red_input (no wrapping), the drop-down list cbb_input
// (a list popup under the cell) and the date/time panel pnl_datetime (a
// picker with the buttons "确定", "取消", "清除"). A closed editor has zero
// size but stays shown, so it can hold the focus; it opens over the input
// cell. The operations below work on the report; without a window they do
// only what needs no editor.
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <functional>

#include "report/grid/function_ref.h"

namespace tabulon {

class TTabulon;

// Removes from a document each character GBK cannot hold, keeping the
// formats of the others: what an editor of report text holds always fits.
void KeepGbkText(QTextDocument& document);

// Runs a handler body on the control's report, inside the control's guard
// (nothing once the control is gone).
using TReportRunner = std::function<void(FunctionRef<void(TTabulon&)>)>;

// What a text editor keeps besides its text.
struct TEditorLimits {
    int CharCase = 0;  // 0 as typed, 1 upper, 2 lower
    int MaxBytes = 0;  // what typing and pasting may fill, GBK bytes; 0 no limit
    QString Shown;     // the text as its last change left it
};

// A text editor: the single-line editor on QLineEdit, the multi-line one
// on QPlainTextEdit, the rich-text one on QTextEdit. Typed characters pass the cell's key filter,
// its character case and its length; a paste is cut to the length, and the single-line editor holds
// its whole text in its character case.
template <class Base>
class TTextEditorOf final : public Base, public TEditorLimits {
public:
    TTextEditorOf(QWidget* parent, TReportRunner run) : Base(parent), run_(std::move(run)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    TReportRunner run_;
};
using TLineEditor = TTextEditorOf<QLineEdit>;
using TMemoEditor = TTextEditorOf<QPlainTextEdit>;
using TRichEditor = TTextEditorOf<QTextEdit>;

// The drop-down list: a popup list under the cell (DropCellx, DropCelly).
// A press outside it closes it as Escape does, as Qt's own drop-down lists
// do: the press then goes on to what it was aimed at where the platform
// replays such presses, except on the list's own cell, where it only closes.
class TCellCombobox final : public QListWidget {
public:
    TCellCombobox(QWidget* parent, TReportRunner run);
    int DropCellx = -1;
    int DropCelly = -1;
    QRect DropCellRect;  // the cell on the screen
    bool IsOpen() const { return isVisible(); }
    // The picked item and its text (none, '').
    QListWidgetItem* Picked() const;
    QString Text() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TReportRunner run_;
};

class TCellEditors {
public:
    TCellEditors(QWidget* pnl_cell, TReportRunner run);
    TCellEditors(const TCellEditors&) = delete;
    TCellEditors& operator=(const TCellEditors&) = delete;

    // Whether a widget is one of the editors that take keys (the form
    // previews their keys).
    bool TakesKeys(const QObject* widget) const;
    QList<QWidget*> KeyWidgets() const;

    TLineEditor* edt_input;
    TMemoEditor* mem_input;
    TRichEditor* red_input;
    TCellCombobox* cbb_input;
    QWidget* pnl_datetime;
    QDateTimeEdit* dtp_datetime;
    QPushButton* pnl_datetimeok;
    QPushButton* pnl_datetimecancel;
    QPushButton* pnl_datetimeclear;
};

// An editor counts as open while both its width and height are non-zero.
bool EditorOpen(const QWidget* editor);

// ---- Operations on the input cell ----
// Prepares the input cell's editor: opens it when the cell was double
// clicked (text, drop-down) or is a date or time cell, else gives the
// closed editor the focus; read-only cells get none.
void ShowCellEditor(TTabulon& report);
// Closes every open editor, storing the text of the text editors and the
// list, and the rich editor's content as RTF with its plain text, and clears a chart selection
// (OnSelectObject(0, '')). Editing stays.
void CommitCellEditor(TTabulon& report);
// Closes the text editors, the rich editor and the date/time panel without
// storing.
void CancelCellEditor(TTabulon& report);
// The double click: ShowCellEditor, then OnCellDblCLick with the input cell.
void CellDoubleClick(TTabulon& report);
// The open single-line editor takes a new character case.
void SetEditorCharCase(TTabulon& report, int charCase);
// Opens the drop-down list of the 0-based cell: OnDropDown may replace its
// DropText; the items are its lines, the one equal to Value selected.
void OpenDropDownList(TTabulon& report, int col, int row);
// Its two steps: OnDropDown and the new DropText (false when the host's
// event took the cell away), then the list shown under the cell.
bool FireDropDown(TTabulon& report, int col, int row);
void ShowDropDownList(TTabulon& report, int col, int row);
// A typing key on the input cell: opens its text or rich editor empty
// (false when the cell takes no typing).
bool OpenEditorForTyping(TTabulon& report);
// Whether the date/time panel is open; Enter stores its value first.
bool DateTimePanelOpen(TTabulon& report);
// The rich editor while it is open over a rich-text input cell; else null.
QTextEdit* OpenRichEditor(TTabulon& report);
void StoreDateTimePanel(TTabulon& report);
void CloseDateTimePanel(TTabulon& report);

}  // namespace tabulon
