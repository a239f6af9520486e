#pragma once
// The header/footer editor (three memos for the left, centre and right
// text, buttons that insert the page macros at the caret, a font button)
// and the font dialog it opens. Neither touches the report: the editor
// works on the print setup dialog's working copies, the font dialog on one
// memo's font.
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <array>
#include <optional>
#include <string>

#include "report/grid/report_records.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tabulon {

class TTabulon;

// A combo box of the simple kind: an edit field, with no list of its own
// to drop down (the dialog shows the items in a list box under it). Its
// index is that of the item its text names, -1 for none.
class TSimpleBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    void addItems(const QStringList& items) { items_ += items; }
    int count() const { return static_cast<int>(items_.size()); }
    int findText(const QString& text) const { return static_cast<int>(items_.indexOf(text)); }
    int currentIndex() const { return findText(text()); }
    // The item's text; an index of no item empties the box.
    void setCurrentIndex(int index) {
        setText(index >= 0 && index < count() ? items_[index] : QString());
    }
    QString currentText() const { return text(); }
    void setEditText(const QString& text) { setText(text); }

private:
    QStringList items_;
};

class TFontSetupFrm : public QDialog {
public:
    TFontSetupFrm(TTabulon& report, QWidget* parent = nullptr);

    QLabel* lbl_fontname;
    TSimpleBox* cbb_fontname;
    QListWidget* lbx_fontname;
    QLabel* lbl_fontstyle;
    TSimpleBox* cbb_fontstyle;
    QListWidget* lbx_fontstyle;
    QLabel* lbl_fontsize;
    TSimpleBox* cbb_fontsize;
    QListWidget* lbx_fontsize;
    QGroupBox* grb_fontstyle;
    QCheckBox* cbx_underline;
    QCheckBox* cbx_strikeout;
    QComboBox* clb_fontcolor;
    QGroupBox* grb_example;
    QLabel* img_example;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;

    // Shows `font` in the boxes.
    void Preset(const TCellFont& font);
    // The font the boxes hold, with the character set of the font preset;
    // none while the size is no whole number.
    std::optional<TCellFont> Chosen() const;
    // The custom colour's item takes `color` (when the user picks one in the
    // colour dialog, or a preset colour is not in the list).
    void SetCustomColor(TColor color);
    // The sample; empty while the size is no whole number.
    void DrawFontSample();
    void btn_okClick();

private:
    TTabulon& report_;
    uint8_t charset_ = DEFAULT_CHARSET;
};

class TPageSetupFrm : public QDialog {
public:
    TPageSetupFrm(TTabulon& report, QWidget* parent = nullptr);

    QLabel* lbl_text;
    QPushButton* btn_font;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QLabel* lbl_lefttext;
    QPlainTextEdit* mem_lefttext;
    QLabel* lbl_centertext;
    QPlainTextEdit* mem_centertext;
    QLabel* lbl_righttext;
    QPlainTextEdit* mem_righttext;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;
    // The memo that last had the focus; none until one is entered.
    QPlainTextEdit* ActiveMemo = nullptr;

    // The memo's text (CR LF between lines) and font, and back.
    void SetMemo(int memo, const std::string& gbkText, const TCellFont& font);
    void SetMemoFont(int memo, const TCellFont& font);
    std::string MemoText(int memo) const;
    const TCellFont& MemoFont(int memo) const { return fonts_[static_cast<size_t>(memo)]; }

    // Opening: the first memo takes the focus.
    void FormShow();
    // The macro buttons: the macro in place of the active memo's selection.
    void InsertMacro(const QString& macro);
    void btn_fontClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* Memo(int memo) const;
    TTabulon& report_;
    std::array<TCellFont, 3> fonts_;
};

}  // namespace tabulon
