#include "editor/mainwin/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "editor/canvas/graph_canvas.h"
#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/graph_objects.h"
#include "editor/core/project_store.h"
#include "editor/mainwin/about_box.h"
#include "editor/mainwin/button_icons.h"
#include "editor/model/node_class_info.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"
#include "platform/ui/qt_dialogs.h"

namespace plenarium {

namespace {

using platform::ui::CurrentDialogs;
using platform::ui::Tr;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

struct ActionRow {
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* hint;
};

const ActionRow kActions[] = {
    {"FileOpen", "Open...", "Ctrl+O", "Open|Opens an existing graph"},
    {"FileSave", "Save", "Ctrl+S", "Save|Saves the current graph"},
    // Save As and Load Template have hidden menu items: their shortcuts reach them.
    {"FileSaveAs", "Save  As...", "Ctrl+Shift+S",
     "Save As|Saves the current graph with a new name"},
    {"LoadTemplate", "LoadTemplate", "Ctrl+T", ""},
    {"FileExport", "Export...", "", "Export|Exports the graph as a metafile image"},
    {"FilePrint", "Print...", "Ctrl+P", "Print|Sends the current graph  to the printer"},
    {"FileClose", "关闭", "Alt+F4", "FileClose"},
    {"EditRotate_Her", "翻转", "Space", "Left-Right Nodes Rotate"},
    {"EditDelete", "删除", "Delete", "Delete|Deletes the selected items"},
    {"Undo", "Undo", "", ""},
    {"Redo", "Redo", "", ""},
    {"EditSetSystemData", "EditSetSystemData", "", ""},
    {"ViewZoomIn", "Zoom In", "", "Zoom In|Increases the zoom factor."},
    {"ViewZoomOut", "Zoom Out", "", "Zoom Out|Decreases the zoom factor."},
    {"EditProperties", "Properties...", "",
     "Properties|Shows the property dialog for the selected item"},
    {"FormatBold", "Bold", "Ctrl+B", "Bold|"},
    {"FormatItalic", "Italic", "Ctrl+I", "Italic|"},
    {"FormatUnderline", "Underline", "Ctrl+U", "Underline|"},
};

struct MenuRow {
    const char* item;
    const char* action;  // empty: a menu
    const char* english;
    const char* chinese;
    bool visible;
    const char* shortcut;  // the item's own
};

const MenuRow kMenu[] = {
    {"N_File", "", "File", "文件", true, ""},
    {"N_Open", "FileOpen", "Open", "打开", false, ""},
    {"N_Save", "FileSave", "Save", "保存", true, ""},
    {"N_LoadTemplate", "LoadTemplate", "System Template", "系统模版", false, ""},
    {"N_SaveAs", "FileSaveAs", "Save As", "另存为", false, ""},
    {"N_Print", "FilePrint", "Print", "打印", false, ""},
    {"N_Export", "FileExport", "Export", "导出", true, ""},
    {"N_Exit", "FileClose", "Exit", "退出", true, ""},
    {"N_Edit", "", "Edit", "编辑", true, ""},
    {"N_Rotate", "EditRotate_Her", "Rotate", "翻转", true, ""},
    {"N_Delete", "EditDelete", "Delete", "删除", true, ""},
    {"N_Undo", "Undo", "Undo", "撤销", true, "Ctrl+Z"},
    {"N_Redo", "Redo", "Redo", "恢复", true, "Ctrl+Y"},
    {"N_SetSystemData", "EditSetSystemData", "Set System Data", "设置系统参数", true, ""},
    {"N_View", "", "View", "查看", true, ""},
    {"N_ZoomIn", "ViewZoomIn", "Zoom In", "放大", true, ""},
    {"N_ZoomOut", "ViewZoomOut", "Zoom Out", "缩小", true, ""},
    {"N_Help", "", "Help", "帮助", true, ""},
    {"N_Related", "", "About", "相关", true, ""},
};

// Toolbar buttons and the action each runs.
const std::pair<const char*, const char*> kToolBar1[] = {{"TBSave", "FileSave"},
                                                         {"TBLink", ""},
                                                         {"TBPrint", "FilePrint"},
                                                         {"TBDelete", "EditDelete"},
                                                         {"TBOpen", "FileOpen"},
                                                         {"TBEdit", ""},
                                                         {"TBSetSystemData", "EditSetSystemData"}};
const std::pair<const char*, const char*> kToolBar2[] = {{"TBZoomIn", "ViewZoomIn"},
                                                         {"TBZoomOut", "ViewZoomOut"},
                                                         {"TBUndo", "Undo"},
                                                         {"TBRedo", "Redo"},
                                                         {"TBRotate_Her", "EditRotate_Her"}};

const int kPanelWidths[] = {100, 60, 60, 180, 80, 50, 231};
const bool kPanelCentred[] = {false, true, true, false, false, true, false};

std::string LongHint(const std::string& hint) {
    const size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}
std::string ShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

// The progress window of the start-up.
class TFrmProgressBar : public QDialog {
public:
    explicit TFrmProgressBar(QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setObjectName("FrmProgressBar");
        setWindowTitle(
            Q(Tr("Loading HVAC File,Please Wait......", "正在加载HVAC文件,请稍后......")));
        auto* layout = new QVBoxLayout(this);
        bar = new QProgressBar(this);
        bar->setObjectName("ProgressBar1");
        bar->setRange(0, 100);
        layout->addWidget(bar);
        resize(360, 60);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
    }
    QProgressBar* bar;
};

void SetFontStyle(TFont& font, int style, bool on) {
    (style == 0 ? font.Bold : style == 1 ? font.Italic : font.Underline) = on;
}

const std::vector<platform::ui::FileFilter> kXmlFilter = {{"XML File", "*.xml"}};

}  // namespace

TMainForm::TMainForm(std::string programFolder, QWidget* parent)
    : QMainWindow(parent), session_(std::move(programFolder)) {
    setObjectName("MainForm");
    BuildActions();
    BuildMenu();

    central_ = new QWidget(this);
    auto* layout = new QVBoxLayout(central_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* band = new QSplitter(Qt::Horizontal, central_);
    band->setObjectName("TopBand");
    BuildToolbars(band);
    BuildComponentTabs(band);
    layout->addWidget(band);
    setCentralWidget(central_);
    BuildStatusBar();

    InstallDocument(std::make_unique<TGraphDocument>());
    // Edit mode at start: its status text and the edit button pressed.
    SetStatus(0, CommandModeText(canvas_->CommandMode()));
    SetPressed(buttons_["TBEdit"]);
    UpdateUndoActions();

    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] { ActionListUpdate(); });
    idle->start(200);
    resize(1200, 800);
}

