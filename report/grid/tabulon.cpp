#include "report/grid/tabulon.h"

#include <algorithm>

#include "platform/com/variant.h"
#include "report/grid/tabulon_error.h"
#include "report/grid/text_layout.h"
#include "report/grid/text_replace.h"

namespace tabulon {

namespace {

constexpr const char* kSongTi = "\xCB\xCE\xCC\xE5";  // 宋体 in GBK

std::vector<int64_t> PrefixSums(const std::vector<int>& sizes) {
    std::vector<int64_t> sums(sizes.size() + 1, 0);
    for (size_t i = 0; i < sizes.size(); ++i) sums[i + 1] = sums[i] + sizes[i];
    return sums;
}

}  // namespace

TTabulon::TTabulon(TTabulonSetup setup)
    : Hooks(setup.hooks ? std::move(setup.hooks) : MakeGridHooks()),
      Content(setup.content ? std::move(setup.content) : MakeContentEngines()),
      Storage(setup.storage ? std::move(setup.storage) : MakeStorageEngines()) {
    ActiveFormCreate();
}

TTabulon::~TTabulon() = default;

// ---- Events ----

void TTabulon::SetEventSink(ITabulonEvents* sink) {
    ownedSink_.reset();
    sink_ = sink;
}

void TTabulon::SetEventSink(std::shared_ptr<ITabulonEvents> owned) {
    sink_ = owned.get();
    ownedSink_ = std::move(owned);
}

void TTabulon::Fire(FunctionRef<void(ITabulonEvents&)> fire) {
    ITabulonEvents* sink = sink_;
    if (!sink) return;
    // The host may disconnect inside the event; an adapter we own lives on
    // until the call is back.
    std::shared_ptr<ITabulonEvents> keep = ownedSink_;
    try {
        fire(*sink);
    } catch (...) {
        // A failing sink is not retried, and its failure is not ours.
    }
}

void TTabulon::FireError(std::string_view message) {
    std::u16string text = platform::com::Utf8ToUtf16(message);
    Fire([&](ITabulonEvents& s) { s.OnError(text); });
}

void TTabulon::FireBeginPrintDoc(int printerHandle) {
    Fire([&](ITabulonEvents& s) { s.OnBeginPrintDoc(printerHandle); });
}

void TTabulon::FireEndPrintDoc(int printerHandle) {
    Fire([&](ITabulonEvents& s) { s.OnEndPrintDoc(printerHandle); });
}

bool TTabulon::FireKeyPress(char16_t& key) {
    int16_t value = static_cast<int16_t>(key);
    Fire([&](ITabulonEvents& s) { s.OnKeyPress(value); });
    uint16_t answer = static_cast<uint16_t>(value);
    if (key < 0x80) {
        // The key becomes the low byte of the answer: 0 is none, and a byte
        // from 0x80 up would be half a double-byte character.
        uint8_t low = answer & 0xFF;
        if (low == 0 || low >= 0x80) return false;
        key = low;
        return true;
    }
    // A double-byte character can be swallowed, not replaced by a byte.
    return answer != 0;
}

void TTabulon::FireInputChange() {
    // -1 (none) goes out as 0.
    int col = InputCol + 1, row = InputRow + 1;
    Fire([&](ITabulonEvents& s) { s.OnInputChange(col, row); });
}

void TTabulon::FireSelectChange() {
    int c1 = SelectCol1 + 1, r1 = SelectRow1 + 1, c2 = SelectCol2 + 1, r2 = SelectRow2 + 1;
    Fire([&](ITabulonEvents& s) { s.OnSelectChange(c1, r1, c2, r2); });
}

void TTabulon::ReportException(std::string_view message) {
    if (!ScriptErrorShown && HasEventSink()) FireError("控件错误，" + std::string(message));
    ScriptErrorShown = false;
}

// ---- Lifecycle ----

void TTabulon::ActiveFormCreate() {
    // 1. Sizes and the font of new cells.
    ControlVersion = "2.5.0.0";
    PoleWidth = 43;
    PoleHeight = 17;
    LeftCol = 0;
    TopRow = 0;
    ColCount = 30;
    RowCount = 100;
    RightWidth = 16;
    BottomHeight = 16;
    CellWidth = 80;
    CellHeight = 19;
    FontName = kSongTi;
    FontSize = 12;
    // 2-3. Headers and cells.
    BuildGrid();
    // 4. Painting, colours, view and mouse state.
    Painted = true;
    PoleSelectColor = RGB(198, 211, 239);
    CellSelectColor1 = RGB(181, 203, 239);
    PoleColor = RGB(239, 239, 222);
    PoleSeparatorColor = RGB(173, 170, 156);
    CellSeparatorColor = RGB(198, 195, 198);
    ResetViewState();
    Saved = true;
    Charts.clear();
    // 5. Print settings, page fonts, flags, database settings.
    SelectColorRGB = {181, 203, 239, 18, 38, 70};
    PrintPictureAsDDB = true;
    ResetSettings();
    // 6.
    RestartView();
    // 7. The scroll bars' change handlers. 9. Header colours: the window
    // does it when it is made. 8. Exceptions in this control's handlers are
    // reported by its own guard, never through a process-wide hook.
    BindScrollBars(true);
    if (View) View->LayoutPanels();
}

void TTabulon::NewReport(int colCount, int rowCount) {
    // 1.
    if (colCount <= 0 || rowCount <= 0) return;
    CheckGridSize(colCount, rowCount);
    // 2. The editor's text is discarded.
    Hooks->CancelCellEditor(*this);
    Editing = false;
    // 3. No OnLeftChange/OnTopChange from the positions set below.
    BindScrollBars(false);
    // 4.
    ClearReport();
    // 5.
    LeftCol = 0;
    TopRow = 0;
    ColCount = colCount;
    RowCount = rowCount;
    BuildGrid();
    Painted = true;
    // 6. Sizes, fonts and colours of new cells keep their values.
    const TCellMarks before = Marks();
    ResetViewState();
    ResetSettings();
    // 7.
    RestartView();
    BindScrollBars(true);
    // 8.
    Saved = true;
    RepaintIfPainted();
    // 9.
    FireMarkChanges(before);
}

void TTabulon::RestartView() {
    Storage->PaginateColumns(*this);
    Storage->PaginateRows(*this);
    Hooks->RefreshVisibleCounts(*this);
    Hooks->UpdateScrollBars(*this);
    Hooks->SetScrollPositions(*this, 1, 1);
}

TTabulon::TCellMarks TTabulon::Marks() const {
    return {InputCol, InputRow, SelectCol1, SelectRow1, SelectCol2, SelectRow2};
}

void TTabulon::FireMarkChanges(const TCellMarks& before, bool inputMoved) {
    const TCellMarks now = Marks();
    if (inputMoved || before[0] != now[0] || before[1] != now[1]) FireInputChange();
    // The input-change handler may have changed the selection: read it anew.
    const TCellMarks later = Marks();
    if (!std::equal(before.begin() + 2, before.end(), later.begin() + 2)) FireSelectChange();
}

void TTabulon::ClearReport() {
    // 1.
    ColPole.Sizes.clear();
    ColPole.Titles.clear();
    RowPole.Sizes.clear();
    RowPole.Titles.clear();
    // 2. A cell's destruction frees what it owns.
    std::vector<std::vector<TReportCell>>().swap(Cells);
    // 3.
    Content->FreeCharts(*this);
    // 4. This control's own hint: another control's is none of its business.
    if (NoteHintCol != -1 && NoteHintRow != -1 && NoteHintWindow) {
        NoteHintCol = -1;
        NoteHintRow = -1;
        NoteHintWindow.reset();
    }
    // 5.
    if (HasReportPicture) {
        HasReportPicture = false;
        ReportPicture.reset();
    }
    // 6.
    Content->ClearDatabaseLists(*this);
}

void TTabulon::ResetViewState() {
    InputCol = InputRow = -1;
    SelectCol1 = SelectRow1 = SelectCol2 = SelectRow2 = -1;
    ColHeaderDragging = RowHeaderDragging = CellDragging = false;
    WholeColsSelected = WholeRowsSelected = false;
    CellDblClicked = ColHeaderDblClicked = RowHeaderDblClicked = false;
    ColEdges.clear();
    RowEdges.clear();
    ColSeparatorHot = RowSeparatorHot = -1;
    ColResizing = RowResizing = ColResized = RowResized = false;
    ResizeLastX = ResizeLastY = 0;
    Editing = false;
    DroppedCell.clear();
    PressedButton.clear();
    CheckPressed = RadioPressed = false;
    SelectedChart.clear();
    ChartPointDrag = TChartPointDrag{};
    ChartMoving = false;
    ChartMoveX = ChartMoveY = 0;
    HandleDragging = false;
    HandleDragX = HandleDragY = 0;
    WheelAccum = 0;
    NoteHintWindow.reset();
    NoteHintCol = NoteHintRow = -1;
}

// What a new report resets beyond the view state.
void TTabulon::ResetSettings() {
    EnterTo = 1;
    SeparatorLine = false;
    FrozenColStart = FrozenColEnd = FrozenRowStart = FrozenRowEnd = 0;
    ExecuteScript = true;
    MoveChart = true;
    UpdateChart = true;
    ColPageBreaks.clear();
    RowPageBreaks.clear();
    ColPageStarts.clear();
    RowPageStarts.clear();
    PageWidths.clear();
    PageHeights.clear();
    GridLine = true;
    PoleReadOnly = false;
    CellReadOnly = false;
    HasReportPicture = false;
    ReportPicture.reset();
    DisplayZero = true;
    Print = DefaultPrintSettings();
    Database = TDatabaseSettings{};
    FieldCells.clear();
}

void TTabulon::Repaint() {
    if (View) View->Repaint();
}

platform::com::HRESULT TTabulon::Change(FunctionRef<void()> change, unsigned steps) {
    const TCellMarks before = Marks();
    if (steps & csCommit) {
        Hooks->CommitCellEditor(*this);
        Editing = false;
    }
    change();
    if (steps & csUnsave) Saved = false;
    if (steps & csRepaint) RepaintIfPainted();
    if (steps & csEvents) FireMarkChanges(before);
    return platform::com::S_OK;
}

void TTabulon::BindScrollBars(bool bound) {
    HorzBar.Bound = bound;
    VertBar.Bound = bound;
}

TTextMeasurer& TTabulon::Measurer() {
    if (!measurer_) measurer_ = std::make_unique<TTextMeasurer>(Services);
    return *measurer_;
}

// ---- Records ----

void TTabulon::InitCell(TReportCell& cell) {
    cell = TReportCell{};
    cell.Width = CellWidth;
    cell.Height = CellHeight;
    cell.Font = NewCellFont();
}

const TCellFont& TTabulon::NewCellFont() {
    if (!(defaultFont_.Name() == FontName && defaultFont_.Size() == FontSize &&
          defaultFont_.Color() == 0 && defaultFont_.Style() == 0 &&
          defaultFont_.Charset() == DEFAULT_CHARSET))
        defaultFont_ = TCellFont(FontName, FontSize);
    return defaultFont_;
}

void TTabulon::BuildGrid() {
    // Built aside and swapped in, so a failure leaves the old grid whole.
    TReportPole colPole, rowPole;
    colPole.Orientation = 0;
    colPole.Count = ColCount;
    colPole.Size = PoleHeight;
    colPole.Sizes.assign(ColCount, CellWidth);
    colPole.Titles.reserve(ColCount);
    for (int i = 0; i < ColCount; ++i) colPole.Titles.push_back(ColumnLetters(i));
    rowPole.Orientation = 1;
    rowPole.Count = RowCount;
    rowPole.Size = PoleWidth;
    rowPole.Sizes.assign(RowCount, CellHeight);
    rowPole.Titles.reserve(RowCount);
    for (int i = 0; i < RowCount; ++i) rowPole.Titles.push_back(RowTitle(i));

    const TCellFont& font = NewCellFont();
    std::vector<std::vector<TReportCell>> cells(ColCount);
    int64_t x = 0;
    for (int c = 0; c < ColCount; ++c) {
        std::vector<TReportCell>& column = cells[c];
        column.resize(RowCount);
        int64_t y = 0;
        for (TReportCell& cell : column) {
            cell.X = static_cast<int>(x);
            cell.Y = static_cast<int>(y);
            cell.Width = CellWidth;
            cell.Height = CellHeight;
            cell.Font = font;
            y += CellHeight;
        }
        x += CellWidth;
    }
    ColPole = std::move(colPole);
    RowPole = std::move(rowPole);
    Cells = std::move(cells);
}

void TTabulon::AddColumns(int count) {
    if (count <= 0) return;
    CheckGridSize(int64_t(ColCount) + count, RowCount);
    const int first = ColCount;
    std::vector<int64_t> rowTops = PrefixSums(RowPole.Sizes);
    int64_t x = PrefixSums(ColPole.Sizes).back();
    ColCount += count;
    ColPole.Count = ColCount;
    ColPole.Sizes.resize(ColCount, CellWidth);
    for (int c = first; c < ColCount; ++c) ColPole.Titles.push_back(ColumnLetters(c));
    Cells.resize(ColCount);
    for (int c = first; c < ColCount; ++c) {
        std::vector<TReportCell>& column = Cells[c];
        column.resize(RowCount);
        for (int r = 0; r < RowCount; ++r) {
            TReportCell& cell = column[r];
            InitCell(cell);
            cell.X = static_cast<int>(x);
            cell.Y = static_cast<int>(rowTops[r]);
            cell.Height = RowPole.Sizes[r];
        }
        x += CellWidth;
    }
}

void TTabulon::AddRows(int count) {
    if (count <= 0) return;
    CheckGridSize(ColCount, int64_t(RowCount) + count);
    const int first = RowCount;
    std::vector<int64_t> colLefts = PrefixSums(ColPole.Sizes);
    int64_t top = PrefixSums(RowPole.Sizes).back();
    RowCount += count;
    RowPole.Count = RowCount;
    RowPole.Sizes.resize(RowCount, CellHeight);
    for (int r = first; r < RowCount; ++r) RowPole.Titles.push_back(RowTitle(r));
    for (int c = 0; c < ColCount; ++c) {
        std::vector<TReportCell>& column = Cells[c];
        column.resize(RowCount);
        int64_t y = top;
        for (int r = first; r < RowCount; ++r) {
            TReportCell& cell = column[r];
            InitCell(cell);
            cell.X = static_cast<int>(colLefts[c]);
            cell.Y = static_cast<int>(y);
            cell.Width = ColPole.Sizes[c];
            y += CellHeight;
        }
    }
}

void TTabulon::ResizeColumn(int col, int width) {
    if (col < 1 || col > ColCount || width < 0 || width > kMaxColumnWidth) return;
    const int c = col - 1;
    const int delta = width - ColPole.Sizes[c];
    ColPole.Sizes[c] = width;
    for (int later = c + 1; later < ColCount; ++later)
        for (TReportCell& cell : Cells[later]) cell.X += delta;
    for (TReportCell& cell : Cells[c]) cell.Width += delta;
    for (int earlier = 0; earlier < c; ++earlier)
        for (TReportCell& cell : Cells[earlier])
            if (cell.CellSign == 1 && cell.EndCol >= c) cell.Width += delta;
    for (int r = 0; r < RowCount; ++r) {
        const TReportCell& cell = Cells[c][r];
        if (cell.CellSign == 2)
            Hooks->LayoutCell(*this, cell.MasterCol, cell.MasterRow);
        else
            Hooks->LayoutCell(*this, c, r);
    }
}

void TTabulon::ResizeRow(int row, int height) {
    if (row < 1 || row > RowCount || height < 0 || height > kMaxRowHeight) return;
    const int r = row - 1;
    const int delta = height - RowPole.Sizes[r];
    RowPole.Sizes[r] = height;
    for (std::vector<TReportCell>& column : Cells) {
        for (int later = r + 1; later < RowCount; ++later) column[later].Y += delta;
        column[r].Height += delta;
        for (int earlier = 0; earlier < r; ++earlier) {
            TReportCell& cell = column[earlier];
            if (cell.CellSign == 1 && cell.EndRow >= r) cell.Height += delta;
        }
    }
    for (int c = 0; c < ColCount; ++c) {
        const TReportCell& cell = Cells[c][r];
        if (cell.CellSign == 2)
            Hooks->LayoutCell(*this, cell.MasterCol, cell.MasterRow);
        else
            Hooks->LayoutCell(*this, c, r);
    }
}

bool TTabulon::MatchCellText(int col, int row, bool wholeText, bool caseSensitive,
                             std::string_view findText, int& foundCol, int& foundRow) const {
    if (col < 0 || col >= ColCount || row < 0 || row >= RowCount) return false;
    const bool match = TextMatches(Cells[col][row].Text.view(), findText, caseSensitive, wholeText);
    if (match) {
        foundCol = col;
        foundRow = row;
    }
    return match;
}

bool TTabulon::FindAlias(std::string_view alias, int& col, int& row) const {
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r)
            if (Cells[c][r].Extra.get().Alias == alias) {
                col = c;
                row = r;
                return true;
            }
    return false;
}

}  // namespace tabulon
