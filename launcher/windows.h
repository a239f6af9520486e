#pragma once
// Solwick's windows: the main window TFrmMain, the New Solution dialog, the
// about box and the progress window. The work behind the commands is in
// Launcher; the windows only show it.
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QPixmap>
#include <atomic>
#include <functional>
#include <string>

#include "launcher/file_opener.h"
#include "launcher/launcher.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace solwick {

class Launcher;
class TFrmReportSetup;

// A drop-down list that refills itself each time it drops down.
class TemplateComboBox : public QComboBox {
public:
    explicit TemplateComboBox(QWidget* parent = nullptr);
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

// The simulation's window: the engine's output lines as they come and the
// elapsed time, Cancel while it runs; then how the run ended, and Close.
// While the engine runs it is the only window that takes input.
class TFrmSimulationProgress : public QDialog, public SimulationMonitor {
public:
    explicit TFrmSimulationProgress(QWidget* parent = nullptr);

    void Run(const std::function<void()>& work, std::atomic<bool>& cancel) override;
    void Output(std::string_view text) override;
    void Finished(const std::string& text, bool completed) override;
    bool Running() const { return cancel_ != nullptr; }

    void BtnCancelClick();
    void reject() override;  // Escape and the close box: only once the run has ended

    // The monotonic clock the elapsed time is read from, in milliseconds
    // (tests drive their own).
    using Clock = std::function<qint64()>;
    void SetClock(Clock clock) { now_ = std::move(clock); }
    // How often the elapsed time is shown again while the engine runs.
    static constexpr int kClockTick = 200;

    QPlainTextEdit* MemoOutput;
    QLabel* LabelStatus;
    QLabel* LabelElapsed;
    QPushButton* BtnCancel;
    QPushButton* BtnClose;

private:
    void Append(const std::string& text);
    void ShowElapsed();

    std::atomic<bool>* cancel_ = nullptr;
    std::string partial_;  // output after its last line end
    Clock now_;
    qint64 started_ = 0;
    QTimer* clock_;
};

// A 64 x 64 picture of a launcher button: a coloured tile with a short
// word drawn inside it.
QPixmap ButtonPicture(const QColor& colour, const QString& mark);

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
    TFrmSimulationProgress& SimulationProgress() { return *progress_; }

    // Makes the window, with room for a window manager's frame, no larger
    // than its screen's free area, and keeps it on that area; done when it
    // is first shown.
    void FitToScreen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void SetCaptions();

    Launcher& launcher_;
    TFrmSimulationProgress* progress_;
    bool fitted_ = false;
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