TMainForm::~TMainForm() {
    if (Editor().Document == doc_.get()) Editor().Document = nullptr;
    delete canvas_;
    canvas_ = nullptr;
}

// ---------------------------------------------------------------- building

void TMainForm::BuildActions() {
    for (const ActionRow& row : kActions) {
        auto* a = new QAction(Q(row.caption), this);
        a->setObjectName(row.name);
        if (*row.shortcut) a->setShortcut(QKeySequence(row.shortcut));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(Q(ShortHint(row.hint)));
        a->setStatusTip(Q(LongHint(row.hint)));
        addAction(a);
        actions_[row.name] = a;
    }
    auto bind = [this](const char* name, auto fn) {
        connect(actions_.at(name), &QAction::triggered, this, [this, fn] { (this->*fn)(); });
    };
    bind("FileOpen", &TMainForm::FileOpenExecute);
    connect(actions_["FileSave"], &QAction::triggered, this, [this] { FileSaveExecute(); });
    connect(actions_["FileSaveAs"], &QAction::triggered, this, [this] { FileSaveAsExecute(); });
    bind("LoadTemplate", &TMainForm::LoadTemplateExecute);
    bind("FileExport", &TMainForm::FileExportExecute);
    bind("FilePrint", &TMainForm::FilePrintExecute);
    bind("FileClose", &TMainForm::FileCloseExecute);
    bind("EditRotate_Her", &TMainForm::EditRotate_HerExecute);
    bind("EditDelete", &TMainForm::EditDeleteExecute);
    bind("Undo", &TMainForm::UndoExecute);
    bind("Redo", &TMainForm::RedoExecute);
    bind("EditSetSystemData", &TMainForm::EditSetSystemDataExecute);
    bind("ViewZoomIn", &TMainForm::ViewZoomInExecute);
    bind("ViewZoomOut", &TMainForm::ViewZoomOutExecute);
    bind("EditProperties", &TMainForm::EditPropertiesExecute);
    // A checkable action flips itself when triggered; the command flips it
    // (and only when something is selected), so that flip is taken back.
    auto style = [this](const char* name, void (TMainForm::*fn)()) {
        QAction* a = actions_.at(name);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a, fn](bool checked) {
            a->setChecked(!checked);
            (this->*fn)();
        });
    };
    style("FormatBold", &TMainForm::FormatBoldExecute);
    style("FormatItalic", &TMainForm::FormatItalicExecute);
    style("FormatUnderline", &TMainForm::FormatUnderlineExecute);
}

