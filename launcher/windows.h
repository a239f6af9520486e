#pragma once
// Solwick's windows: the main window TFrmMain, the New Solution dialog, the
// about box and the progress window. The work behind the commands is in
// Launcher; the windows only show it.
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <functional>
#include <string>

#include "launcher/file_opener.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace solwick {

class Launcher;
class TFrmReportSetup;

// A drop-down list that refills itself each time it drops down.
class TemplateComboBox : public QComboBox {
public:
    explicit TemplateComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    std::function<void()> onDropDown;
    void showPopup() override;
};

class TFrmNewSolution : public QDialog {
public:
    TFrmNewSolution(std::string programDir, std::string languageName, QWidget* parent = nullptr);

    // Handed back to the main window; empty unless OK succeeded.
    std::string NameResult;
    std::string PathResult;

    void BasicTemplateDropDown();
    void BtnBrowseClick();
    void BtnOKClick();
    void BtnCancelClick();
    void reject() override;

    TemplateComboBox* BasicTemplate;
    QLineEdit* EditSolutionName;
    QLineEdit* EditSolutionDir;

private:
    std::string programDir_;
    std::string languageName_;
};

class TFrmAbout : public QDialog {
public:
    explicit TFrmAbout(QWidget* parent = nullptr);
};

class TFrmProgressBar : public QDialog {
public:
    explicit TFrmProgressBar(QWidget* parent = nullptr);
    QProgressBar* ProgressBar1;
};

class TFrmMain : public QMainWindow {
public:
    explicit TFrmMain(Launcher& launcher, QWidget* parent = nullptr);
    ~TFrmMain() override;

    void N_NewSolutionClick();
    void N_OpenSolutionClick();
    void N_ImportWeatherFileClick();
    void N_ViewIDFFileClick();
    void N_AboutClick();
    void SBtnBDLClick();
    void SBtnHVACClick();
    void SBtnIDFOutputClick();
    void SBtnReportDefineClick();
    void SBtnCalculateClick();
    void SBtnViewReportClick();

    // How the New Solution dialog is shown; tests replace it to fill and
    // close the dialog.
    std::function<void(TFrmNewSolution&)> showNewSolution = [](TFrmNewSolution& d) { d.exec(); };
    // How the Report Setup window is shown (modal); tests replace it.
    std::function<void(TFrmReportSetup&)> showReportSetup;

    Launcher& launcher() { return launcher_; }

private:
    void FormCreate();
    void SetCaptions();

    Launcher& launcher_;
};

// The desktop's opener (QDesktopServices) for files and folders; text files
// as SystemFileOpener shows them.
class DesktopFileOpener : public SystemFileOpener {
public:
    bool Open(const std::string& path) override;
};

// Runs `work` on another thread while the user-interface thread keeps
// repainting and ignores user input; returns when `work` is done and
// rethrows what it threw. Runs `work` directly without an application.
void WaitWithRepaint(const std::function<void()>& work);

}  // namespace solwick
