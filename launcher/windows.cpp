/*
 * Builds the launcher's Qt windows and turns clicks in the main window into calls on a Launcher
 * object. Long work runs on a second thread through RunBeside while the GUI thread stays in a
 * nested event loop: WaitWithRepaint adds a wait cursor and swallows input, whereas the simulation
 * window shows live output and can raise a cancel flag. Widgets are created without text and found
 * again by object name when a caption table is applied, so those names are keys and must match the
 * tables. The main window registers callbacks with the launcher before FormCreate runs, and its
 * destructor withdraws the ones that point into the window.
 */
#include "launcher/windows.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <thread>

#include "launcher/captions.h"
#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "launcher/report_setup_window.h"
#include "launcher/solution.h"
#include "platform/text/codepage.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_frame.h"

namespace solwick {

namespace {

// Reads the bytes as UTF-8, so text in another encoding has to be converted first, as Append does.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The size only fixes the proportions and sharpness of the drawing: the label that shows it scales
// its contents to the panel.
QPixmap MainPicture() {
    QPixmap pm(800, 600);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 800, 600);
    g.setColorAt(0, QColor(32, 96, 160));
    g.setColorAt(1, QColor(200, 228, 244));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(255, 255, 255, 200));
    QFont f = p.font();
    f.setPixelSize(72);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, "Solwick");
    return pm;
}

// The row named "title" sets the window title; any other row is matched by object name, first
// among the labels and then among the buttons, and a row that matches neither is skipped without a
// message. Call it only after the children have been created and named, or their texts stay empty.
void SetTitleAndTexts(QWidget* window, const std::vector<ControlCaption>& table) {
    for (const auto& c : table) {
        QString text = Q(c.caption.text());
        if (c.control == "title") {
            window->setWindowTitle(text);
        } else if (auto* label = window->findChild<QLabel*>(Q(c.control))) {
            label->setText(text);
        } else if (auto* button = window->findChild<QAbstractButton*>(Q(c.control))) {
            button->setText(text);
        }
    }
}

// Swallows user input while a started program runs.
class InputBlocker : public QObject {
public:
    // Returning true ends delivery of the event. Paint events, timers and queued calls fall to the
    // default branch, which is what lets windows repaint and lets RunBeside's quit arrive. Close
    // is in the list so that a window cannot be closed while the work is still running.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
            case QEvent::Close:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                return true;
            default:
                return false;
        }
    }
};

// Runs `work` on another thread while this one goes on handling events;
// returns when `work` is done and rethrows what it threw.
void RunBeside(const std::function<void()>& work) {
    // The worker uses this loop and the failure slot by reference, so both must stay alive until
    // the join below.
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        // An exception that left the thread function would terminate the program, so it is stored
        // here and thrown again on the calling thread.
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, not called directly: work may finish before exec() has started, and a quit given
        // then would be lost and leave the loop running for good. A posted call waits until the
        // loop picks it up.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The join comes before the read of failure, so the worker's write to it is complete, and a
    // thread object destroyed unjoined would end the program.
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

// Whole seconds, rounded down: 3725999 ms becomes 3725 s, giving 3725 / 3600 = 1, 3725 / 60 % 60 =
// 2 and 3725 % 60 = 5, so "01:02:05". Hours are not wrapped at 24, and from 100 on they simply
// take a third digit.
QString ElapsedText(qint64 ms) {
    const qint64 s = ms / 1000;
    return QString("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar('0'))
        .arg(s / 60 % 60, 2, 10, QChar('0'))
        .arg(s % 60, 2, 10, QChar('0'));
}

}  // namespace

// Draws a rounded tile with a white word on a transparent 64 pixel square, so that the corners let
// the button's background through.
QPixmap ButtonPicture(const QColor& colour, const QString& mark) {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(140));
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    p.setPen(Qt::white);
    // The word keeps a margin inside the tile: the largest size up to 20
    // pixels at which it fits.
    constexpr int kInside = 46;
    QFont f = p.font();
    f.setBold(true);
    // Tries sizes downwards and stops at the first that fits. If none does, the font is left at 8
    // pixels and the word is drawn anyway, wider than the margin allows.
    for (int size = 20; size >= 8; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).boundingRect(mark).width() <= kInside) break;
    }
    p.setFont(f);
    p.drawText(QRect(4, 4, 56, 56), Qt::AlignCenter, mark);
    return pm;
}