void TMainForm::BuildMenu() {
    QMenu* menu = nullptr;
    for (const MenuRow& row : kMenu) {
        const std::string action = row.action;
        const std::string item = row.item;
        if (item == "N_File" || item == "N_Edit" || item == "N_View" || item == "N_Help") {
            menu = menuBar()->addMenu(Q(row.english));
            menu->setObjectName(row.item);
            menuItems_[item] = menu->menuAction();
            continue;
        }
        if (item == "N_Print" || item == "N_Exit") menu->addSeparator();
        QAction* m = menu->addAction(Q(row.english));
        m->setObjectName(row.item);
        m->setVisible(row.visible);
        if (*row.shortcut) m->setShortcut(QKeySequence(row.shortcut));
        menuItems_[item] = m;
        if (item == "N_Related") {
            connect(m, &QAction::triggered, this, [this] { N_RelatedClick(); });
        } else {
            QAction* target = actions_.at(action);
            m->setStatusTip(target->statusTip());
            connect(m, &QAction::triggered, target, &QAction::trigger);
        }
    }
    menuItems_["N_ZoomIn"]->setStatusTip(Q("放大"));
}

void TMainForm::BuildToolbars(QWidget* band) {
    auto* left = new QSplitter(Qt::Vertical, band);
    auto make = [&](const char* name, const auto& rows) {
        auto* bar = new QToolBar(left);
        bar->setObjectName(name);
        bar->setIconSize(QSize(24, 24));
        for (const auto& [button, action] : rows) {
            auto* b = new QToolButton(bar);
            b->setObjectName(button);
            b->setIcon(CommandIcon(button));
            b->setAutoRaise(true);
            b->setCheckable(true);
            bar->addWidget(b);
            buttons_[button] = b;
            const std::string a = action;
            if (a.empty()) continue;
            b->setCheckable(false);
            QAction* target = actions_.at(a);
            connect(b, &QToolButton::clicked, target, &QAction::trigger);
        }
    };
    make("ToolBar1", kToolBar1);
    make("ToolBar2", kToolBar2);
    // TBPrint and TBOpen are hidden.
    for (QToolBar* bar : left->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (QWidget* w = bar->widgetForAction(a))
                if (w->objectName() == "TBPrint" || w->objectName() == "TBOpen")
                    a->setVisible(false);
    connect(buttons_["TBLink"], &QToolButton::clicked, this, [this] { TBLinkClick(); });
    connect(buttons_["TBEdit"], &QToolButton::clicked, this, [this] { TBEditClick(); });
}

void TMainForm::BuildComponentTabs(QWidget* band) {
    tabs_ = new QTabWidget(band);
    tabs_->setObjectName("PageControl1");
    const auto tabs = ComponentTabs();
    std::vector<QToolBar*> bars;
    for (const ComponentTab& tab : tabs) {
        auto* bar = new QToolBar;
        bar->setObjectName(Q(tab.Name));
        bar->setIconSize(QSize(32, 32));
        tabs_->addTab(bar, Q(tab.English));
        bars.push_back(bar);
    }
    // Drawn once for the program: the classes' pictures do not change.
    static const std::vector<QImage> pictures = ComponentButtonPictures(ComponentButtons());
    size_t next = 0;
    for (const ComponentButton& button : ComponentButtons()) {
        QToolBar* bar = bars[button.Tab];
        auto* b = new QToolButton(bar);
        b->setObjectName(Q(button.Name));
        b->setIcon(QIcon(QPixmap::fromImage(pictures[next++])));
        b->setFixedSize(39, 38);
        b->setIconSize(QSize(32, 32));
        b->setCheckable(true);
        b->setAutoRaise(true);
        // Classes whose node table is not there yet keep their button, disabled.
        b->setEnabled(FindNodeClassInfo(button.NodeClass) != nullptr);
        bar->addWidget(b);
        buttons_[std::string(button.Name)] = b;
        const ComponentButton* row = &button;
        connect(b, &QToolButton::clicked, this, [this, row] { InsertButtonClick(*row); });
    }
    tabs_->setCurrentIndex(0);
}

void TMainForm::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    for (int i = 0; i < 7; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString("Panel%1").arg(i));
        label->setMinimumWidth(kPanelWidths[i]);
        label->setAlignment((kPanelCentred[i] ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        bar->addWidget(label, i == 6 ? 1 : 0);
        panels_.push_back(label);
    }
}

void TMainForm::InstallDocument(std::unique_ptr<TGraphDocument> doc) {
    auto* layout = static_cast<QVBoxLayout*>(central_->layout());
    TGraphCanvas* old = canvas_;
    const bool hadFocus = old && old->hasFocus();
    std::shared_ptr<TGraphDocument> oldDoc(doc_.release());
    doc_ = std::move(doc);
    Editor().Document = doc_.get();

    canvas_ = new TGraphCanvas(*doc_, central_);
    canvas_->setObjectName("GraphCanvas");
    canvas_->SetFreezeTopLeft(true);
    canvas_->SetZoomMax(1000);
    canvas_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(canvas_, 1);
    InstallCanvasHandlers();
    if (old) {
        // The old canvas may be running the event that got here: free it and
        // then its document once that event has ended.
        layout->removeWidget(old);
        old->hide();
        old->setParent(nullptr);
        connect(old, &QObject::destroyed, [oldDoc]() {});
        old->deleteLater();
    }
    oldDoc.reset();
    // The keys the canvas handles (Enter, Tab, arrows) go on working.
    if (hadFocus) canvas_->setFocus();
    // The new canvas is in edit mode: so is the toolbar.
    if (auto edit = buttons_.find("TBEdit"); edit != buttons_.end()) SetPressed(edit->second);
    SetStatus(0, CommandModeText(canvas_->CommandMode()));
    SetStatus(1, {});
    SetStatus(2, {});
    SetStatus(3, {});
    ActionListUpdate();
}

void TMainForm::InstallKeepingView(std::unique_ptr<TGraphDocument> doc) {
    const int zoom = canvas_->Zoom();
    const int horz = canvas_->HorzPosition();
    const int vert = canvas_->VertPosition();
    const QRect place = canvas_->geometry();
    InstallDocument(std::move(doc));
    canvas_->SetZoom(zoom);
    // The new canvas takes the old one's place now, so that its scroll
    // ranges are those of the window before the positions are set.
    canvas_->setGeometry(place);
    if (central_->isVisible()) canvas_->show();
    canvas_->RefreshView();
    canvas_->SetHorzPosition(horz);
    canvas_->SetVertPosition(vert);
    ActionListUpdate();
}

void TMainForm::InstallCanvasHandlers() {
    TGraphCanvas* c = canvas_;
    c->OnDblClick = [this] { EditPropertiesExecute(); };
    c->OnObjectDblClick = [this](TGraphObject*) { EditPropertiesExecute(); };
    c->OnObjectInsert = [this](TGraphObject*) {
        if (pressed_) pressed_->setChecked(false);
        undo_.Edited();
        UpdateUndoActions();
        ActionListUpdate();
    };
    c->OnObjectSelect = [this](TGraphObject*) {
        ShowSelectedNode();
        // A key typed right after the selection changed (Delete, Space)
        // must find its action enabled, before the idle update comes.
        ActionListUpdate();
    };
    c->OnCanMoveResizeNode = [this](TGraphNode&, int& left, int& top, int& width, int& height) {
        if (doc_->Selection.Count() != 1) return;
        SetStatus(1, PositionText(left, top));
        SetStatus(2, SizeText(width, height));
    };
    c->OnGraphChange = [this] {
        undo_.Edited();
        UpdateUndoActions();
    };
    c->OnCommandModeChange = [this] {
        SetStatus(0, CommandModeText(canvas_->CommandMode()));
        if (canvas_->CommandMode() == cmEdit) TBEditClick();
    };
}

// ---------------------------------------------------------------- helpers

QAction* TMainForm::Action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* TMainForm::MenuItem(const std::string& name) const {
    auto it = menuItems_.find(name);
    return it == menuItems_.end() ? nullptr : it->second;
}

QToolButton* TMainForm::ToolButton(const std::string& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

std::string TMainForm::StatusText(int panel) const {
    if (panel < 0 || panel >= static_cast<int>(panels_.size())) return {};
    return panels_[panel]->text().toStdString();
}

void TMainForm::SetStatus(int panel, const std::string& text) {
    if (panel >= 0 && panel < static_cast<int>(panels_.size())) panels_[panel]->setText(Q(text));
}

void TMainForm::ShowSelectedNode() {
    const TGraphObjectList& sel = doc_->Selection;
    if (sel.Count() == 1 && !sel.First()->IsLink()) {
        const auto* n = static_cast<const TGraphNode*>(sel.First());
        SetStatus(1, PositionText(n->Left, n->Top));
        SetStatus(2, SizeText(n->Width, n->Height));
        SetStatus(3, FirstCaptionLine(n->Text));
    } else {
        SetStatus(1, {});
        SetStatus(2, {});
        SetStatus(3, {});
    }
}

void TMainForm::SetCaption(const std::string& file) {
    setWindowTitle(Q(file + " - " + kApplicationTitle));
}

void TMainForm::UpdateUndoActions() {
    actions_["Undo"]->setEnabled(undo_.UndoEnabled());
    actions_["Redo"]->setEnabled(undo_.RedoEnabled());
    menuItems_["N_Undo"]->setEnabled(undo_.UndoEnabled());
    menuItems_["N_Redo"]->setEnabled(undo_.RedoEnabled());
    buttons_["TBUndo"]->setEnabled(undo_.UndoEnabled());
    buttons_["TBRedo"]->setEnabled(undo_.RedoEnabled());
}

void TMainForm::ShowError(const std::string& text) {
    CurrentDialogs().ShowMessage(text, kApplicationTitle, platform::ui::MessageKind::Error);
}

void TMainForm::SetPressed(QToolButton* button) {
    if (pressed_ && pressed_ != button) pressed_->setChecked(false);
    pressed_ = button;
    if (pressed_) pressed_->setChecked(true);
}

bool TMainForm::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        SetStatus(6, static_cast<QStatusTipEvent*>(e)->tip().toStdString());
        return true;
    }
    return QMainWindow::event(e);
}

