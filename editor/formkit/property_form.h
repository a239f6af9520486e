#pragma once
// The one builder of property forms: a Qt dialog made from a FormDescription,
// with the handler families bound per control from the field table (exit
// checks, name checks, list drop-downs, key handling, mirrors).
#include <QComboBox>
#include <QDialog>
#include <functional>
#include <map>
#include <string>

#include "editor/formkit/form_description.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;

namespace plenarium {
class TGraphDocument;
class TGraphNode;
class IMemberGrid;
}  // namespace plenarium

namespace plenarium::forms {

// A combo box with the old toolkit's behaviour: a hook before the list opens
// (the drop-down family refills it there), sorted insertion, and typing that
// can be blocked while a loaded value outside the list still shows.
class TFormCombo : public QComboBox {
public:
    explicit TFormCombo(QWidget* parent = nullptr);
    std::function<void()> OnDropDown;
    bool Sorted = false;
    bool BlockKeys = false;
    KeyMode Keys = KeyMode::Normal;

    // Replaces the items, keeping the text (sorted when Sorted).
    void SetItems(const std::vector<std::string>& items);
    std::vector<std::string> Items() const;
    // Runs the drop-down hook as opening the list does.
    void DropDown();
    void showPopup() override;
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A combo that drops down on a key opens (and sorts) its list for typed text.
    void DropForTyping();
    // Typing refused: the line edit is read-only.
    bool RefusesTyping() const;
    // The combo's own completer, made when it is first used.
    void MakeCompleter();
    bool droppedByTyping_ = false;  // while DropForTyping shows the list
};

class TPropertyForm : public QDialog {
public:
    // Builds the dialog; captions follow the current language (a legacy form
    // shows its Chinese texts in both). `doc` feeds the drop-down lists and
    // name checks; null: lists stay empty and names are not looked up.
    TPropertyForm(const FormDescription& desc, TGraphDocument* doc, QWidget* parent = nullptr);
    ~TPropertyForm() override;

    const FormDescription& Description() const { return desc_; }
    TGraphDocument* Document() const { return doc_; }
    // The drawn node whose data the form edits (EditDeviceData sets it);
    // null for a non-drawn object.
    TGraphNode* EditedNode = nullptr;
    // The control that edits a property (its field name, letter case ignored
    // when no control bears it exactly); null when none.
    QWidget* Control(const std::string& prop) const;
    QLabel* Label(const std::string& prop) const;
    // Puts a control of the form's own (a button) right of the control of
    // `prop`, in its row's unit column.
    void PlaceBeside(const std::string& prop, QWidget* widget);
    QTabWidget* Pages() const { return pages_; }
    // The widget holding a page's fields: the page itself, or the content of
    // the scroll area it became on a form larger than the screen.
    static QWidget* Area(QWidget* page);
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // Connector forms: the port list and the lower bound of the port count.
    QTableWidget* PortList() const { return ports_; }
    int ConnectedPortCount = 0;
    // The member grid `MembersList` of a list form; null on other forms.
    IMemberGrid* MembersGrid() const { return grid_; }
    // The grid's events: a click makes a cell of a list row a drop-down
    // cell, keeping its value; an opening list gets the row's items, each
    // followed by CR.
    void MembersListCellLDown(int col, int row);
    void MembersListDropDown(int col, int row, std::string& listText);

    // A control's text: edit box or combo box; empty for others.
    static std::string TextOf(const QWidget* control);
    static void SetTextOf(QWidget* control, const std::string& text);
    static bool CarriesValue(const QWidget* control);

    // The field's exit handler, as losing the focus runs it (no sender), or
    // as OK runs it again when `validating`.
    bool HasExitHandler(const QWidget* control) const;
    void RunExitHandler(QWidget* control, bool validating = false);
    // The panel's exit check of `panelNameCheck`: silent while Cancel has the
    // focus; a blank name or one another drawn object bears is reported and
    // the field refocused. False when it failed.
    bool RunPanelExitHandler();
    // Enter presses OK with the focus still in a field, which no focus move
    // has checked: the exit checks it would have run, of that field and of
    // the panel. False when one failed.
    bool CheckFieldLeftByEnter();
    // Whether the focus is in one of the form's fields (not on a button).
    bool FocusInField() const;
    // A check of the form's own that failed as the focus moved to a button
    // and took the focus back: the press on that button is lost, as under
    // the check's message box.
    void RefuseButtonPress() { focusRefused_ = true; }
    // Run when OK is pressed, before the form closes; false keeps it open.
    std::function<bool()> BeforeAccept;
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    const FieldSpec* FieldOf(const QWidget* control) const;
    void BuildMembersGrid(QWidget* area, int row);
    void BuildPortList(QWidget* area, int row);
    bool IsGridListRow(int row) const;
    // A field's row at grid row `row`, from grid column `col`; a long caption
    // wraps when `wrapLabel`.
    void BuildField(const FieldSpec& f, QWidget* area, int row, int col, bool wrapLabel);
    void BuildZoneList(QWidget* area, int row);
    // Sizes the form as its description says, within the available room of
    // its screen; pages too large for it scroll.
    void FitToScreen();
    // `area` shown in `scroll`.
    static void Scroll(QWidget* area, QScrollArea* scroll);
    void FillList(TFormCombo& combo, const ListSource& src);
    // After a failed check of `control`: its page shown when `switchPage`,
    // the focus back in it (a greyed control: in the control feeding it).
    void Refocus(QWidget* control, bool switchPage);
    // The exit handler; `leftForPage`: the field was left by turning to
    // another page, which a failure turns back, whatever the check's kind.
    // False when the check failed.
    bool RunExit(QWidget* control, bool validating, bool leftForPage);
    // A press in the member grid that a failing field took the focus back from.
    bool PressInGridPastField(QWidget& pressed) const;

    const FormDescription& desc_;
    TGraphDocument* doc_;
    QTabWidget* pages_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    IMemberGrid* grid_ = nullptr;
    QTableWidget* ports_ = nullptr;
    std::map<std::string, QWidget*> controls_;
    std::map<std::string, QLabel*> labels_;
    std::map<const QWidget*, const FieldSpec*> fieldOf_;
    std::map<const QWidget*, QWidget*> mirrorSource_;  // target -> the control feeding it
    QMetaObject::Connection panelExit_ = {};
    bool inExitCheck_ = false;   // a refocus or message never re-enters a check
    bool focusRefused_ = false;  // the last field left failed its check and took the focus back
};

// The items a member-grid cell offers: row `row` (from 1) of column `col`.
std::vector<std::string> GridListItems(const FormDescription& desc, const TGraphDocument& doc,
                                       const IMemberGrid& grid, int col, int row);

// The exit check of one field without a window: the Cancel test is the
// caller's. Returns false when the field failed (its message shown). A name
// of the building model that the field's list `offers` is taken with its
// double-byte characters; in a zone field, other typed Chinese is refused as
// no zone of the building.
bool RunFieldCheck(const FieldCheck& check, const std::string& text, const std::string& caption,
                   const TGraphDocument* doc, const ListSource& offers = {});

// Whether `text` is a name of the building model (a zone, surface, material
// or construction) that the list `src` offers.
bool IsOfferedBuildingName(const TGraphDocument& doc, const ListSource& src,
                           const std::string& text);

}  // namespace plenarium::forms
