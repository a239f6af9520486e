#pragma once
// TTabulon: one report control's report and view state, without any window.
// Every part of the control reads and writes these fields directly; members
// of ITabulon reach them through TabulonControl. Columns and rows are 0-based
// here, -1 for none; 1-based (0 for none) at the interface and in events.
#include <QRect>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/result.h"
#include "report/grid/function_ref.h"
#include "report/grid/grid_seams.h"
#include "report/grid/report_records.h"
#include "report/grid/report_settings.h"
#include "report/grid/services.h"
#include "tabulon/itabulon_events.h"

namespace tabulon {

class ITabulon;
class TTextMeasurer;

// A scroll bar as the control sees it, with or without a window: positions
// are 1-based, position p shows the 0-based column (row) p - 1 first, and
// code may set any position from Min to Max (a user reaches at most
// Max - PageSize + 1). While Bound, a change of position runs the bar's
// change handler. The window's scroll bars only mirror this.
struct TScrollBarState {
    int Min = 1;
    int Max = 1;
    int Position = 1;
    int PageSize = 1;
    int LargeChange = 1;
    int SmallChange = 1;
    bool Bound = true;
};

// Replacements for the seams a new report would otherwise make with Make*().
struct TTabulonSetup {
    std::unique_ptr<IGridHooks> hooks;
    std::unique_ptr<IContentEngines> content;
    std::unique_ptr<IStorageEngines> storage;
};

class TTabulon {
public:
    // Runs ActiveFormCreate: the default report of 30 columns by 100 rows.
    explicit TTabulon(TTabulonSetup setup = {});
    ~TTabulon();
    TTabulon(const TTabulon&) = delete;
    TTabulon& operator=(const TTabulon&) = delete;

    // ---- View ----
    int LeftCol = 0;  // first scrolled column shown; at least FrozenColEnd
    int TopRow = 0;
    int VisibleColCount = 0;  // columns shown from LeftCol
    int VisibleRowCount = 0;
    bool LastColFits = false;  // the last shown column is the grid's last and fits
    bool LastRowFits = false;
    TScrollBarState HorzBar;  // LeftCol + 1, from FrozenColEnd + 1 to ColCount
    TScrollBarState VertBar;  // TopRow + 1
    // The form's client size: the window keeps it up to date; without one
    // it is the form's design size.
    int ClientWidth = 688;
    int ClientHeight = 453;
    // The window's strips report their resizes (unbound while a member sets
    // a strip's size itself).
    bool StripResizeBound = true;
    bool Painted = true;  // painting on; changes repaint only while it is set
    int PoleWidth = 43;   // row header width
    int PoleHeight = 17;  // column header height
    TColor PoleSelectColor = RGB(198, 211, 239);
    TColor CellSelectColor1 = RGB(181, 203, 239);
    TColor PoleColor = RGB(239, 239, 222);
    TColor PoleSeparatorColor = RGB(173, 170, 156);
    TColor CellSeparatorColor = RGB(198, 195, 198);
    int RightWidth = 16;    // vertical scroll-bar strip
    int BottomHeight = 16;  // horizontal scroll-bar strip
    int CellWidth = 80;     // of every new column
    int CellHeight = 19;    // of every new row
    std::string FontName;   // of every new cell (GBK)
    int FontSize = 12;