// ---------------------------------------------------------------- start-up

std::optional<std::string> TMainForm::FormCreate() {
    std::unique_ptr<TFrmProgressBar> progress;
    auto onProgress = [&](int value) {
        if (!progress) {
            progress = std::make_unique<TFrmProgressBar>(this);
            if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
                QGuiApplication::platformName() != "offscreen")
                progress->show();
        }
        progress->bar->setValue(value);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The steps fill a document of their own; the canvas keeps showing the
    // empty one (the progress window lets events through) until it is done.
    auto doc = std::make_unique<TGraphDocument>();
    Editor().Document = doc.get();
    std::optional<std::string> failure;
    try {
        failure = session_.Run(doc, onProgress);
    } catch (const std::exception& e) {
        failure = platform::ui::ErrorText(e);
    }
    // Qt's own texts (the buttons of the boxes below, file dialogs) in the
    // language config.xml gave.
    platform::ui::InstallQtTranslations(platform::ui::CurrentLanguage());
    InstallDocument(std::move(doc));
    if (!session_.ProjectFileName().empty()) saveDialogFileName_ = session_.ProjectFileName();
    if (!session_.Untitled()) RememberStamp(session_.ProjectFileName(), session_.ProjectStamp());
    SetCaption(saveDialogFileName_);
    undo_.Reset();
    UpdateUndoActions();
    progress.reset();
    if (failure) ShowError(*failure);
    if (session_.Notice())
        CurrentDialogs().ShowMessage(*session_.Notice(), kApplicationTitle,
                                     platform::ui::MessageKind::Information);
    ShowWarnings(session_.Warnings());
    return failure;
}

