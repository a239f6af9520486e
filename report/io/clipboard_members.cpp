// The interface members that copy, cut and paste cells and charts through
// the clipboard.
#include <QBuffer>
#include <QImage>

#include "platform/com/variant.h"
#include "report/content/chart_model.h"
#include "report/content/chart_series.h"
#include "report/content/chart_snapshot.h"
#include "report/content/chart_windows.h"
#include "report/grid/member_support.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/text_replace.h"
#include "report/grid/view_geometry.h"
#include "report/io/clipboard_formats.h"
#include "report/io/foreign_text.h"
#include "report/io/range_stream.h"
#include "report/io/report_stream.h"
#include "report/io/stream/report_text.h"
#include "report/io/text_exchange.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

const TClipFormatInfo& ClipFormat(TClipFormat format) {
    for (const TClipFormatInfo& f : kClipFormats)
        if (f.format == format) return f;
    return kClipFormats[0];
}

bool Offered(const std::vector<std::string>& offered, TClipFormat format) {
    const TClipFormatInfo& f = ClipFormat(format);
    for (const std::string& o : offered)
        if (o == f.key ||
            (f.offered && LowerAscii(o).find(LowerAscii(f.offered)) != std::string::npos))
            return true;
    return false;
}

std::string FrameClipboardStream(std::string_view stream) {
    std::string text(kClipboardPrefix);
    text.append(EncodeBase64Lines(stream)).append("#");
    text.push_back('\0');
    return text;
}

namespace {

using TClipData = std::vector<std::pair<std::string, std::string>>;

std::string Key(TClipFormat format) { return ClipFormat(format).key; }

std::string Utf8(std::string_view gbk) { return platform::com::Utf16ToUtf8(GbkToWide(gbk)); }

// The report's text of clipboard text: GBK, refused (E_INVALIDARG) when it
// holds a character GBK cannot.
std::string ClipboardText(ITabulonClipboard& clipboard, TClipFormat format) {
    return WideToGbk(platform::com::Utf8ToUtf16(clipboard.Data(Key(format))));
}

// The range stream in a "tabulon" text; none without the prefix or "#".
std::optional<std::string> FramedStream(const TTabulon& r, std::string_view text) {
    const size_t end = text.find('#');
    if (text.substr(0, kClipboardPrefix.size()) != kClipboardPrefix ||
        end == std::string_view::npos)
        return std::nullopt;
    const std::string_view base64 =
        text.substr(kClipboardPrefix.size(), end - kClipboardPrefix.size());
    return DecodeBase64(base64, r.MaxStreamBytes).value_or(std::string());
}

// Puts the cells on the clipboard: their text and their range stream.
void CopyRange(TTabulon& r, const TRange& g) {
    const std::string text = RangeText(r, g.c1, g.r1, g.c2, g.r2, "\t", false);
    const std::string stream = WriteRangeStream(r, 1, g.c1, g.r1, g.c2, g.r2, {});
    CheckStreamReadable(r, stream.size());
    r.Services.Clipboard().SetData({{Key(TClipFormat::Text), Utf8(text)},
                                    {Key(TClipFormat::Range), FrameClipboardStream(stream)}});
}

// Puts the chart on the clipboard: its picture and its range stream.
void CopyChart(TTabulon& r, const TChartData& chart) {
    TClipData data;
    const QImage picture = ChartSnapshot(r, chart);
    if (!picture.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        data.emplace_back(Key(TClipFormat::Bitmap), png.toStdString());
    }
    const std::string stream = WriteRangeStream(r, 0, -1, -1, -1, -1, chart.Name);
    CheckStreamReadable(r, stream.size());
    data.emplace_back(Key(TClipFormat::Object), FrameClipboardStream(stream));
    r.Services.Clipboard().SetData(data);
}

// Only an empty text on the clipboard.
void EmptyClipboardText(TTabulon& r) {
    r.Services.Clipboard().SetData({{Key(TClipFormat::Text), ""}});
}

// The selection from the start cell to the end, widened over blocks; the
// input cell its top left.
void SelectPasted(TTabulon& r, int col, int row, int endCol, int endRow) {
    int c1 = col, r1 = row, c2 = endCol, r2 = endRow;
    ExpandToMergedBlocks(r, c1, r1, c2, r2);
    r.SelectCol1 = c1;
    r.SelectRow1 = r1;
    r.SelectCol2 = c2;
    r.SelectRow2 = r2;
    r.InputCol = c1;
    r.InputRow = r1;
}

// The selected pasted chart, its handles around it.
void SelectPastedChart(TTabulon& r, int id) {
    EnsureSizeHandles(r);
    MoveChartPanels(r, true);
    MoveChartPanels(r, false);
    if (const TChartData* chart = FindChartById(r, id)) {
        r.SelectedChart = chart->Name;
        if (const TChartObject* object = ChartObject(*chart)) PlaceSizeHandles(r, *object);
        const std::u16string name = GbkToWide(chart->Name);
        r.Fire([&](ITabulonEvents& s) { s.OnSelectObject(1, name); });
    }
    r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = -1;
    r.InputCol = r.InputRow = -1;
}

// The formats Paste tries, in its order, plain text last.
constexpr TClipFormat kPasteOrder[] = {TClipFormat::Range, TClipFormat::Object, TClipFormat::Biff8,
                                       TClipFormat::Html,  TClipFormat::Csv,    TClipFormat::Biff3};

}  // namespace