    // ---- Input cell, selection, mouse state ----
    int InputCol = -1;
    int InputRow = -1;
    int SelectCol1 = -1;
    int SelectRow1 = -1;
    int SelectCol2 = -1;
    int SelectRow2 = -1;
    bool ColHeaderDragging = false;
    bool RowHeaderDragging = false;
    bool CellDragging = false;
    bool WholeColsSelected = false;
    bool WholeRowsSelected = false;
    bool CellDblClicked = false;
    bool ColHeaderDblClicked = false;
    bool RowHeaderDblClicked = false;
    std::vector<int> ColEdges;  // left edges of the shown columns, frozen ones first
    std::vector<int> RowEdges;
    int ColSeparatorHot = -1;
    int RowSeparatorHot = -1;
    bool ColResizing = false;
    bool RowResizing = false;
    bool ColResized = false;
    bool RowResized = false;
    int ResizeLastX = 0;
    int ResizeLastY = 0;
    bool Editing = false;  // an in-place editor is open
    bool CtrlHeld = false;
    int EditorLastCol = 0;
    int EnterTo = 1;  // 0 right, 1 down, 2 left, 3 up
    std::vector<THotZone> HotZones;
    int64_t DragDueMs = -1;     // clock time of the next step of a scrolling drag, -1 none
    std::string DroppedCell;    // "col,row" of the open drop-down list
    std::string PressedButton;  // "col,row" of the held button
    bool CheckPressed = false;
    bool RadioPressed = false;
    std::string SelectedChart;
    std::vector<std::unique_ptr<TOwned>> SizeHandles;  // of the selected chart
    TChartPointDrag ChartPointDrag;
    bool ChartMoving = false;
    int ChartMoveX = 0;
    int ChartMoveY = 0;
    bool SeparatorLine = false;   // outline the print area and page ends
    bool HandleDragging = false;  // a chart's sizing handle
    int HandleDragX = 0;
    int HandleDragY = 0;
    bool LinkPressed = false;
    bool ExecuteScript = true;
    std::array<int, 6> SelectColorRGB{181, 203, 239, 18, 38, 70};
    std::unique_ptr<TOwned> ResizeHint;
    QRect ResizeHintRect;
    bool MoveChart = true;
    bool UpdateChart = true;
    std::vector<int> ColPageBreaks;
    std::vector<int> RowPageBreaks;
    int WheelAccum = 0;
    bool GridLine = true;
    bool PrintPictureAsDDB = true;
    bool PoleReadOnly = false;
    bool CellReadOnly = false;
    bool HasReportPicture = false;
    std::unique_ptr<QImage> ReportPicture;
    std::vector<TDatabaseField> FieldCells;

    // ---- The report ----
    std::vector<std::vector<TReportCell>> Cells;  // [column][row]
    TReportPole ColPole;
    TReportPole RowPole;
    int ColCount = 30;
    int RowCount = 100;
    bool Saved = true;  // false after every change of the report
    std::string ControlVersion = "2.5.0.0";
    int FrozenColEnd = 0;  // 1-based last frozen = 0-based first scrolling
    int FrozenRowEnd = 0;
    int FrozenColStart = 0;
    int FrozenRowStart = 0;
    bool DisplayZero = true;
    std::vector<TChartData> Charts;
    TPrintSettings Print;
    std::vector<int> ColPageStarts;  // written by pagination
    std::vector<int> RowPageStarts;
    std::vector<int> PageWidths;
    std::vector<int> PageHeights;
    bool ScriptErrorShown = false;
    TDatabaseSettings Database;
    // The most bytes a report stream may take when it is read (a report
    // file, the inflated payload of a report string); larger ones are
    // treated as damaged.
    size_t MaxStreamBytes = size_t(256) << 20;

    // The cell-note hint of this control: its window and the cell it shows.
    std::unique_ptr<TOwned> NoteHintWindow;
    int NoteHintCol = -1;
    int NoteHintRow = -1;

    // ---- Collaborators ----
    std::unique_ptr<IGridHooks> Hooks;
    std::unique_ptr<IContentEngines> Content;
    std::unique_ptr<IStorageEngines> Storage;
    ITabulonView* View = nullptr;  // null while the control has no window
    ITabulon* Self = nullptr;      // the control's interface, for keys that call its members
    TServices Services;

    // ---- Events ----
    // Connects the host's sink (null disconnects); `owned` sinks (the
    // dispatch adapter) are kept alive while an event runs through them.
    void SetEventSink(ITabulonEvents* sink);
    void SetEventSink(std::shared_ptr<ITabulonEvents> owned);
    bool HasEventSink() const { return sink_ != nullptr; }
    // Calls `fire` with the sink when one is connected. A sink that throws
    // is not retried and does not unwind through the control. The sink may
    // call back into the control and may release it.
    void Fire(FunctionRef<void(ITabulonEvents&)> fire);
    // OnError with a message (UTF-8).
    void FireError(std::string_view message);
    void FireBeginPrintDoc(int printerHandle);
    void FireEndPrintDoc(int printerHandle);
    // OnKeyPress with a typed character; false when the host swallowed it,
    // else `key` is what typing goes on with.
    bool FireKeyPress(char16_t& key);
    // OnInputChange / OnSelectChange with the current cell and selection,
    // 1-based, -1 sent as 0.
    void FireInputChange();
    void FireSelectChange();
    // An exception that escaped one of this control's handlers: OnError with
    // "控件错误，" + message unless a script error was shown already; the
    // flag is cleared either way.
    void ReportException(std::string_view message);