void TMainForm::FormShow() {
    QApplication::setApplicationName(kApplicationTitle);
    SetCaption(saveDialogFileName_);
    Editor().SetSharedMessages();
    const bool chinese = platform::ui::UseChinese();
    for (const MenuRow& row : kMenu)
        if (QAction* m = MenuItem(row.item)) m->setText(Q(chinese ? row.chinese : row.english));
    for (const CommandButtonHint& hint : CommandButtonHints())
        if (QToolButton* b = ToolButton(std::string(hint.Name))) {
            const QString text = Q(chinese ? hint.Chinese : hint.English);
            b->setToolTip(text);
            b->setStatusTip(text);
        }
    const auto tabs = ComponentTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs_->setTabText(static_cast<int>(i), Q(chinese ? tabs[i].Chinese : tabs[i].English));
    for (const ComponentButton& button : ComponentButtons())
        if (QToolButton* b = ToolButton(std::string(button.Name))) {
            const QString text = Q(chinese ? button.ChineseHint : button.EnglishHint);
            b->setToolTip(text);
            b->setStatusTip(text);
        }
}

void TMainForm::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

bool TMainForm::QuerySaveChanges(bool beforeLoad) {
    if (!doc_->Modified) return true;
    switch (CurrentDialogs().AskYesNoCancel(Editor().MsgFileChanged, kApplicationTitle)) {
        case platform::ui::Answer::Yes:
            return FileSaveExecute();
        case platform::ui::Answer::No:
            // Before a load No only skips the save: the edits stay changed
            // until a load replaces them, so a cancelled or failed load
            // keeps them and closing still asks.
            if (!beforeLoad) doc_->Modified = false;
            return true;
        default:
            return false;
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (QuerySaveChanges())
        event->accept();
    else
        event->ignore();
}

// ---------------------------------------------------------------- file commands

bool TMainForm::WriteProject(const std::string& file, bool withZoneGroups) {
    if (!session_.Relation()) {
        ShowError(Tr("The relation workbook is not loaded: the project cannot be saved.",
                     "关系工作簿未加载：无法保存项目。"));
        return false;
    }
    std::vector<std::string> warnings;
    try {
        CurrentProjectStore().Save(*doc_, file, *session_.Relation(), withZoneGroups, &warnings);
    } catch (const std::exception& e) {
        ShowError(platform::ui::ErrorText(e));
        return false;
    }
    doc_->Modified = false;
    ShowWarnings(warnings);
    return true;
}

const std::string& TMainForm::SaveTarget() const {
    return session_.Untitled() ? untitledFile_ : session_.ProjectFileName();
}

void TMainForm::RememberStamp(const std::string& file, const ProjectFileStamp& stamp) {
    stampedFile_ = file;
    stamp_ = stamp;
}

bool TMainForm::MayOverwrite(const std::string& file) {
    const ProjectFileStamp now = StampProjectFile(file);
    if (!now.Exists || (file == stampedFile_ && SameProjectFile(now, stamp_))) return true;
    return CurrentDialogs().AskYesNo(
               Tr("Another program has written the project file since this window loaded or "
                  "last saved it:\n",
                  "自本窗口加载或上次保存以来，其他程序已写入项目文件：\n") +
                   file +
                   Tr("\nWrite this drawing over it? No keeps that file as it is; Save As "
                      "(Ctrl+Shift+S) can keep this drawing under another name.",
                      "\n用本图形覆盖它吗？选“否”则保留该文件不变；另存为（Ctrl+Shift+S）"
                      "可将本图形保存为其他文件。"),
               kApplicationTitle, platform::ui::Answer::No) == platform::ui::Answer::Yes;
}

void TMainForm::ShowWarnings(const std::vector<std::string>& warnings) {
    if (warnings.empty()) return;
    std::string text;
    for (const std::string& w : warnings) text += w + "\n";
    CurrentDialogs().ShowMessage(text, kApplicationTitle, platform::ui::MessageKind::Warning);
}

void TMainForm::FileOpenExecute() {
    if (!QuerySaveChanges(true)) return;
    std::optional<std::string> file =
        CurrentDialogs().PickOpenFile("Open File", kXmlFilter, saveDialogFileName_);
    if (!file) return;
    std::unique_ptr<TGraphDocument> loaded;
    std::vector<std::string> warnings;
    std::optional<ProjectFileStamp> opened;
    try {
        const RelationWorkbook* relation = session_.Relation();
        if (!relation)
            throw std::runtime_error(
                Tr("The relation workbook is not loaded: no project can be opened.",
                   "关系工作簿未加载：无法打开项目。"));
        // Opening the save target itself reads what lies on disk now.
        if (*file == SaveTarget()) opened = StampProjectFile(*file);
        loaded = CurrentProjectStore().Load(*file, *relation, &warnings);
        loaded->Names = doc_->Names;
        loaded->UndoSnapshot = CurrentProjectStore().Snapshot(*loaded);
    } catch (const std::exception& e) {
        ShowError(platform::ui::ErrorText(e));
        return;
    }
    InstallDocument(std::move(loaded));
    if (opened) RememberStamp(*file, *opened);
    saveDialogFileName_ = *file;
    SetCaption(*file);
    undo_.Reset();
    UpdateUndoActions();
    // What the reader left out or moved is lost on the next save: say so.
    ShowWarnings(warnings);
}

bool TMainForm::FileSaveExecute() {
    // An untitled drawing is saved under the name Save As gives it.
    if (session_.Untitled() && untitledFile_.empty()) return FileSaveAsExecute();
    const std::string& file = session_.Untitled() ? untitledFile_ : session_.ProjectFileName();
    if (file.empty() || (!session_.Untitled() && !session_.ProjectWritable())) {
        // The drawing can still be kept: under another name, at once.
        if (CurrentDialogs().AskYesNo(
                Tr("The project file was not loaded at start-up, so Save does not write over "
                   "it.\nSave the drawing under another name now (Save As, Ctrl+Shift+S)?",
                   "启动时未能加载项目文件，保存不会覆盖它。\n现在以其他文件名保存图形吗"
                   "（另存为，Ctrl+Shift+S）？"),
                kApplicationTitle) == platform::ui::Answer::Yes)
            return FileSaveAsExecute();
        return false;
    }
    if (!MayOverwrite(file)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(Q(Tr("Saving HVAC File,Please Wait......", "正在保存HVAC文件,请稍后......")));
    const bool ok = WriteProject(file, true);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        SetCaption(saveDialogFileName_);
        return false;
    }
    RememberStamp(file, StampProjectFile(file));
    SetCaption(file);
    undo_.Reset();
    UpdateUndoActions();
    return true;
}

bool TMainForm::FileSaveAsExecute() {
    // A bare name ("Untitled") is proposed in the program folder.
    std::string proposed = saveDialogFileName_;
    if (!proposed.empty() && proposed.find('/') == std::string::npos)
        proposed = ReplaceExtension(session_.ProgramFolder() + proposed, ".xml");
    std::optional<std::string> file =
        CurrentDialogs().PickSaveFile("Save Project", kXmlFilter, proposed);
    if (!file) return false;
    if (*file == session_.ProjectFileName() && !session_.ProjectWritable()) {
        ShowError(Tr("The project file was not loaded at start-up: choose another file.",
                     "启动时未能加载项目文件：请选择其他文件。"));
        return false;
    }
    if (!WriteProject(*file, false)) return false;
    if (session_.Untitled()) saveDialogFileName_ = untitledFile_ = *file;
    if (*file == SaveTarget()) RememberStamp(*file, StampProjectFile(*file));
    SetCaption(*file);
    undo_.Reset();
    UpdateUndoActions();
    return true;
}

void TMainForm::FileExportExecute() {
    if (doc_->Objects.Empty()) return;
    const std::string proposed = ReplaceExtension(saveDialogFileName_, ".svg");
    std::optional<std::string> file =
        CurrentDialogs().PickSaveFile("Export As Picture", {{"SVG Pictures", "*.svg"}}, proposed);
    if (!file) return;
    if (!canvas_->SaveAsSvg(Q(*file)))
        ShowError(Tr("The picture could not be written: ", "无法写入图片：") + *file);
}

void TMainForm::FilePrintExecute() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!canvas_->Print(printer))
        ShowError(Tr("The drawing could not be printed.", "无法打印图形。"));
}

