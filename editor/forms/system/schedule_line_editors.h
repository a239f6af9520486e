#pragma once
// The three line editors of the compact-schedule form: TFrmThrough,
// TFrmFor and TFrmUntil each read the text of one tree node when shown and
// rewrite it on Ok. What their boxes show is kept from one use to the next,
// as for dialogs that live for the whole run.
#include <QDialog>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidgetItem;
class QVBoxLayout;

namespace plenarium::forms {

// A line editor: shown for one tree node, Ok rewrites the node's text with
// the line its boxes compose and closes; Cancel leaves the node.
class TScheduleLineEditor : public QDialog {
public:
    // Reads the node's text into the boxes.
    void FormShow(QTreeWidgetItem& node);
    void Button1Click();

    QPushButton* Button1;
    QPushButton* Button2;

protected:
    TScheduleLineEditor(QWidget* parent, const char* name, const char* captionEn,
                        const char* captionCn);
    // A row of the fixed label and the widgets, below the rows so far.
    void AddRow(const char* label, std::initializer_list<QWidget*> widgets);
    // Ok and Cancel below the rows added so far.
    void AddButtons();
    virtual void Read(const std::string& line) = 0;
    virtual QString Line() const = 0;

    QVBoxLayout* rows_;

private:
    QTreeWidgetItem* node_ = nullptr;
};

// "Through:" + month + "/" + day. Without a "/" in the line the boxes keep
// what they last showed.
class TFrmThrough : public TScheduleLineEditor {
public:
    explicit TFrmThrough(QWidget* parent = nullptr);
    ~TFrmThrough() override;

    QComboBox* ComMon;
    QComboBox* ComDay;

protected:
    void Read(const std::string& line) override;
    QString Line() const override;
};

// "For:" and the chosen day types, each after one blank. Every day type
// whose name, without a plural "s", occurs in the line (case ignored) stands
// on the left, in the order of the full list; the rest on the right.
class TFrmFor : public TScheduleLineEditor {
public:
    explicit TFrmFor(QWidget* parent = nullptr);
    void Button3Click();  // "<<": the selected right entries to the end of the left list
    void Button4Click();  // ">>": the selected left entries to the end of the right list

    QListWidget* LBCurrentDaySchedule;
    QListWidget* LBAllDaySchedules;
    QPushButton* Button3;
    QPushButton* Button4;

protected:
    void Read(const std::string& line) override;
    QString Line() const override;
};

// "Until:" + hour + ":" + minute + "," + value. Without a ":" from the
// seventh character on and a "," the boxes keep what they last showed.
class TFrmUntil : public TScheduleLineEditor {
public:
    explicit TFrmUntil(QWidget* parent = nullptr);
    ~TFrmUntil() override;

    QComboBox* ComHour;
    QComboBox* ComMin;
    QLineEdit* Value;

protected:
    void Read(const std::string& line) override;
    QString Line() const override;
};

// A node's tree level: 0 for a top line.
int ScheduleLineLevel(const QTreeWidgetItem& node);

// The day types of a For line, in list order.
const std::vector<std::string>& DayTypes();

// Runs a line editor modally; tests install a script that fills its boxes
// and presses a button. Returns the dialog's result.
using LineEditorRunner = std::function<int(QDialog&)>;
// Null: exec(). Returns the previous runner.
LineEditorRunner SetLineEditorRunner(LineEditorRunner runner);

class ScopedLineEditorRunner {
public:
    explicit ScopedLineEditorRunner(LineEditorRunner r)
        : previous_(SetLineEditorRunner(std::move(r))) {}
    ~ScopedLineEditorRunner() { SetLineEditorRunner(std::move(previous_)); }
    ScopedLineEditorRunner(const ScopedLineEditorRunner&) = delete;
    ScopedLineEditorRunner& operator=(const ScopedLineEditorRunner&) = delete;

private:
    LineEditorRunner previous_;
};

// Opens the editor of the line's prefix on it (letter case ignored):
// TFrmThrough for "Through", TFrmFor for "For", TFrmUntil for "Until";
// a line of any other text opens none. The dialog's result is not looked at.
void EditScheduleLine(QTreeWidgetItem& node, QWidget* parent = nullptr);

}  // namespace plenarium::forms