TemplateComboBox::TemplateComboBox(QWidget* parent) : QComboBox(parent) {
    platform::ui::WheelOnlyWhenFocused(*this);
}

// The hook runs before the base class opens the list, so entries it adds are already in the popup
// that appears. Without a hook this is an ordinary combo box.
void TemplateComboBox::showPopup() {
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
}

// ---------------------------------------------------------------- New Solution

TFrmNewSolution::TFrmNewSolution(std::string programDir, std::string languageName, QWidget* parent)
    : QDialog(parent), programDir_(std::move(programDir)), languageName_(std::move(languageName)) {
    setObjectName("TFrmNewSolution");
    resize(389, 310);
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    BasicTemplate = new TemplateComboBox(this);
    BasicTemplate->setObjectName("BasicTemplate");
    // The constructor adds no templates; the list is read when it is dropped down, and until then
    // the box has no text.
    BasicTemplate->onDropDown = [this] { BasicTemplateDropDown(); };
    EditSolutionName = new QLineEdit(this);
    EditSolutionName->setObjectName("EditSolutionName");
    EditSolutionDir = new QLineEdit(this);
    EditSolutionDir->setObjectName("EditSolutionDir");
    auto* browse = new QPushButton(this);
    browse->setObjectName("BtnBrowse");
    auto* ok = new QPushButton(this);
    ok->setObjectName("BtnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName("BtnCancel");

    grid->addWidget(label("Label3"), 0, 0);
    grid->addWidget(BasicTemplate, 0, 1, 1, 2);
    grid->addWidget(label("Label1"), 1, 0);
    grid->addWidget(EditSolutionName, 1, 1, 1, 2);
    grid->addWidget(label("Label2"), 2, 0);
    grid->addWidget(EditSolutionDir, 2, 1);
    grid->addWidget(browse, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The empty row 3 takes the spare height, which keeps the buttons at the bottom when the
    // dialog is enlarged.
    grid->setRowStretch(3, 1);
    grid->addLayout(buttons, 4, 0, 1, 3);

    connect(browse, &QPushButton::clicked, this, [this] { BtnBrowseClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });

    // Last, because the lookup needs the labels and buttons above to exist with their names.
    SetTitleAndTexts(this, NewSolutionCaptions());
}

void TFrmNewSolution::BasicTemplateDropDown() {
    // The list is read again; a template chosen before stays chosen.
    const QString chosen = BasicTemplate->currentText();
    BasicTemplate->clear();
    for (const auto& name : ListTemplates(programDir_)) BasicTemplate->addItem(Q(name));
    // After the refill the first entry is already current, so only a position above 0 needs
    // setting. A template that has vanished gives -1, and the first entry then stays selected.
    const int at = BasicTemplate->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at > 0) BasicTemplate->setCurrentIndex(at);
}

// The folder picker starts from a place worked out from the text already typed and the home
// folder. If no folder comes back, the typed text is left as it is.
void TFrmNewSolution::BtnBrowseClick() {
    RunCommand([this] {
        auto folder = platform::ui::CurrentDialogs().PickFolder(
            Msg().MsgSelectSolutionPath, BrowseStartFolder(EditSolutionDir->text().toStdString(),
                                                           QDir::homePath().toStdString()));
        if (folder) EditSolutionDir->setText(Q(*folder));
    });
}

// The dialog closes only when the solution has been created. Rejected input shows a message and
// puts the focus on the field at fault; an empty result from CreateNewSolution also returns with
// the dialog still open, so the entries can be changed and tried again.
void TFrmNewSolution::BtnOKClick() {
    RunCommand([this] {
        std::string name = EditSolutionName->text().toStdString();
        std::string path = EditSolutionDir->text().toStdString();
        if (auto problem = ValidateNewSolutionInput(name, path)) {
            platform::ui::CurrentDialogs().ShowMessage(problem->message);
            (problem->focus == InputField::Name ? EditSolutionName : EditSolutionDir)->setFocus();
            return;
        }
        auto created = CreateNewSolution(programDir_, languageName_,
                                         BasicTemplate->currentText().toStdString(), name, path);
        if (!created) return;
        // The results come from the created solution, not from the edit fields, and are set before
        // accept() so that the caller finds them once the dialog has closed. PathResult is the
        // parent folder, without the solution's own name.
        NameResult = created->name;
        PathResult = created->parentPath;
        accept();
    });
}

void TFrmNewSolution::BtnCancelClick() { reject(); }

// Escape and the window's close button end here as well as the Cancel button. Clearing both
// results matters because the caller recognises a cancelled dialog by its empty NameResult.
void TFrmNewSolution::reject() {
    NameResult.clear();
    PathResult.clear();
    QDialog::reject();
}

// ---------------------------------------------------------------- About box

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("TFrmAbout");
    resize(377, 138);
    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->setFixedSize(41, 41);
    // Shrinks the 64 pixel tile to the 41 pixel label instead of cropping it.
    picture->setScaledContents(true);
    picture->setPixmap(ButtonPicture(QColor(32, 96, 160), "S"));
    auto* label = new QLabel(this);
    label->setObjectName("Label1");
    auto* ok = new QPushButton(this);
    ok->setObjectName("Button1");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0);
    layout->addWidget(label, 0, 1);
    layout->addWidget(ok, 1, 1, Qt::AlignRight);
    SetTitleAndTexts(this, AboutCaptions());
}