void TMainForm::FileCloseExecute() { close(); }

void TMainForm::LoadTemplateExecute() {
    if (!OnLoadTemplate || !QuerySaveChanges(true)) return;
    std::unique_ptr<TGraphDocument> loaded = OnLoadTemplate();
    if (!loaded) return;
    // The caption, the project file name and the undo snapshot stay; the
    // building's names stay in the name table. The drawing differs from the
    // file now, so closing asks to save it.
    loaded->Names = doc_->Names;
    loaded->UndoSnapshot = doc_->UndoSnapshot;
    loaded->Modified = true;
    InstallDocument(std::move(loaded));
    undo_.Reset();
    UpdateUndoActions();
}

// ---------------------------------------------------------------- edit commands

void TMainForm::EditDeleteExecute() {
    if (doc_->Selection.Empty()) return;
    if (CurrentDialogs().AskYesNo(Editor().MsgReallyDelete, kApplicationTitle) !=
        platform::ui::Answer::Yes)
        return;
    while (!doc_->Selection.Empty()) {
        TGraphObject* last = doc_->Selection.Items(doc_->Selection.Count() - 1);
        last->SetState(osDeleting);
    }
    canvas_->RefreshView();
    undo_.Edited();
    UpdateUndoActions();
}

void TMainForm::EditRotate_HerExecute() {
    // The shortcut may come before the idle update has disabled the action:
    // a node with a linked inlet or outlet is never turned.
    if (canvas_->LockNodes() || !CanRotate(*doc_)) return;
    auto* node = static_cast<TGraphNode*>(doc_->Selection.First());
    node->SetLR(NextRotation(*node));
    canvas_->RefreshView();
    doc_->Modified = true;
    undo_.Edited();
    UpdateUndoActions();
}