HRESULT TabulonControl::Impl_CopyCell(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2) {
    TTabulon& r = *report_;
    const std::optional<TRange> g = ValidRange(r, aCol1, aRow1, aCol2, aRow2);
    if (!g || CutsBlock(r, *g)) return S_OK;
    return r.Change(
        [&] {
            // The editor's commit may have changed the grid.
            if (ValidRange(r, aCol1, aRow1, aCol2, aRow2) && !CutsBlock(r, *g)) CopyRange(r, *g);
        },
        TTabulon::csCommit);
}

HRESULT TabulonControl::Impl_CutCell(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2) {
    TTabulon& r = *report_;
    const std::optional<TRange> g = ValidRange(r, aCol1, aRow1, aCol2, aRow2);
    if (!g || r.CellReadOnly || CutsBlock(r, *g)) return S_OK;
    return r.Change(
        [&] {
            if (!ValidRange(r, aCol1, aRow1, aCol2, aRow2) || CutsBlock(r, *g)) return;
            // A read-only cell stops the cut; a covered one is its block's.
            for (int c = g->c1; c <= g->c2; ++c)
                for (int w = g->r1; w <= g->r2; ++w) {
                    const TReportCell& cell = r.Cells[size_t(c)][size_t(w)];
                    if (cell.ReadOnly && cell.CellSign != 2) return EmptyClipboardText(r);
                }
            CopyRange(r, *g);
            for (int c = g->c1; c <= g->c2; ++c)
                for (int w = g->r1; w <= g->r2; ++w) {
                    if (!IsGridCell(r, c, w)) continue;
                    TReportCell& cell = r.Cells[size_t(c)][size_t(w)];
                    if (cell.Extra.has()) cell.Extra.edit().Expression.clear();
                    StoreWithEvents(r, c, w, std::string());
                }
        },
        TTabulon::csCommit | TTabulon::csUnsave | TTabulon::csRepaint);
}

HRESULT TabulonControl::Impl_CopyObject(const std::u16string& aObjectName) {
    TTabulon& r = *report_;
    if (const TChartData* chart = FindChart(r, WideToGbk(aObjectName))) CopyChart(r, *chart);
    return S_OK;
}

HRESULT TabulonControl::Impl_CutObject(const std::u16string& aObjectName) {
    TTabulon& r = *report_;
    const std::string name = WideToGbk(aObjectName);
    const int index = ChartIndex(r, name);
    if (r.CellReadOnly || index < 0) return S_OK;
    const TChartData& chart = r.Charts[size_t(index)];
    if (chart.ReadOnly == 1) {
        EmptyClipboardText(r);
    } else {
        if (r.SelectedChart == chart.Name) {
            r.Content->ParkSizeHandles(r);
            r.SelectedChart.clear();
        }
        CopyChart(r, chart);
        FreeChartAt(r, size_t(index));
    }
    r.Saved = false;
    r.RepaintIfPainted();
    return S_OK;
}

HRESULT TabulonControl::Impl_Paste(int32_t aCol, int32_t aRow, int32_t aSize) {
    TTabulon& r = *report_;
    // 1.
    if (!InGrid(r, aCol, aRow) || r.CellReadOnly) return S_OK;
    // 2.
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    // 3.
    ITabulonClipboard& clipboard = r.Services.Clipboard();
    const std::vector<std::string> offered = clipboard.Formats();
    TClipFormat chosen = TClipFormat::Text;
    for (TClipFormat format : kPasteOrder)
        if (Offered(offered, format)) {
            chosen = format;
            break;
        }
    std::string text;
    if (chosen == TClipFormat::Range || chosen == TClipFormat::Object)
        text = clipboard.Data(Key(chosen));
    else
        text = ClipboardText(clipboard, chosen == TClipFormat::Csv ? chosen : TClipFormat::Text);
    // 4.
    const TTabulon::TCellMarks before = r.Marks();
    const int col = aCol - 1, row = aRow - 1;
    // 5.
    switch (chosen) {
        case TClipFormat::Range:
        case TClipFormat::Object: {
            const std::optional<std::string> stream = FramedStream(r, text);
            if (!stream) return S_OK;
            if (chosen == TClipFormat::Range) {
                // A stream that is none pastes nothing: the start cell alone.
                int endCol = col, endRow = row;
                PasteRangeStream(r, col, row, aSize != 0, true, *stream, endCol, endRow);
                SelectPasted(r, col, row, endCol, endRow);
            } else {
                int id = -1, endRow = 0;
                PasteRangeStream(r, col, row, false, true, *stream, id, endRow);
                SelectPastedChart(r, id);
            }
            break;
        }
        default: {
            if (text.empty()) {
                if (chosen != TClipFormat::Biff8) return S_OK;
                break;
            }
            int endCol = 0, endRow = 0;
            switch (chosen) {
                case TClipFormat::Html:
                    PasteHtmlText(r, aCol, aRow, text, true, endCol, endRow);
                    break;
                case TClipFormat::Csv:
                    PasteDelimitedText(r, aCol, aRow, text, ",", true, endCol, endRow);
                    break;
                case TClipFormat::Biff3:
                    PasteBiff3Text(r, aCol, aRow, text, true, endCol, endRow);
                    break;
                default:
                    PasteTabText(r, aCol, aRow, text, true, endCol, endRow);
                    break;
            }
            SelectPasted(r, col, row, endCol, endRow);
        }
    }
    // 6.
    r.WholeColsSelected = r.WholeRowsSelected = false;
    AfterResize(r, true);
    AfterResize(r, false);
    r.Hooks->ShowCellEditor(r);
    r.Saved = false;
    r.RepaintIfPainted();
    r.FireMarkChanges(before);
    return S_OK;
}

}  // namespace tabulon
