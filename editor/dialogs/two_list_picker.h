#pragma once
// The two-list picker shared by the surface-group and zone-group dialogs:
// a list of chosen names, a list of the other offered names, "<<" and ">>"
// to move the selected entries between them, a Select All under each list,
// OK and Cancel, and a blue hint on multiple selection.
#include <QDialog>
#include <string>
#include <vector>

#include "platform/ui/language.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace plenarium::dialogs {

// The two lists without a window.
class TwoListChoice {
public:
    TwoListChoice() = default;
    // Chosen: the names as given (duplicates and empty names too); available:
    // the offered names, in order, that equal none of the chosen exactly.
    // `offeredOnly`: the available list never takes a name not offered.
    TwoListChoice(std::vector<std::string> chosen, const std::vector<std::string>& offered,
                  bool offeredOnly = false);

    const std::vector<std::string>& Chosen() const { return chosen_; }
    const std::vector<std::string>& Available() const { return available_; }
    // Whether `name` is one of the offered names (exactly).
    bool IsOffered(const std::string& name) const;

    // Moves the available entries at `rows` (any order; rows out of range
    // ignored) to the end of the chosen list, keeping their list order.
    void Choose(const std::vector<int>& rows);
    // The same from the chosen list to the end of the available list; with
    // `offeredOnly` a name not offered leaves both lists.
    void Release(const std::vector<int>& rows);

private:
    std::vector<std::string> chosen_;
    std::vector<std::string> available_;
    std::vector<std::string> offered_;
    bool offeredOnly_ = false;
};

// Names and captions that set one picker apart.
struct TwoListLayout {
    const char* objectName;         // "FrmSetSurfaceGroup"; also the window title
    const char* chosenListName;     // "TheGroupsList"
    const char* availableListName;  // "AllGroupsList"
    platform::ui::Caption chosenLabel;
    platform::ui::Caption availableLabel;
    // When given: chosen names that are not offered show in red with this
    // tooltip, and given back they leave the picker (TwoListChoice's
    // `offeredOnly`).
    platform::ui::Caption notOffered = {};
};

class TTwoListPicker : public QDialog {
public:
    TTwoListPicker(const TwoListLayout& layout, QWidget* parent = nullptr);

    // Sets the captions by language.
    void SetCaptions();
    // Fills both lists (see TwoListChoice).
    void Fill(std::vector<std::string> chosen, const std::vector<std::string>& offered);
    const TwoListChoice& Choice() const { return choice_; }

    // "<<": selected available entries to the end of the chosen list.
    void Button1Click();
    // ">>": selected chosen entries to the end of the available list.
    void Button2Click();
    // OK; closes the dialog with Accepted.
    virtual void Button3Click();
    // Select All under the chosen and under the available list.
    void Button5Click();
    void Button6Click();

    QListWidget* ChosenList() const { return chosenList_; }
    QListWidget* AvailableList() const { return availableList_; }
    QPushButton* Button(int number) const;

private:
    void Refresh();

    TwoListLayout layout_;
    TwoListChoice choice_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QListWidget* chosenList_;
    QListWidget* availableList_;
    std::vector<QPushButton*> buttons_;  // Button1 .. Button6
};

// The selected rows of a list, in list order.
std::vector<int> SelectedRows(const QListWidget& list);

}  // namespace plenarium::dialogs