void TMainForm::EditPropertiesExecute() {
    TGraphObject* first = doc_->Selection.First();
    if (!first || first->IsLink()) return;
    auto* node = static_cast<TGraphNode*>(first);
    if (!OnEditProperties) return;
    OnEditProperties(*node, PropertyEditorFor(node->ClassName()));
    // The form may rename the node or change its ports' names.
    canvas_->RefreshView();
    ShowSelectedNode();
    ActionListUpdate();
}

void TMainForm::EditSetSystemDataExecute() {
    if (!OnSetSystemData) return;
    OnSetSystemData();
    // Names in the lists may have changed under the drawing.
    canvas_->RefreshView();
    ShowSelectedNode();
    ActionListUpdate();
}

void TMainForm::UndoExecute() {
    if (!undo_.UndoEnabled() || doc_->UndoSnapshot.empty()) return;
    try {
        ProjectStore& store = CurrentProjectStore();
        std::string left = store.Snapshot(*doc_);
        std::unique_ptr<TGraphDocument> restored = store.Restore(doc_->UndoSnapshot);
        restored->Names = doc_->Names;
        restored->UndoSnapshot = doc_->UndoSnapshot;
        restored->Modified = doc_->Modified;
        InstallKeepingView(std::move(restored));
        undo_.Undone(std::move(left));
    } catch (const std::exception& e) {
        ShowError(platform::ui::ErrorText(e));
    }
    UpdateUndoActions();
}