// ---------------------------------------------------------------- Progress window

TFrmProgressBar::TFrmProgressBar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // With CustomizeWindowHint and only the title hint, the window asks for a caption bar without
    // a close button.
    setObjectName("TFrmProgressBar");
    setFixedSize(475, 36);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(1, 1, 473, 33);
    // Values are percentages, from 0 to 100.
    ProgressBar1->setRange(0, 100);
    SetTitleAndTexts(this, ProgressBarCaptions());
}

// ---------------------------------------------------------------- Simulation window

TFrmSimulationProgress::TFrmSimulationProgress(QWidget* parent) : QDialog(parent) {
    setObjectName("TFrmSimulationProgress");
    // Run opens this window with show(), not exec(), so the modality has to be set here to keep
    // the user out of the other windows while the nested event loop runs.
    setWindowModality(Qt::ApplicationModal);
    resize(640, 420);
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName("LabelStatus");
    LabelStatus->setWordWrap(true);
    // Status texts are shown literally; with automatic detection, one containing markup characters
    // could be laid out as rich text.
    LabelStatus->setTextFormat(Qt::PlainText);
    MemoOutput = new QPlainTextEdit(this);
    MemoOutput->setObjectName("MemoOutput");
    MemoOutput->setReadOnly(true);
    MemoOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Beyond 10000 lines the oldest are dropped, so a talkative run cannot make the log grow
    // without limit.
    MemoOutput->setMaximumBlockCount(10000);
    MemoOutput->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LabelElapsed = new QLabel(this);
    LabelElapsed->setObjectName("LabelElapsed");
    BtnCancel = new QPushButton(this);
    BtnCancel->setObjectName("BtnCancel");
    BtnClose = new QPushButton(this);
    BtnClose->setObjectName("BtnClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LabelElapsed);
    buttons->addStretch();
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelStatus);
    layout->addWidget(MemoOutput, 1);
    layout->addLayout(buttons);
    // A monotonic clock, so changing the system time during a run does not disturb the elapsed
    // time. It starts at its first call, which means a single reading says nothing and only
    // differences between two readings count.
    now_ = [] {
        static QElapsedTimer monotonic = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return monotonic.elapsed();
    };
    clock_ = new QTimer(this);
    clock_->setObjectName("ElapsedClock");
    // A coarse timer may fire some percent off its interval, which could make the displayed
    // seconds advance unevenly.
    clock_->setTimerType(Qt::PreciseTimer);
    clock_->setInterval(kClockTick);
    connect(clock_, &QTimer::timeout, this, [this] { ShowElapsed(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    // Only hides the window; the same object is cleared and shown again by the next Run.
    connect(BtnClose, &QPushButton::clicked, this, [this] { hide(); });
    SetTitleAndTexts(this, SimulationProgressCaptions());
}

// Call it on the GUI thread; it returns when work has ended and rethrows what work threw. The flag
// is neither reset nor tested here, so the caller passes it in the state the run should start
// with, and work has to watch it. Output may be called meanwhile from the worker, and Finished
// afterwards puts up the closing state.
void TFrmSimulationProgress::Run(const std::function<void()>& work, std::atomic<bool>& cancel) {
    cancel_ = &cancel;
    // An unfinished last line of an earlier run must not be joined to the first line of this one.
    partial_.clear();
    MemoOutput->clear();
    LabelStatus->setText(Q(CaptionOf(SimulationProgressCaptions(), "LabelStatus")));
    LabelStatus->setPalette(QPalette());  // not the last run's colour
    BtnCancel->setEnabled(true);
    BtnCancel->setVisible(true);
    BtnClose->setVisible(false);
    // Set before ShowElapsed, which subtracts it; otherwise the first display would count from the
    // previous run.
    started_ = now_();
    ShowElapsed();
    clock_->start();
    show();
    raise();
    try {
        RunBeside(work);
    } catch (...) {
        clock_->stop();
        // The pointer refers to the caller's flag and is dropped on both ways out, so a later
        // click cannot write through it.
        cancel_ = nullptr;
        throw;
    }
    // Output the worker posted before it ended.
    QCoreApplication::sendPostedEvents(this);
    // The clock stops after the remaining output is in, and one more ShowElapsed records the final
    // time instead of that of the last tick.
    clock_->stop();
    ShowElapsed();
    cancel_ = nullptr;
}

// Can be called from the worker thread: the widgets are touched only in Append, which the queued
// call runs on the window's own thread. The text is copied because the view may no longer be valid
// by then. Pieces arrive in the order in which one thread posted them.
void TFrmSimulationProgress::Output(std::string_view text) {
    QMetaObject::invokeMethod(
        this, [this, piece = std::string(text)] { Append(piece); }, Qt::QueuedConnection);
}

// Pieces may end anywhere, so text after the last line feed waits in partial_. With "ab\r\ncd"
// followed by "e\n", the first call shows "ab" and keeps "cd", and the second shows "cde".
// Converting whole lines also means that a multi-byte character split between two pieces is
// complete before it is decoded.
void TFrmSimulationProgress::Append(const std::string& text) {
    partial_ += text;
    size_t start = 0;
    for (size_t lf; (lf = partial_.find('\n', start)) != std::string::npos; start = lf + 1) {
        std::string_view line(partial_.data() + start, lf - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The engine writes the input's names in GBK, the script in UTF-8.
        MemoOutput->appendPlainText(Q(platform::text::Utf8OrGbkToUtf8(line)));
    }
    // One erase after the loop, since the views taken inside it point into partial_ and start
    // counts from its beginning.
    partial_.erase(0, start);
}

// Turns the window from running to finished: Cancel gives way to Close, and completed only chooses
// between green and red for the status text. The window is shown again in case it was hidden.
void TFrmSimulationProgress::Finished(const std::string& text, bool completed) {
    // A last line without a line feed would otherwise stay in partial_ and never be seen.
    if (!partial_.empty()) Append("\n");
    LabelStatus->setText(Q(text));
    QPalette palette = LabelStatus->palette();
    palette.setColor(QPalette::WindowText, completed ? QColor(0, 100, 0) : QColor(160, 0, 0));
    LabelStatus->setPalette(palette);
    BtnCancel->setVisible(false);
    BtnClose->setVisible(true);
    BtnClose->setDefault(true);
    show();
    raise();
}

// Only raises the flag; the window stays in its running state until the work itself returns.
// Disabling the button shows that the click was taken.
void TFrmSimulationProgress::BtnCancelClick() {
    if (!cancel_) return;
    cancel_->store(true);
    BtnCancel->setEnabled(false);
}

// Escape and the close button are ignored during a run, so the window stays up while Run is still
// waiting in its event loop.
void TFrmSimulationProgress::reject() {
    if (!Running()) QDialog::reject();
}

void TFrmSimulationProgress::ShowElapsed() {
    LabelElapsed->setText(Q(Format(CaptionOf(SimulationProgressCaptions(), "LabelElapsed"),
                                   {ElapsedText(now_() - started_).toStdString()})));
}

// ---------------------------------------------------------------- Main window

TFrmMain::TFrmMain(Launcher& launcher, QWidget* parent) : QMainWindow(parent), launcher_(launcher) {
    setObjectName("TFrmMain");
    setWindowTitle("Solwick");
    resize(968, 615);

    auto* splitter = new QSplitter(this);
    auto* panel1 = new QFrame(splitter);
    panel1->setObjectName("Panel1");
    panel1->setFixedWidth(175);
    auto* column = new QVBoxLayout(panel1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    struct Button {
        const char* name;
        QColor colour;
        const char* mark;
        void (TFrmMain::*handler)();
    };
    // The order here is the order from top to bottom. The names are the keys under which the
    // caption table is searched, both for the width measurement below and in SetCaptions.
    const Button buttons[] = {
        {"SBtnBDL", QColor(70, 130, 180), "BDL", &TFrmMain::SBtnBDLClick},
        {"SBtnHVAC", QColor(46, 139, 87), "HVAC", &TFrmMain::SBtnHVACClick},
        {"SBtnIDFOutput", QColor(205, 133, 63), "IDF", &TFrmMain::SBtnIDFOutputClick},
        {"SBtnReportDefine", QColor(123, 104, 238), "RPT", &TFrmMain::SBtnReportDefineClick},
        {"SBtnCalculate", QColor(178, 34, 34), "RUN", &TFrmMain::SBtnCalculateClick},
        {"SBtnViewReport", QColor(0, 128, 128), "VIEW", &TFrmMain::SBtnViewReportClick},
    };
    for (const auto& b : buttons) {
        auto* button = new QToolButton(panel1);
        button->setObjectName(b.name);
        button->setFixedSize(175, 64);
        button->setIconSize(QSize(64, 64));
        button->setIcon(QIcon(ButtonPicture(b.colour, b.mark)));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        // Copied out of the row because buttons is a local array that is gone by the time a click
        // arrives.
        auto handler = b.handler;
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        column->addWidget(button);
    }
    column->addStretch();
    // The column is as wide as the longest caption needs in either language,
    // so that no caption is cut short.
    int width = 175;
    // Each caption is put on its button in turn just to ask for the size it needs, and the widest
    // wins, with 175 as the minimum. Rows for menus find no tool button and are skipped. The
    // buttons are left with the last text measured, which SetCaptions replaces later.
    for (const auto& c : MainWindowCaptions()) {
        auto* button = panel1->findChild<QToolButton*>(Q(c.control));
        if (!button) continue;
        for (const std::string* text : {&c.caption.english, &c.caption.chinese}) {
            button->setText(Q(*text));
            width = std::max(width, button->sizeHint().width());
        }
    }
    panel1->setFixedWidth(width);
    for (QToolButton* button : panel1->findChildren<QToolButton*>())
        button->setFixedSize(width, 64);

    auto* panel2 = new QFrame(splitter);
    panel2->setObjectName("Panel2");
    auto* image = new QLabel(panel2);
    image->setObjectName("Image1");
    image->setScaledContents(true);
    image->setPixmap(MainPicture());
    // With the Ignored policy the 800 by 600 picture does not impose its size as a minimum, so the
    // window can be made smaller than it.
    image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* fill = new QVBoxLayout(panel2);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(image);
    // Extra width goes to the picture; the button column keeps its fixed width.
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    // Menus start without a title and get it from SetCaptions. The menu's own action has a name of
    // its own, so a search for the menu's name does not also hit that action.
    auto menu = [this](const char* name) {
        auto* m = menuBar()->addMenu(QString());
        m->setObjectName(name);
        m->menuAction()->setObjectName(QString(name) + "_Action");
        return m;
    };
    auto item = [this](QMenu* m, const char* name, std::function<void()> handler) {
        auto* a = m->addAction(QString());
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [handler] { handler(); });
        return a;
    };
    QMenu* file = menu("M_File");
    item(file, "N_NewSolution", [this] { N_NewSolutionClick(); });
    item(file, "N_OpenSolution", [this] { N_OpenSolutionClick(); });
    item(file, "N_ImportWeatherFile", [this] { N_ImportWeatherFileClick(); });
    file->addSeparator();
    item(file, "N_Exit", [this] { close(); });
    QMenu* view = menu("M_View");
    item(view, "N_ViewIDFFile", [this] { N_ViewIDFFileClick(); });
    QMenu* help = menu("M_Help");
    item(help, "N_About", [this] { N_AboutClick(); });

    // These registrations come before FormCreate, so launcher_.Create() already runs with them in
    // place.
    launcher_.SetWaitFunction(WaitWithRepaint);
    progress_ = new TFrmSimulationProgress(this);
    launcher_.SetSimulationMonitor(progress_);
    showReportSetup = [](TFrmReportSetup& d) { d.exec(); };
    // The path arrives from the launcher at each call, and the dialog lives only for that call. It
    // is shown through showReportSetup, looked up each time, so assigning another function there
    // changes how it is shown.
    launcher_.SetReportSetup([this](const std::string& idfPath) {
        TFrmReportSetup dialog(idfPath, this);
        showReportSetup(dialog);
    });
    FormCreate();
}

// The report callback captures this window, and the monitor is its child and dies with it, so the
// launcher must let go of both. The wait function is a free function and can stay.
TFrmMain::~TFrmMain() {
    launcher_.SetReportSetup({});
    launcher_.SetSimulationMonitor(nullptr);
}

void TFrmMain::FitToScreen() {
    const QScreen* on = screen();
    if (!on) return;
    using platform::ui::kWindowFrameRoom;
    const QRect room = on->availableGeometry();
    // The minimum size is applied last and wins: on a very small screen the window stays usable
    // even if it sticks out.
    resize(size().boundedTo(room.size() - kWindowFrameRoom).expandedTo(minimumSizeHint()));
    if (!testAttribute(Qt::WA_Moved)) return;  // the window manager places it
    // QRect::right() is left + width - 1, hence the + 1. In a room from 0 to 1919, a window 968
    // wide with a frame allowance of, say, 10 may start at 1920 - 968 - 10 = 942 at most, so a
    // position of 1500 is pulled back to 942. The inner max keeps the upper bound from falling
    // below the lower one when the window is wider than the room, which std::clamp does not allow.
    const int x =
        std::clamp(pos().x(), room.left(),
                   std::max(room.left(), room.right() + 1 - width() - kWindowFrameRoom.width()));
    const int y =
        std::clamp(pos().y(), room.top(),
                   std::max(room.top(), room.bottom() + 1 - height() - kWindowFrameRoom.height()));
    move(x, y);
}

void TFrmMain::showEvent(QShowEvent* event) {
    // Done at the first showing only, so hiding and showing the window later keeps the size and
    // place the user gave it.
    if (!fitted_) {
        fitted_ = true;
        FitToScreen();
    }
    QMainWindow::showEvent(event);
}

void TFrmMain::FormCreate() {
    launcher_.Create();
    SetCaptions();
}

// Menus are tried before actions and actions before tool buttons; a name that matches none is
// skipped. It only overwrites texts, so it can be called repeatedly.
void TFrmMain::SetCaptions() {
    for (const auto& c : MainWindowCaptions()) {
        QString name = Q(c.control);
        QString text = Q(c.caption.text());
        if (auto* m = findChild<QMenu*>(name)) {
            m->setTitle(text);
        } else if (auto* a = findChild<QAction*>(name)) {
            a->setText(text);
        } else if (auto* b = findChild<QToolButton*>(name)) {
            b->setText(text);
        }
        // The three dialog titles are used when the pickers are shown.
    }
}

void TFrmMain::N_NewSolutionClick() {
    RunCommand([this] {
        TFrmNewSolution dialog(launcher_.ProgramDir(), LanguageName(), this);
        showNewSolution(dialog);
        // Cancel, or closing the dialog, leaves the open solution open.
        if (dialog.NameResult.empty()) return;
        // PathResult is the parent folder: "D:/work" and "Tower" give the solution folder
        // "D:/work/Tower".
        launcher_.SetSolution(dialog.NameResult, dialog.PathResult + "/" + dialog.NameResult);
    });
}

void TFrmMain::N_OpenSolutionClick() {
    RunCommand([this] { launcher_.OpenSolution(); });
}
void TFrmMain::N_ImportWeatherFileClick() {
    RunCommand([this] { launcher_.ImportWeatherFile(); });
}
void TFrmMain::N_ViewIDFFileClick() {
    RunCommand([this] { launcher_.ViewIdfFile(); });
}
// Runs outside RunCommand, unlike the neighbouring handlers, because it makes no call on the
// launcher.
void TFrmMain::N_AboutClick() {
    TFrmAbout about(this);
    about.exec();
}
void TFrmMain::SBtnBDLClick() {
    RunCommand([this] { launcher_.ImportBuildingModel(); });
}
void TFrmMain::SBtnHVACClick() {
    RunCommand([this] { launcher_.HvacSystem(); });
}
void TFrmMain::SBtnIDFOutputClick() {
    RunCommand([this] { launcher_.IdfOutput(); });
}
void TFrmMain::SBtnReportDefineClick() {
    RunCommand([this] { launcher_.ReportSetup(); });
}
void TFrmMain::SBtnCalculateClick() {
    RunCommand([this] { launcher_.Simulation(); });
}
void TFrmMain::SBtnViewReportClick() {
    RunCommand([this] { launcher_.ViewReport(); });
}

// ---------------------------------------------------------------- Services

bool DesktopFileOpener::Open(const std::string& path) {
    // CanOpen is asked first, and a refusal means the desktop is not called at all. fromLocalFile
    // handles characters such as '#' or '%' in a file name, which would have a special meaning in
    // a plain URL string.
    return CanOpen(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
}

// Keeps windows painting while work runs, but drops user input that arrives meanwhile instead of
// saving it for later. The simulation window uses RunBeside directly, since this filter would
// swallow clicks on its Cancel button too.
void WaitWithRepaint(const std::function<void()>& work) {
    auto* app = QCoreApplication::instance();
    // Without an application object there are no windows to repaint, so the work simply runs on
    // the calling thread.
    if (!app) {
        work();
        return;
    }
    InputBlocker blocker;
    // Installed on the application object, so the filter sees the events of every window on this
    // thread, not just one.
    app->installEventFilter(&blocker);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        RunBeside(work);
    } catch (...) {
        // Override cursors form a stack, so the one pushed above has to be popped on failure too,
        // or the wait cursor would remain after the exception has been handled.
        QApplication::restoreOverrideCursor();
        app->removeEventFilter(&blocker);
        throw;
    }
    QApplication::restoreOverrideCursor();
    app->removeEventFilter(&blocker);
}

}  // namespace solwick