    // ---- Lifecycle ----
    // Every default of a new control, in the creation handler's order.
    void ActiveFormCreate();
    // The headers and cells of ColCount x RowCount default cells
    // (CellWidth, CellHeight, the font of new cells); the old grid goes.
    void BuildGrid();
    // Replaces the report by an empty one of the given size; nothing when
    // either count is 0 or less. Throws TabulonError(E_INVALIDARG) past the
    // size limits, before any change.
    void NewReport(int colCount, int rowCount);
    // Frees the report's content; counts and settings stay, the caller
    // rebuilds the grid.
    void ClearReport();
    // The reset of the view state that new and loaded reports share: input
    // cell and selection none, mouse, drag and resize state cleared, editing
    // off, no chart selected, wheel at 0, the note hint forgotten.
    void ResetViewState();
    // Repaints the control (when it has a window).
    void Repaint();
    void RepaintIfPainted() {
        if (Painted) Repaint();
    }
    void InvalidatePaint() { Painted = false; }
    void ValidatePaint() {
        Painted = true;
        Repaint();
    }

    // The steps a changing member of the interface takes after its argument
    // test passed, each when `steps` names it: commit the editor and clear
    // Editing (csCommit), make the change, clear Saved (csUnsave), repaint
    // when Painted (csRepaint), then OnInputChange and OnSelectChange for
    // what moved (csEvents).
    enum TChangeSteps : unsigned { csCommit = 1, csUnsave = 2, csRepaint = 4, csEvents = 8 };
    platform::com::HRESULT Change(FunctionRef<void()> change, unsigned steps);
    // Every step; a member that only sets a flag passes flagOnly and skips
    // the editor and the events.
    platform::com::HRESULT Mutate(FunctionRef<void()> change, bool flagOnly = false) {
        return Change(change,
                      flagOnly ? csUnsave | csRepaint : csCommit | csUnsave | csRepaint | csEvents);
    }
    // A change of the view: every step but clearing Saved.
    platform::com::HRESULT MutateView(FunctionRef<void()> change) {
        return Change(change, csCommit | csRepaint | csEvents);
    }
    // Binds (unbinds) both scroll bars' change handlers.
    void BindScrollBars(bool bound);
    // After the grid was replaced: pagination, visible counts, scroll bars
    // at their first positions.
    void RestartView();

    // The control's one text measurer.
    TTextMeasurer& Measurer();

    // ---- Records ----
    // A cell with the defaults of a new cell (InitCell).
    void InitCell(TReportCell& cell);
    // The font of new cells (FontName, FontSize, black, no style), one
    // record shared by them all.
    const TCellFont& NewCellFont();
    // Append default columns (rows); nothing for count <= 0. Throws
    // TabulonError past the size limits, before any change.
    void AddColumns(int count);
    void AddRows(int count);
    // Set one 1-based column's width (row's height); the cells after it move,
    // the blocks over it resize, the affected cells are laid out again.
    // Nothing for an index out of range or a size out of 0..the limit.
    void ResizeColumn(int col, int width);
    void ResizeRow(int row, int height);
    // The cell test of Find: does the 0-based cell's Text equal (WholeText)
    // or contain FindText? Case is folded for ASCII letters only when not
    // CaseSensitive, and a match never starts inside a double-byte
    // character. On a match FoundCol/FoundRow receive the cell.
    bool MatchCellText(int col, int row, bool wholeText, bool caseSensitive,
                       std::string_view findText, int& foundCol, int& foundRow) const;
    // Column by column, top to bottom: the first cell whose alias is `alias`.
    bool FindAlias(std::string_view alias, int& col, int& row) const;

    // Input cell and selection corners, to tell what a change moved.
    using TCellMarks = std::array<int, 6>;
    TCellMarks Marks() const;
    // OnInputChange when the input cell moved since `before` (or
    // `inputMoved` says it moved onto its own coordinates), then
    // OnSelectChange when the selection did (read after the first event).
    void FireMarkChanges(const TCellMarks& before, bool inputMoved = false);

private:
    void ResetSettings();

    ITabulonEvents* sink_ = nullptr;
    std::shared_ptr<ITabulonEvents> ownedSink_;
    TCellFont defaultFont_;  // shared by new cells; follows FontName/FontSize
    std::unique_ptr<TTextMeasurer> measurer_;
};

}  // namespace tabulon