void TMainForm::RedoExecute() {
    if (!undo_.RedoEnabled()) return;
    try {
        std::unique_ptr<TGraphDocument> restored =
            CurrentProjectStore().Restore(undo_.RedoSnapshot());
        restored->Names = doc_->Names;
        restored->UndoSnapshot = doc_->UndoSnapshot;
        restored->Modified = doc_->Modified;
        InstallKeepingView(std::move(restored));
        undo_.Redone();
    } catch (const std::exception& e) {
        ShowError(platform::ui::ErrorText(e));
    }
    UpdateUndoActions();
}

void TMainForm::ViewZoomInExecute() {
    canvas_->SetZoom(canvas_->Zoom() + canvas_->ZoomStep);
    ActionListUpdate();
}

void TMainForm::ViewZoomOutExecute() {
    canvas_->SetZoom(canvas_->Zoom() - canvas_->ZoomStep);
    ActionListUpdate();
}

void TMainForm::FormatStyle(QAction* action, int style) {
    if (doc_->Selection.Empty()) return;
    canvas_->BeginUpdate();
    action->setChecked(!action->isChecked());
    const bool on = action->isChecked();
    for (int i = doc_->Selection.Count() - 1; i >= 0; --i) {
        TGraphObject* obj = doc_->Selection.Items(i);
        SetFontStyle(obj->Font, style, on);
        obj->Changed();
    }
    canvas_->EndUpdate();
    canvas_->viewport()->update();
}

void TMainForm::FormatBoldExecute() { FormatStyle(actions_["FormatBold"], 0); }
void TMainForm::FormatItalicExecute() { FormatStyle(actions_["FormatItalic"], 1); }
void TMainForm::FormatUnderlineExecute() { FormatStyle(actions_["FormatUnderline"], 2); }

void TMainForm::N_RelatedClick() {
    TFrmAbout* about = findChild<TFrmAbout*>("FrmAbout");
    if (!about) about = new TFrmAbout(this);
    about->exec();
}

void TMainForm::ActionListUpdate() {
    if (!canvas_ || !doc_) return;
    const CommandEnables e =
        ComputeEnables(*doc_, canvas_->Zoom(), canvas_->ZoomMin(), canvas_->ZoomMax());
    auto enable = [this](const char* action, const char* item, const char* button, bool on) {
        actions_[action]->setEnabled(on);
        if (*item) menuItems_[item]->setEnabled(on);
        if (*button) buttons_[button]->setEnabled(on);
    };
    enable("FileExport", "N_Export", "", e.Export);
    enable("EditDelete", "N_Delete", "TBDelete", e.Delete);
    enable("EditRotate_Her", "N_Rotate", "TBRotate_Her", e.Rotate);
    enable("ViewZoomOut", "N_ZoomOut", "TBZoomOut", e.ZoomOut);
    enable("ViewZoomIn", "N_ZoomIn", "TBZoomIn", e.ZoomIn);
    buttons_["TBLink"]->setEnabled(e.Link);
    SetStatus(4, {});
    SetStatus(5, ZoomText(canvas_->Zoom()));
}

// ---------------------------------------------------------------- toolbar

void TMainForm::InsertButtonClick(const ComponentButton& button) {
    canvas_->InsertClass = std::string(button.NodeClass);
    canvas_->SetCommandMode(cmInsertNode);
    SetPressed(ToolButton(std::string(button.Name)));
}

void TMainForm::TBLinkClick() {
    canvas_->SetCommandMode(cmLink);
    SetPressed(buttons_["TBLink"]);
    canvas_->DiscardPendingLink();
}

void TMainForm::TBEditClick() {
    canvas_->SetCommandMode(cmEdit);
    SetPressed(buttons_["TBEdit"]);
}

}  // namespace plenarium
