#pragma once
// TMainForm: the editor's main window. Menu, the two command toolbars, the
// component tabs, the canvas and the status bar; the commands with their
// enable rules; start-up (FormCreate, FormShow) and the close question.
// Every message goes through platform::ui::CurrentDialogs().
#include <QMainWindow>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/component_catalogue.h"
#include "editor/core/editor_startup.h"
#include "editor/core/main_commands.h"
#include "editor/core/project_store.h"

class QAction;
class QLabel;
class QTabWidget;
class QToolButton;

namespace plenarium {

class TGraphCanvas;
class TGraphDocument;
class TGraphNode;

inline constexpr const char* kApplicationTitle = "Loopwright";

class TMainForm : public QMainWindow {
public:
    explicit TMainForm(std::string programFolder, QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- start-up and shut-down ----
    // The creation steps: config.xml, language, file names, workbooks,
    // relation table, project and building names, behind the progress
    // window. A failing step is shown and returned.
    std::optional<std::string> FormCreate();
    // Title, caption, the shared messages and every caption and hint by language.
    void FormShow();
    // True when the window may go on (close, open another file). No
    // discards the edits on closing; before a load (`beforeLoad`) they stay
    // marked changed, as the load may be cancelled or fail.
    bool QuerySaveChanges(bool beforeLoad = false);

    // ---- commands ----
    void FileOpenExecute();
    bool FileSaveExecute();
    bool FileSaveAsExecute();
    void FileExportExecute();
    void FilePrintExecute();
    void FileCloseExecute();
    void LoadTemplateExecute();
    void EditDeleteExecute();
    void EditRotate_HerExecute();
    void EditPropertiesExecute();
    void EditSetSystemDataExecute();
    void UndoExecute();
    void RedoExecute();
    void ViewZoomInExecute();
    void ViewZoomOutExecute();
    void FormatBoldExecute();
    void FormatItalicExecute();
    void FormatUnderlineExecute();
    void N_RelatedClick();
    // The enable rules and status panels 4 and 5.
    void ActionListUpdate();

    // ---- component toolbar ----
    void InsertButtonClick(const ComponentButton& button);
    void TBLinkClick();
    void TBEditClick();
    QToolButton* PressedToolButton() const { return pressed_; }

    // ---- state ----
    TGraphCanvas& Canvas() const { return *canvas_; }
    TGraphDocument& Document() const { return *doc_; }
    EditorSession& Session() { return session_; }
    const std::string& SaveDialogFileName() const { return saveDialogFileName_; }
    const UndoRedoState& UndoState() const { return undo_; }
    // The actions by name ("FileSave", "Undo", ...), menu items ("N_Save")
    // and toolbar buttons ("TBSave", "TBBoiler_Simple").
    QAction* Action(const std::string& name) const;
    QAction* MenuItem(const std::string& name) const;
    QToolButton* ToolButton(const std::string& name) const;
    QTabWidget* ComponentTabWidget() const { return tabs_; }
    // Status panel 0..6.
    std::string StatusText(int panel) const;

    // Properties hands a node to the property editors here; unset: nothing
    // opens (the forms are not part of the main window).
    std::function<void(TGraphNode&, const PropertyEditorChoice&)> OnEditProperties;
    // Set System Data shows the system data list; unset: nothing opens.
    std::function<void()> OnSetSystemData;
    // Load Template runs the template loader: the loaded document, or null
    // when nothing was loaded. Unset: nothing opens.
    std::function<std::unique_ptr<TGraphDocument>()> OnLoadTemplate;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildActions();
    void BuildMenu();
    void BuildToolbars(QWidget* band);
    void BuildComponentTabs(QWidget* band);
    void BuildStatusBar();
    // Replaces the document and the canvas that views it.
    void InstallDocument(std::unique_ptr<TGraphDocument> doc);
    // InstallDocument under the same zoom and scroll positions (Undo, Redo).
    void InstallKeepingView(std::unique_ptr<TGraphDocument> doc);
    void InstallCanvasHandlers();
    void SetCaption(const std::string& file);
    void SetStatus(int panel, const std::string& text);
    // Panels 1 to 3: the single selected node's place, size and caption.
    void ShowSelectedNode();
    void UpdateUndoActions();
    void FormatStyle(QAction* action, int style);
    void ShowError(const std::string& text);
    bool WriteProject(const std::string& file, bool withZoneGroups);
    // The file Save writes: the project file, or an untitled drawing's.
    const std::string& SaveTarget() const;
    // Records `stamp` as the save target's state on disk that this window knows.
    void RememberStamp(const std::string& file, const ProjectFileStamp& stamp);
    // True when Save may write `file`: it is as this window last read or wrote
    // it, it is gone, or the user agrees to write over another program's file.
    bool MayOverwrite(const std::string& file);
    // Shows what a read or a save left out or changed, one line each.
    void ShowWarnings(const std::vector<std::string>& warnings);
    void SetPressed(QToolButton* button);

    EditorSession session_;
    std::unique_ptr<TGraphDocument> doc_;
    TGraphCanvas* canvas_ = nullptr;
    QWidget* central_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QAction*> menuItems_;
    std::map<std::string, QToolButton*> buttons_;
    std::vector<QLabel*> panels_;
    QToolButton* pressed_ = nullptr;
    std::string saveDialogFileName_ = "Untitled";
    // An untitled drawing's file, once Save As has named it: Save writes it.
    std::string untitledFile_;
    // The save target as this window last read or wrote it.
    std::string stampedFile_;
    ProjectFileStamp stamp_;
    UndoRedoState undo_;
    bool shown_ = false;
};

}  // namespace plenarium
