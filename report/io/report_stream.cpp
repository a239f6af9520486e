/*
 * Turns a whole report into one run of bytes and builds a report from such bytes.
 * WriteReportStream puts out the head, the properties, the headers, a block for each cell column
 * by column, the charts and a closing 0xFF. ReadReportStream tests both ends of the data, then
 * TStreamRead takes the blocks, keeping the counts, header sums and next cell that later blocks
 * are checked against. Tags and field order are held twice, in a write function and its read
 * function, and the two must change together. A failed read leaves its report partly filled, so
 * LoadReportStream reads into a spare one and takes the result over with SwapReadReport.
 */
#include "report/io/report_stream.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "report/content/chart_model.h"
#include "report/content/chart_series.h"
#include "report/content/chart_snapshot.h"
#include "report/content/chart_windows.h"
#include "report/grid/grid_structure.h"
#include "report/grid/grid_support.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_error.h"
#include "report/io/print_text/print_texts.h"

namespace tabulon {

namespace {

// Spelled as bytes so that comparing it with a font's name does not depend on the encoding of the
// source.
constexpr const char* kSongTi = "\xCB\xCE\xCC\xE5";  // 宋体 in GBK
// The fewest bytes of a cell block: tag, length, closing byte.
constexpr size_t kMinCellBlock = 6;
// The largest count a two-byte field can hold; WriteChartBlock cuts its series and cell lists to
// it so that the count written matches the items that follow.
constexpr size_t kMaxI2 = 65535;

// ---- Fields ----

void WriteFont(TStreamWriter& out, const TCellFont& f) {
    // The order is shared with ReadFont: name, size, colour, then one byte for each style. Nothing
    // marks the single fields, so a change of order here would be read as other values there.
    out.Str(1, f.Name());
    out.Int(2, f.Size());
    out.Color(f.Color());
    out.Flag(f.Bold());
    out.Flag(f.Italic());
    out.Flag(f.Underline());
    out.Flag(f.StrikeOut());
}

// A font record: name, size and colour, and the styles whose byte is 1
// added to `style`. A size no font member takes is damage.
bool ReadFont(TStreamReader& in, TCellFont& font, uint8_t style) {
    // The fields go into locals first, so `font` keeps its old value when a later field fails.
    std::string name;
    int32_t size;
    uint32_t color;
    if (!in.Str(1, name) || !in.Int(2, size) || !IsFontSize(size) || !in.Color(color))
        return false;
    // The order must be the one WriteFont uses for its four flags. A byte of 0 does not clear a
    // bit: with fsBold passed in `style` and a bold byte of 0, the font still comes out bold.
    for (uint8_t bit : {fsBold, fsItalic, fsUnderline, fsStrikeOut}) {
        bool on;
        if (!in.Flag(on)) return false;
        if (on) style |= bit;
    }
    font = TCellFont(std::move(name), size, color, style);
    return true;
}

// The font whose record WriteCellRecords leaves out. The reading side puts TCellFont() in its
// place, in Size and in MergeAt, so this test and that default have to describe the same font.
bool IsStreamDefaultFont(const TCellFont& f) {
    return f.Name() == kSongTi && f.Size() == 12 && f.Color() == 0 && f.Style() == 0;
}

// The bitmap is made before its length is written, as the length stands ahead of the bytes.
// Callers test with HasImage first, because BitmapFileBytes throws for an image it cannot save.
void WritePicture(TStreamWriter& out, const QImage& image) {
    const std::string bytes = BitmapFileBytes(image);
    out.Int(4, static_cast<int32_t>(bytes.size()));
    out.Raw(bytes);
}

// A picture: none for 0 bytes; throws for bytes that are no bitmap.
bool ReadPicture(TStreamReader& in, std::shared_ptr<QImage>& image) {
    // Count is given 1 as the size of an item because the count is in bytes. Bytes that are no
    // bitmap throw instead of returning false; LoadReportStream catches that and reports the text
    // as the damage.
    int32_t size;
    std::string_view bytes;
    if (!in.Count(4, 1, size) || !in.Raw(static_cast<size_t>(size), bytes)) return false;
    image.reset();
    if (size == 0) return true;
    auto made = std::make_shared<QImage>();
    if (!made->loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()), "BMP"))
        throw TabulonError(platform::com::E_FAIL, "图片不是位图");
    image = std::move(made);
    return true;
}

// A header's or scroll-bar strip's thickness the view can lay out: the
// painter adds it to positions on the screen.
// The largest side of a chart's panel read from a stream.
constexpr int32_t kMaxChartSide = 1 << 20;

// Used for the header sizes of sub-record 2 and the strip sizes of sub-record 26. Both bounds are
// accepted, so a strip of thickness 0 can be read.
bool IsStripSize(int32_t size) { return size >= 0 && size <= kMaxColumnWidth; }

// The flag alone is not enough: it may be set while the pointer is null or the image empty, and
// the callers dereference the pointer as soon as this is true.
bool HasImage(bool flag, const QImage* image) { return flag && image && !image->isNull(); }

// A millimetre text and its pixels; false for a text that is no number or
// a length no member takes (below 0, beyond kMaxLengthTenths). A leading
// "+" (as the print setup dialog once stored it) is dropped.
bool ReadLength(TStreamReader& in, std::string& mm, int& px) {
    // Works on a local text, so `mm` and `px` change together and only on success. "+25.4" is kept
    // as "25.4", since std::from_chars takes no leading plus; "25.4mm" is refused because the
    // number must reach the end of the text; "inf" parses as a number and needs the isfinite test.
    std::string text;
    if (!in.Str(1, text)) return false;
    if (text.starts_with('+')) text.erase(0, 1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    const std::optional<int64_t> tenths = MmTextTenths(text);
    if (!tenths || *tenths < 0 || *tenths > kMaxLengthTenths) return false;
    px = MmTextToPx(text);
    mm = std::move(text);
    return true;
}

// Page breaks: column or row indexes from 0 (a delete may leave them past
// the grid, never below it).
bool ReadBreaks(TStreamReader& in, std::vector<int>& items) {
    // The 4 given to Count is the size of one index. The loop below does not test its reads, so it
    // relies on the count having been checked against the bytes there are.
    int32_t count;
    if (!in.Count(4, 4, count)) return false;
    items.assign(static_cast<size_t>(count), 0);
    for (int& item : items) in.Int(4, item);
    return std::all_of(items.begin(), items.end(), [](int b) { return b >= 0; });
}

// ---- Writing ----

void WriteProperties(TStreamWriter& out, TTabulon& r) {
    // Sub-records are a tag and then bare fields with no length of their own, so each number here
    // must have a case in TStreamRead::Property that reads the same fields. A new member also
    // needs a line in SwapReadReport, or its value is lost with the spare report. Sub-record 1
    // comes first because reading it builds the grid.
    const TPrintSettings& p = r.Print;
    const size_t block = out.BeginBlock(0x20);
    out.Byte(1);
    out.Int(4, r.ColCount);
    out.Int(4, r.RowCount);
    out.Byte(2);
    out.Int(4, r.PoleWidth);
    out.Int(4, r.PoleHeight);
    out.Byte(3);
    out.Str(1, p.PrinterName);
    out.Byte(4);
    out.Str(1, p.PaperName);
    out.Byte(5);
    out.Str(1, p.PageWidth);
    out.Str(1, p.PageHeight);
    out.Byte(6);
    out.Enum(p.PrintOrientation, 1);
    out.Byte(7);
    out.Int(2, p.PrintCopies);
    out.Byte(8);
    out.Str(1, p.HeaderMargin);
    out.Str(1, p.FooterMargin);
    out.Byte(9);
    // Left, top, right, bottom: case 9 of Property reads the four texts in this order.
    for (const std::string* m : {&p.LeftMargin, &p.TopMargin, &p.RightMargin, &p.BottomMargin})
        out.Str(1, *m);
    out.Byte(10);
    out.Flag(p.PrintBorders);
    out.Byte(11);
    out.Flag(p.PrintBackColor);
    out.Byte(12);
    // Must stay ahead of sub-record 48, which carries the whole fonts. Read after it, this record
    // would replace the names of the left header's and left footer's fonts.
    out.Str(1, "");
    out.Int(2, 0);
    out.Byte(13);
    out.Str(2, p.PageTexts[prHeaderLeft]);
    out.Str(2, p.PageTexts[prFooterLeft]);
    out.Byte(14);
    for (int v : {p.LeftColCount, p.RightColCount, p.TopRowCount, p.BottomRowCount}) out.Int(4, v);
    out.Byte(15);
    // The zoom goes out as a whole percentage and the reader divides by 100: 1.25 is written as
    // 125. Rounding matters because 1.15 * 100 falls just under 115 in floating point and would be
    // cut to 114.
    out.Int(2, RoundEven(p.PrintZoom * 100));
    out.Byte(16);
    out.Flag(p.PrintAll);
    out.Str(1, p.PrintArea);
    out.Byte(17);
    // Stored as a flag, so an order other than 0 comes back as 1.
    out.Flag(p.PrintOrder != 0);
    out.Byte(18);
    out.Flag(r.SeparatorLine);
    out.Byte(19);
    // Starts come before ends, column before row within each pair; case 19 relies on it.
    for (int v : {r.FrozenColStart, r.FrozenRowStart, r.FrozenColEnd, r.FrozenRowEnd})
        out.Int(4, v);
    out.Byte(20);
    out.Byte(static_cast<uint8_t>(r.EnterTo));
    out.Byte(21);
    out.Flag(r.MoveChart);
    out.Byte(22);
    // Column breaks first, then row breaks, each list led by its four-byte count. ReadBreaks runs
    // twice in the same order.
    for (const std::vector<int>* breaks : {&r.ColPageBreaks, &r.RowPageBreaks}) {
        out.Int(4, static_cast<int32_t>(breaks->size()));
        for (int b : *breaks) out.Int(4, b);
    }
    out.Byte(23);
    out.Flag(r.UpdateChart);
    out.Byte(24);
    out.Flag(r.ExecuteScript);
    out.Byte(25);
    out.Flag(r.GridLine);
    out.Byte(26);
    out.Int(4, r.RightWidth);
    out.Int(4, r.BottomHeight);
    out.Byte(27);
    out.Int(4, p.PaperSize);
    out.Byte(28);
    out.Flag(r.PoleReadOnly);
    out.Flag(r.CellReadOnly);
    out.Byte(29);
    // An empty picture is no picture: the reader could not take it.
    const bool picture = HasImage(r.HasReportPicture, r.ReportPicture.get());
    // Writes the tested value and not r.HasReportPicture, so a set flag is always followed by a
    // bitmap.
    out.Flag(picture);
    if (picture) WritePicture(out, *r.ReportPicture);
    out.Byte(30);
    out.Str(1, r.FontName);
    out.Int(2, r.FontSize);
    out.Byte(31);
    out.Int(2, r.CellWidth);
    out.Int(2, r.CellHeight);
    out.Byte(32);
    out.Int(4, p.PaperSource);
    // These records sit between 32 and 47. Property has no case for the tags in that gap and hands
    // them to ReadDatabaseRecord.
    WriteDatabaseRecords(out, r);
    out.Byte(47);
    out.Flag(r.DisplayZero);
    out.Byte(48);
    // Nothing in the stream names the regions; the order of kPageSlotRegions is what ties each
    // font to its region, for the writer and the reader alike.
    for (TPageRegion region : kPageSlotRegions) WriteFont(out, p.PageFonts[region]);
    out.Byte(49);
    for (TPageRegion region : {prHeaderCenter, prFooterCenter, prHeaderRight, prFooterRight})
        out.Str(2, p.PageTexts[region]);
    out.EndBlock(block);
}

// The sizes go out without a count, because the reader takes the count from sub-record 1 of the
// properties; each pole's Sizes must therefore have exactly ColCount or RowCount entries. Titles
// are sparse pairs of index and text: for the titles "", "Qty" the record holds the count 1, the
// index 1 and "Qty".
void WriteHeaders(TStreamWriter& out, const TTabulon& r) {
    const size_t block = out.BeginBlock(0x30);
    for (const TReportPole* pole : {&r.ColPole, &r.RowPole}) {
        out.Byte(pole == &r.ColPole ? 1 : 2);
        for (int size : pole->Sizes) out.Int(2, size);
        // Counted in a pass of its own because the count stands before the pairs. It must use the
        // same test as the loop that writes them.
        int32_t titled = 0;
        for (const std::string& title : pole->Titles) titled += !title.empty();
        out.Int(4, titled);
        for (size_t i = 0; i < pole->Titles.size(); ++i)
            if (!pole->Titles[i].empty()) {
                out.Int(4, static_cast<int32_t>(i));
                out.Str(1, pole->Titles[i]);
            }
    }
    out.EndBlock(block);
}

// ---- Reading ----

struct TStreamRead {
    // The state of one read. The flags enforce the order of the blocks: properties once, then
    // headers once, then cells and charts. `width` and `height` are the sums of the column and row
    // sizes that Pole stores, and Cell passes them on as the limits for a cell's place.
    TTabulon& r;
    TStreamReader in;
    bool properties = false;  // block 0x20 read
    bool sized = false;       // its sub-record 1
    bool headers = false;     // block 0x30 read
    int col = 0, row = 0;     // the next cell block's cell
    int64_t width = 0, height = 0;

    // ---- Block 0x20 ----
    bool Properties() {
        // Refuses a second properties block, or one after the headers, since either would change
        // the counts that the rest was read with.
        if (properties || headers) return false;
        properties = true;
        size_t outer;
        if (!in.BeginBlock(outer)) return false;
        for (uint8_t tag; in.Byte(tag);) {
            // The closing byte is accepted when the block also ends where EndBlock expects it and
            // a grid size was among the records. Running out of bytes before a closing byte leaves
            // the loop and fails.
            if (tag == 0xFF) return in.EndBlock(outer) && sized;
            if (!Property(tag)) return false;
        }
        return false;
    }

    // Tested before BuildGrid, so a few bytes cannot ask for a huge grid: 300 columns by 200 rows
    // are 60,000 cells and need at least 360,000 bytes to follow. The product is taken in 64 bits
    // because two large counts would overflow an int.
    bool Size(int32_t cols, int32_t rows) {
        if (sized || cols < 1 || rows < 1) return false;
        // Every cell has its block: the cells must fit the bytes left.
        if (int64_t(cols) * rows > int64_t(in.StreamLeft() / kMinCellBlock)) return false;
        // The exception becomes a plain false, so that ReadReportStream reports a size over the
        // limits as damage at a position, like other bad records.
        try {
            CheckGridSize(cols, rows);
        } catch (const TabulonError&) {
            return false;
        }
        // Also bars a second sub-record 1, which would build the grid again. The counts are set
        // before BuildGrid, which is given no arguments.
        sized = true;
        r.ColCount = cols;
        r.RowCount = rows;
        r.BuildGrid();
        // A cell without a font record has the font the writer left out.
        if (!(r.NewCellFont() == TCellFont()))
            for (std::vector<TReportCell>& column : r.Cells)
                for (TReportCell& cell : column) cell.Font = TCellFont();
        return true;
    }

    // Reads the fields of one sub-record. Values that need a test first go through the scratch
    // variables; others are read straight into the report, so a false result can leave it changed.
    // The fields are joined by && because they must be read from left to right and reading must
    // stop at the first failure.
    bool Property(uint8_t tag) {
        TPrintSettings& p = r.Print;
        int32_t a, b, c, d;
        switch (tag) {
            case 1:
                return in.Int(4, a) && in.Int(4, b) && Size(a, b);
            case 2:
                if (!in.Int(4, a) || !in.Int(4, b) || !IsStripSize(a) || !IsStripSize(b))
                    return false;
                r.PoleWidth = a;
                r.PoleHeight = b;
                // A report made only for reading has no View, so the layout is skipped there and
                // LoadReportStream does it after the swap.
                if (r.View) r.View->LayoutPanels();
                return true;
            case 3:
                return in.Str(1, p.PrinterName);
            case 4:
                return in.Str(1, p.PaperName);
            case 5:
                return ReadLength(in, p.PageWidth, p.PageWidthPx) &&
                       ReadLength(in, p.PageHeight, p.PageHeightPx);
            case 6:
                return in.Enum(p.PrintOrientation, 1);
            case 7:
                if (!in.Int(2, a) || a < 1) return false;
                p.PrintCopies = a;
                return true;
            case 8:
                return ReadLength(in, p.HeaderMargin, p.HeaderMarginPx) &&
                       ReadLength(in, p.FooterMargin, p.FooterMarginPx);
            case 9:
                return ReadLength(in, p.LeftMargin, p.LeftMarginPx) &&
                       ReadLength(in, p.TopMargin, p.TopMarginPx) &&
                       ReadLength(in, p.RightMargin, p.RightMarginPx) &&
                       ReadLength(in, p.BottomMargin, p.BottomMarginPx);
            case 10:
                return in.Flag(p.PrintBorders);
            case 11:
                return in.Flag(p.PrintBackColor);
            case 12: {
                // Written as "" and 0, which sub-record 48 replaces: a size
                // no font takes leaves the fonts' sizes.
                std::string name;
                if (!in.Str(1, name) || !in.Int(2, a)) return false;
                for (TPageRegion region : {prHeaderLeft, prFooterLeft}) {
                    p.PageFonts[region].SetName(name);
                    if (IsFontSize(a)) p.PageFonts[region].SetSize(a);
                }
                return true;
            }
            case 13:
                return in.Str(2, p.PageTexts[prHeaderLeft]) && in.Str(2, p.PageTexts[prFooterLeft]);
            // OR-ing keeps a sign bit set in any of the four, so one comparison covers them: 2 | 0
            // | -1 | 0 is -1 and the record is refused.
            case 14:
                // Title counts below 0 would take pages from outside the grid.
                if (!in.Int(4, a) || !in.Int(4, b) || !in.Int(4, c) || !in.Int(4, d) ||
                    (a | b | c | d) < 0)
                    return false;
                p.LeftColCount = a;
                p.RightColCount = b;
                p.TopRowCount = c;
                p.BottomRowCount = d;
                return true;
            case 15:
                // Zoom 0 would divide the page by nothing.
                if (!in.Int(2, a) || a < 1) return false;
                p.PrintZoom = a / 100.0;
                return true;
            case 16:
                return in.Flag(p.PrintAll) && in.Str(1, p.PrintArea);
            case 17: {
                bool on;
                if (!in.Flag(on)) return false;
                p.PrintOrder = on ? 1 : 0;
                return true;
            }
            case 18:
                return in.Flag(r.SeparatorLine);
            // The values are not tested here. RefreshAfterLoad raises negative ones to 0 and then
            // calls KeepFrozenInGrid, once the final grid is in place.
            case 19:
                return in.Int(4, r.FrozenColStart) && in.Int(4, r.FrozenRowStart) &&
                       in.Int(4, r.FrozenColEnd) && in.Int(4, r.FrozenRowEnd);
            case 20: {
                // Its low byte; a direction the member does not take is left.
                uint8_t byte;
                if (!in.Byte(byte)) return false;
                if (byte <= 3) r.EnterTo = byte;
                return true;
            }
            case 21:
                return in.Flag(r.MoveChart);
            case 22:
                return ReadBreaks(in, r.ColPageBreaks) && ReadBreaks(in, r.RowPageBreaks);
            case 23:
                return in.Flag(r.UpdateChart);
            case 24:
                return in.Flag(r.ExecuteScript);
            case 25:
                return in.Flag(r.GridLine);
            case 26:
                if (!in.Int(4, a) || !in.Int(4, b) || !IsStripSize(a) || !IsStripSize(b))
                    return false;
                r.RightWidth = a;
                r.BottomHeight = b;
                if (r.View) {
                    // Left true after the layout whatever it was before, as in LoadReportStream.
                    r.StripResizeBound = false;
                    r.View->LayoutPanels();
                    r.StripResizeBound = true;
                }
                return true;
            case 27:
                // A driver's paper code or 256; no member takes one below 0.
                return in.Int(4, p.PaperSize) && p.PaperSize >= 0;
            case 28:
                return in.Flag(r.PoleReadOnly) && in.Flag(r.CellReadOnly);
            // A flag of 1 followed by a picture of 0 bytes is taken as no picture, so the flag is
            // set again from what was really read. The image is copied because ReadPicture gives a
            // shared pointer while the report owns its picture alone.
            case 29: {
                bool on;
                if (!in.Flag(on)) return false;
                r.HasReportPicture = on;
                if (!on) return true;
                std::shared_ptr<QImage> image;
                if (!ReadPicture(in, image)) return false;
                r.HasReportPicture = image != nullptr;
                r.ReportPicture = image ? std::make_unique<QImage>(*image) : nullptr;
                return true;
            }
            case 30:
                return in.Str(1, r.FontName) && in.Int(2, r.FontSize) && IsFontSize(r.FontSize);
            case 31:
                return in.Int(2, r.CellWidth) && in.Int(2, r.CellHeight) &&
                       r.CellHeight <= kMaxRowHeight;
            case 32:
                return in.Int(4, p.PaperSource) && p.PaperSource >= 0;
            case 47:
                return in.Flag(r.DisplayZero);
            case 48:
                // Style 0 is passed, so these fonts get just the styles whose bytes are set,
                // whatever the region's font had before.
                for (TPageRegion region : kPageSlotRegions)
                    if (!ReadFont(in, p.PageFonts[region], 0)) return false;
                return true;
            case 49:
                for (TPageRegion region :
                     {prHeaderCenter, prFooterCenter, prHeaderRight, prFooterRight})
                    if (!in.Str(2, p.PageTexts[region])) return false;
                return true;
            // Tags without a case end up here, so ReadDatabaseRecord has the last word on whether
            // a tag is known.
            default:
                return ReadDatabaseRecord(in, r, tag);
        }
    }

    // ---- Block 0x30 ----
    bool Pole(TReportPole& pole, int count, uint8_t orientation, int size) {
        // Reads the sizes and titles of one header, orientation 0 for columns and 1 for rows.
        // Testing for two bytes per entry up front, before the list is sized, is what lets the
        // loop below read without testing each call.
        if (in.Left() < size_t(count) * 2) return false;
        pole.Count = count;
        pole.Size = size;
        pole.Orientation = orientation;
        pole.Sizes.assign(static_cast<size_t>(count), 0);
        // Summed in 64 bits and then held to the int range, because PlaceCells narrows the
        // positions to int. 40,000 columns of 60,000 each make 2,400,000,000, over 2,147,483,647,
        // and are refused.
        int64_t total = 0;
        for (int& s : pole.Sizes) {
            in.Int(2, s);
            total += s;
        }
        if (total > INT32_MAX) return false;
        (orientation == 0 ? width : height) = total;
        // Default titles are set first, then the stored pairs replace those they name. Titles is
        // indexed without being resized, so it must already have `count` entries at this point.
        for (int i = 0; i < count; ++i)
            pole.Titles[static_cast<size_t>(i)] = orientation == 0 ? ColumnLetters(i) : RowTitle(i);
        int32_t titled;
        // A pair takes at least 5 bytes: four for the index and one for the length of its text.
        if (!in.Count(4, 5, titled)) return false;
        for (int32_t k = 0; k < titled; ++k) {
            int32_t index;
            // The range tests have to stand before the read, which uses the index as a subscript.
            if (!in.Int(4, index) || index < 0 || index >= count ||
                !in.Str(1, pole.Titles[static_cast<size_t>(index)]))
                return false;
        }
        return true;
    }

    // Needs the properties first: the number of sizes to read and the thickness of both headers
    // come from there.
    bool Headers() {
        if (!properties || headers) return false;
        headers = true;
        size_t outer;
        if (!in.BeginBlock(outer)) return false;
        bool cols = false, rows = false;
        for (uint8_t tag; in.Byte(tag);) {
            // Both headers must have been read. The cells are placed at the close and not inside
            // Pole, because placing needs the sizes of both and their order in the block is not
            // fixed.
            if (tag == 0xFF) {
                if (!in.EndBlock(outer) || !cols || !rows) return false;
                PlaceCells();
                return true;
            }
            // A column header that fails to read falls through to the final else, as its tag is
            // not 2. The thickness is crossed over on purpose: the column header is PoleHeight
            // high, the row header PoleWidth wide.
            if (tag == 1 && Pole(r.ColPole, r.ColCount, 0, r.PoleHeight))
                cols = true;
            else if (tag == 2 && Pole(r.RowPole, r.RowCount, 1, r.PoleWidth))
                rows = true;
            else
                return false;
        }
        return false;
    }

    // Every cell at its column and row, as the headers give them.
    void PlaceCells() {
        // Running sums give the places: columns of 80 and 100 start at 0 and 80. The casts to int
        // lose nothing, since Pole has limited both totals. The place in a cell's own block may
        // replace these values later.
        int64_t x = 0;
        for (int c = 0; c < r.ColCount; ++c) {
            int64_t y = 0;
            const int w = r.ColPole.Sizes[static_cast<size_t>(c)];
            for (int rw = 0; rw < r.RowCount; ++rw) {
                TReportCell& cell = r.Cells[static_cast<size_t>(c)][static_cast<size_t>(rw)];
                cell.X = static_cast<int>(x);
                cell.Y = static_cast<int>(y);
                cell.Width = w;
                cell.Height = r.RowPole.Sizes[static_cast<size_t>(rw)];
                y += cell.Height;
            }
            x += w;
        }
    }

    // ---- Cells and charts ----
    bool Cell() {
        // The stream gives no index for a cell; its turn decides where it belongs. In a grid of 2
        // columns and 3 rows, the fourth block is column 1, row 0. A block beyond the last cell
        // finds `col` at ColCount and is refused.
        if (!headers || col >= r.ColCount) return false;
        TCellTarget target{col, row, false, r.ColCount - 1, r.RowCount - 1, width, height};
        if (!ReadCellBlock(r, in, target)) return false;
        TReportCell& cell = r.Cells[static_cast<size_t>(col)][static_cast<size_t>(row)];
        // Called after the whole block, so that the hook gets the final text and not one that a
        // later record could still replace.
        r.Hooks->StoreCellText(r, col, row, cell.Value.str(), false);
        if (++row == r.RowCount) {
            row = 0;
            ++col;
        }
        return true;
    }

    bool Chart() {
        // The block is read into a record first, and a chart joins the report only when the block
        // was read to its end.
        TChartRecord record;
        if (!headers || !ReadChartBlock(in, record)) return false;
        AddChart(r, record);
        return true;
    }

    // `headers` is set only by Headers, which refuses to run before Properties, so this one test
    // covers both blocks.
    bool Read() { return ReadStreamRecords(in, *this) && headers; }
};

// A master's block at the target: it must start there (or move with it),
// end inside the target and the grid, and cover plain cells only.
bool MergeAt(TTabulon& r, const TCellTarget& t, int32_t masterCol, int32_t masterRow,
             int32_t endCol, int32_t endRow) {
    // With rebase the block keeps its extent but starts at the target: one stored as columns 2 to
    // 4 and rows 3 to 5, put at column 10, row 20, ends at 10 + 4 - 2 = 12 and 20 + 5 - 3 = 22.
    // The sums are 64-bit because the four numbers come from the stream unchecked.
    if (!t.rebase && (masterCol != t.col || masterRow != t.row)) return false;
    const int64_t lastCol = int64_t(t.col) + endCol - masterCol;
    const int64_t lastRow = int64_t(t.row) + endRow - masterRow;
    if (lastCol < t.col || lastRow < t.row || lastCol > t.lastCol || lastRow > t.lastRow ||
        lastCol >= r.ColCount || lastRow >= r.RowCount)
        return false;
    // The master's own cell is tested as well, so overlapping blocks and a second merge record for
    // the same cell are both refused.
    for (int64_t c = t.col; c <= lastCol; ++c)
        for (int64_t rw = t.row; rw <= lastRow; ++rw)
            if (r.Cells[static_cast<size_t>(c)][static_cast<size_t>(rw)].CellSign != 0)
                return false;
    MergeRange(r, t.col, t.row, static_cast<int>(lastCol), static_cast<int>(lastRow));
    // Merging sizes the master from the headers but keeps its stored place.
    const TReportCell& master = r.Cells[static_cast<size_t>(t.col)][static_cast<size_t>(t.row)];
    // Record 1 was checked with the width stored there, and the merge has since changed it. With
    // columns summing to 300, a master at 250 that becomes 100 wide would reach 350 and is
    // refused.
    if (!t.rebase && (master.X + int64_t(master.Width) > t.width ||
                      master.Y + int64_t(master.Height) > t.height))
        return false;
    // Merging gave the covered cells the font of new cells; theirs is the
    // one the writer leaves out.
    for (int64_t c = t.col; c <= lastCol; ++c)
        for (int64_t rw = t.row; rw <= lastRow; ++rw)
            if (c != t.col || rw != t.row)
                r.Cells[static_cast<size_t>(c)][static_cast<size_t>(rw)].Font = TCellFont();
    return true;
}

// Reads one sub-record into the target cell. The tags pair with WriteCellRecords, apart from 1,
// which WriteReportStream writes itself. A record that is missing leaves the cell's value as it
// was, which is how the defaults left out by the writer come back. The subscripts are not tested
// here; ReadCellBlock has done that.
bool CellRecord(TTabulon& r, TStreamReader& in, const TCellTarget& t, uint8_t tag) {
    TReportCell& cell = r.Cells[static_cast<size_t>(t.col)][static_cast<size_t>(t.row)];
    int32_t a, b, c, d;
    uint8_t byte;
    switch (tag) {
        case 1:
            // The four numbers are read even when a pasted cell has no use for them, because the
            // reader has to move past them to the next tag.
            if (!in.Int(4, a) || !in.Int(4, b) || !in.Int(4, c) || !in.Int(4, d)) return false;
            // A pasted cell's place comes from its target.
            if (t.rebase) return true;
            // Within the headers' sums, which the painter walks.
            if (a < 0 || b < 0 || c < 0 || d < 0 || a + int64_t(c) > t.width ||
                b + int64_t(d) > t.height)
                return false;
            cell.X = a;
            cell.Y = b;
            cell.Width = c;
            cell.Height = d;
            return true;
        case 2:
            // The limit passed to Enum must be the same as in WriteCellRecords, here and for the
            // other enumerated fields.
            return in.Enum(cell.CellType, 9);
        case 3: {
            std::string value;
            if (!in.Str(4, value)) return false;
            cell.Value = value;
            return true;
        }
        // A master is the top left cell of its block, and cells come column by column, so MergeAt
        // has already marked the covered cells when their own blocks arrive. Bytes 2 and 0
        // therefore only confirm the mark and set nothing. A byte above 2 is passed over.
        case 4:
            if (!in.Byte(byte)) return false;
            if (byte == 1)
                return in.Int(4, a) && in.Int(4, b) && in.Int(4, c) && in.Int(4, d) &&
                       MergeAt(r, t, a, b, c, d);
            // A covered cell is one a block covers; a plain one, one none does.
            if (byte == 2) return cell.CellSign == 2;
            if (byte == 0) return cell.CellSign == 0;
            return true;
        case 5:
            // Starts from the style the cell already has, so styles set there stay even where the
            // record's byte is 0.
            return ReadFont(in, cell.Font, cell.Font.Style());
        case 6:
            return in.Color(cell.BackColor);
        case 7:
            return in.Flag(cell.Multiline);
        case 8:
            return in.Flag(cell.ReadOnly);
        case 9:
            return in.Enum(cell.HAlignment, 2) && in.Enum(cell.VAlignment, 2);
        case 10: {
            TCellExtra& extra = cell.Extra.edit();
            for (int& width : extra.BorderWidth) {
                if (!in.Byte(byte)) return false;
                width = byte;
            }
            for (uint8_t& style : extra.BorderStyle)
                if (!in.Enum(style, 4)) return false;
            return true;
        }
        case 11:
            return in.Enum(cell.FormatType, 4) && in.Str(2, cell.Extra.edit().FormatText);
        // Lengths and places from 0 up, as their members take them.
        case 12:
            // The value is stored before it is tested. That is harmless to the open report, as a
            // false result makes LoadReportStream drop the one being read.
            return in.Int(4, cell.Extra.edit().TextLength) && cell.Extra.get().TextLength >= 0;
        case 13:
            return in.Str(1, cell.Extra.edit().Alias);
        case 14:
            return in.Int(4, cell.Extra.edit().NextCol) && in.Int(4, cell.Extra.edit().NextRow) &&
                   cell.Extra.get().NextCol >= 0 && cell.Extra.get().NextRow >= 0;
        case 15:
            return in.Flag(cell.PrintHide);
        case 16:
            return in.Str(2, cell.Extra.edit().DropText);
        case 17:
            return in.Enum(cell.ControlType, 6);
        case 18:
            return in.Str(2, cell.Extra.edit().ButtonScript);
        case 19: {
            std::shared_ptr<QImage> image;
            if (!ReadPicture(in, image) || !in.Flag(cell.Stretch)) return false;
            // Set before the move, which leaves `image` null.
            cell.HasPicture = image != nullptr;
            cell.Extra.edit().Picture = std::move(image);
            return true;
        }
        case 20:
            return in.Str(2, cell.Extra.edit().Expression);
        case 21:
            return in.Enum(cell.Diagonal, 2);
        case 22:
            return in.Enum(cell.ScriptType, 1);
        case 23:
            return in.Str(4, cell.Extra.edit().ScriptText);
        case 24: {
            if (!in.Byte(byte)) return false;
            // The count is a single byte, so at most 255 strings are set aside. They replace the
            // cell's list only once they have been read in full.
            std::vector<std::string> values(byte);
            for (std::string& value : values)
                if (!in.Str(2, value)) return false;
            cell.Extra.edit().AppendData = std::move(values);
            return true;
        }
        case 25:
            return in.Str(1, cell.Extra.edit().ImeName);
        case 26:
            return in.Enum(cell.CharCase, 2);
        case 27:
            return in.Str(2, cell.Extra.edit().NoteText);
        case 28:
            return in.Enum(cell.Code, 1);
        case 29:
            return in.Str(4, cell.Extra.edit().RichTextValue);
        // An unknown tag ends the read: sub-records carry no length, so there is no way to step
        // over one.
        default:
            return false;
    }
}

}  // namespace

// A size equal to the limit passes. The shift by 20 rounds down for the message, so 5,767,168
// bytes, which is 5.5 MB, is shown as 5 MB.
void CheckStreamReadable(const TTabulon& r, size_t bytes) {
    if (bytes <= r.MaxStreamBytes) return;
    throw TabulonError(platform::com::E_INVALIDARG,
                       "报表有 " + std::to_string(bytes >> 20) + " MB，超出可以打开的 " +
                           std::to_string(r.MaxStreamBytes >> 20) + " MB");
}

// The format must stay the "BMP" that ReadPicture asks for when it loads the bytes. The result is
// a copy and does not depend on the buffer.
std::string BitmapFileBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        throw TabulonError(platform::com::E_FAIL, "图片无法保存为位图");
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// OpenReportFile reads this head by fixed offsets before it loads anything, so its layout cannot
// change alone. A version "1.2" makes 7 + 1 + 1 + 3 = 12 bytes.
void WriteStreamHead(TStreamWriter& out, const TTabulon& r) {
    out.Raw(kStreamMagic);
    out.Byte(0x10);
    out.Str(1, r.ControlVersion);
}

// Writes just the members that differ from what the reader assumes without a record, which keeps a
// plain cell's block small. Each condition must match the default of a newly built cell, or a
// value left out would come back as another one. The cell's place is not written here;
// WriteReportStream does that.
void WriteCellRecords(TStreamWriter& out, const TReportCell& cell) {
    const TCellExtra& x = cell.Extra.get();
    if (cell.CellType != 0) {
        out.Byte(2);
        out.Enum(cell.CellType, 9);
    }
    if (!cell.Value.empty()) {
        out.Byte(3);
        out.Str(4, cell.Value);
    }
    if (cell.CellSign != 0) {
        out.Byte(4);
        out.Enum(cell.CellSign, 2);
        // A master alone carries its block's corners. A covered cell, with sign 2, needs no more
        // than the sign byte.
        if (cell.CellSign == 1)
            for (int v : {cell.MasterCol, cell.MasterRow, cell.EndCol, cell.EndRow}) out.Int(4, v);
    }
    // Follows the merge record, and a covered cell's block follows its master's, so the font reset
    // in MergeAt cannot undo a font read from here.
    if (!IsStreamDefaultFont(cell.Font)) {
        out.Byte(5);
        WriteFont(out, cell.Font);
    }
    if (cell.BackColor != 0xFFFFFF) {
        out.Byte(6);
        out.Color(cell.BackColor);
    }
    if (cell.Multiline) {
        out.Byte(7);
        out.Flag(true);
    }
    if (cell.ReadOnly) {
        out.Byte(8);
        out.Flag(true);
    }
    // The two alignments share one record, so both are written when either differs from 0 and 1.
    if (cell.HAlignment != 0 || cell.VAlignment != 1) {
        out.Byte(9);
        out.Enum(cell.HAlignment, 2);
        out.Enum(cell.VAlignment, 2);
    }
    // The widths decide for the whole record: with four widths of 0 the styles are not written
    // either.
    if (x.BorderWidth != std::array<int, 4>{}) {
        out.Byte(10);
        for (int w : x.BorderWidth) out.Byte(static_cast<uint8_t>(w));
        for (uint8_t s : x.BorderStyle) out.Enum(s, 4);
    }
    // The format text goes along only when the type is not 0.
    if (cell.FormatType != 0) {
        out.Byte(11);
        out.Enum(cell.FormatType, 4);
        out.Str(2, x.FormatText);
    }
    if (x.TextLength != 0) {
        out.Byte(12);
        out.Int(4, x.TextLength);
    }
    if (!x.Alias.empty()) {
        out.Byte(13);
        out.Str(1, x.Alias);
    }
    if (x.NextCol != 0 || x.NextRow != 0) {
        out.Byte(14);
        out.Int(4, x.NextCol);
        out.Int(4, x.NextRow);
    }
    if (cell.PrintHide) {
        out.Byte(15);
        out.Flag(true);
    }
    if (!x.DropText.empty()) {
        out.Byte(16);
        out.Str(2, x.DropText);
    }
    if (cell.ControlType != 0) {
        out.Byte(17);
        out.Enum(cell.ControlType, 6);
    }
    if (!x.ButtonScript.empty()) {
        out.Byte(18);
        out.Str(2, x.ButtonScript);
    }
    // An empty picture is no picture: the reader could not take it.
    if (HasImage(cell.HasPicture, x.Picture.get())) {
        // The bitmap comes first and the stretch flag after it, as case 19 of CellRecord reads
        // them.
        out.Byte(19);
        WritePicture(out, *x.Picture);
        out.Flag(cell.Stretch);
    }
    if (!x.Expression.empty()) {
        out.Byte(20);
        out.Str(2, x.Expression);
    }
    if (cell.Diagonal != 0) {
        out.Byte(21);
        out.Enum(cell.Diagonal, 2);
    }
    if (cell.ScriptType != 0) {
        out.Byte(22);
        out.Enum(cell.ScriptType, 1);
    }
    if (!x.ScriptText.empty()) {
        out.Byte(23);
        out.Str(4, x.ScriptText);
    }
    if (!x.AppendData.empty()) {
        // The count is one byte: at most 255 values fit.
        const size_t count = std::min<size_t>(x.AppendData.size(), 255);
        out.Byte(24);
        out.Byte(static_cast<uint8_t>(count));
        for (size_t i = 0; i < count; ++i) out.Str(2, x.AppendData[i]);
    }
    if (!x.ImeName.empty()) {
        out.Byte(25);
        out.Str(1, x.ImeName);
    }
    if (cell.CharCase != 0) {
        out.Byte(26);
        out.Enum(cell.CharCase, 2);
    }
    if (!x.NoteText.empty()) {
        out.Byte(27);
        out.Str(2, x.NoteText);
    }
    if (cell.Code != 0) {
        out.Byte(28);
        out.Enum(cell.Code, 1);
    }
    if (!x.RichTextValue.empty()) {
        out.Byte(29);
        out.Str(4, x.RichTextValue);
    }
}

// One sub-record with its fields in a fixed order, which ReadChartBlock repeats. The series are
// collected before their count is written, because skipped entries must not be counted.
void WriteChartBlock(TStreamWriter& out, const TChartData& chart) {
    const size_t block = out.BeginBlock(0x50);
    out.Byte(1);
    out.Int(4, chart.Id);
    out.Str(1, chart.Name);
    out.Int(4, chart.Left);
    out.Int(4, chart.Top);
    const QSize size = ChartSize(chart);
    out.Int(4, size.width());
    out.Int(4, size.height());
    out.Str(1, chart.TitleText);
    out.Str(1, chart.HorizontalText);
    out.Str(1, chart.VerticalText);
    const TCellFont font = ChartTitleFont(chart);
    out.Str(1, font.Name());
    out.Int(2, font.Size());
    // Marker entries are made again from their curve's entry.
    std::vector<const TSeriesData*> series;
    for (const TSeriesData& s : chart.Series)
        if (s.SeriesType != 0 && series.size() < kMaxI2) series.push_back(&s);
    out.Int(2, static_cast<int32_t>(series.size()));
    for (const TSeriesData* s : series) {
        // Types are stored from 0 and AddChart adds the 1 back: type 3 is written as 2 and built
        // as 2 + 1 = 3. Type 0 never gets here, as the collecting loop leaves it out.
        out.Byte(static_cast<uint8_t>(s->SeriesType - 1));
        out.Str(2, s->SignText);
        out.Str(2, s->DataText);
        // Counts are two bytes: at most 65,535 cells fit.
        for (const std::vector<int>* cells : {&s->Cols, &s->Rows}) {
            const size_t count = std::min(cells->size(), kMaxI2);
            out.Int(2, static_cast<int32_t>(count));
            for (size_t i = 0; i < count; ++i) out.Int(4, (*cells)[i]);
        }
    }
    out.EndBlock(block);
}

// The grid test comes first because CellRecord uses the target as subscripts unchecked. The block
// may hold its records in another order or lack some; what it must have is a closing byte at the
// place EndBlock accepts.
bool ReadCellBlock(TTabulon& r, TStreamReader& in, const TCellTarget& t) {
    size_t outer;
    if (!IsGridCell(r, t.col, t.row) || !in.BeginBlock(outer)) return false;
    for (uint8_t tag; in.Byte(tag);) {
        if (tag == 0xFF) return in.EndBlock(outer);
        if (!CellRecord(r, in, t, tag)) return false;
    }
    return false;
}

// Fills the record alone and touches no report. Unlike a cell block it has exactly one sub-record,
// with tag 1, so anything else than the closing byte after the series is damage.
bool ReadChartBlock(TStreamReader& in, TChartRecord& chart) {
    size_t outer;
    if (!in.BeginBlock(outer)) return false;
    uint8_t tag;
    if (!in.Byte(tag) || tag != 1) return false;
    int32_t count;
    // The 9 in the last Count is the least a series takes: one byte for its kind, two for the
    // length of each of its two texts and two for each of its two cell counts.
    if (!in.Int(4, chart.Id) || !in.Str(1, chart.Name) || !in.Int(4, chart.Left) ||
        !in.Int(4, chart.Top) || !in.Int(4, chart.Width) || !in.Int(4, chart.Height) ||
        !in.Str(1, chart.TitleText) || !in.Str(1, chart.HorizontalText) ||
        !in.Str(1, chart.VerticalText) || !in.Str(1, chart.FontName) ||
        !in.Int(2, chart.FontSize) || !in.Count(2, 9, count))
        return false;
    // A panel's sides within what its rectangles can sum (a host may have
    // set any size, so the stream is not refused for it).
    chart.Width = std::clamp(chart.Width, 0, kMaxChartSide);
    // A height of -5 becomes 0, and one of 2,000,000 becomes 1,048,576.
    chart.Height = std::clamp(chart.Height, 0, kMaxChartSide);
    chart.Series.resize(static_cast<size_t>(count));
    for (TChartRecord::TSeries& s : chart.Series) {
        uint8_t kind;
        if (!in.Byte(kind) || !in.Str(2, s.SignText) || !in.Str(2, s.DataText)) return false;
        s.Kind = kind;
        for (std::vector<int>* cells : {&s.Cols, &s.Rows}) {
            int32_t n;
            // Four bytes for each index; the untested reads in the loop below rely on this count
            // having been checked.
            if (!in.Count(2, 4, n)) return false;
            cells->assign(static_cast<size_t>(n), 0);
            for (int& cell : *cells) in.Int(4, cell);
        }
    }
    return in.Byte(tag) && tag == 0xFF && in.EndBlock(outer);
}

// Builds a chart from a record in a set order: the data, the chart object, the object's texts,
// then the series. Adding it to r.Charts comes last, so an exception on the way leaves the list
// without a half-made chart.
TChartData& AddChart(TTabulon& r, const TChartRecord& record) {
    TChartData chart;
    chart.Id = record.Id;
    chart.Name = record.Name;
    chart.Left = record.Left;
    chart.Top = record.Top;
    chart.TitleText = record.TitleText;
    chart.HorizontalText = record.HorizontalText;
    chart.VerticalText = record.VerticalText;
    // Parked off the panel: -(width + 1), -(height + 1).
    const int left = ClampToInt(-int64_t(record.Width) - 1);
    // A height of 300 gives a top of -301. The sum is made in 64 bits and clamped, so that no
    // height can overflow it.
    const int top = ClampToInt(-int64_t(record.Height) - 1);
    TChartObject& object = MakeChartObject(r, chart, QRect(left, top, record.Width, record.Height));
    ApplyNewChartTexts(object, TCellFont(record.FontName, record.FontSize), record.TitleText,
                       record.HorizontalText, record.VerticalText);
    for (const TChartRecord::TSeries& s : record.Series)
        BuildChartSeries(r, chart, s.Kind + 1, s.SignText, s.DataText, s.Cols, s.Rows);
    // `chart` is moved from here, so the result has to be taken from the list.
    r.Charts.push_back(std::move(chart));
    return r.Charts.back();
}

// The order of the blocks is the one TStreamRead insists on. Cells run down each column before the
// next one starts, as TStreamRead::Cell counts them; swapping the two loops would put the contents
// into the wrong cells.
std::string WriteReportStream(TTabulon& r) {
    TStreamWriter out;
    WriteStreamHead(out, r);
    WriteProperties(out, r);
    WriteHeaders(out, r);
    for (int c = 0; c < r.ColCount; ++c)
        for (int rw = 0; rw < r.RowCount; ++rw) {
            const TReportCell& cell = r.Cells[static_cast<size_t>(c)][static_cast<size_t>(rw)];
            const size_t block = out.BeginBlock(0x40);
            // Record 1 is written for every cell, default or not, and ahead of the others, so a
            // master's stored place is known when MergeAt checks it.
            out.Byte(1);
            for (int v : {cell.X, cell.Y, cell.Width, cell.Height}) out.Int(4, v);
            WriteCellRecords(out, cell);
            out.EndBlock(block);
        }
    for (const TChartData& chart : r.Charts) WriteChartBlock(out, chart);
    // The end mark. ReadReportStream looks for it in the last byte before it reads anything else,
    // which catches most streams that were cut short.
    out.Byte(0xFF);
    return std::move(out.Bytes());
}

// Exchanges what the stream holds and nothing more: View, Hooks, Content, Storage and Saved stay
// with their own report. A member read from the stream but not listed here would be lost when
// LoadReportStream drops the spare report. After the call `b` holds the former values of `a`.
void SwapReadReport(TTabulon& a, TTabulon& b) {
    using std::swap;
    // Blocks 0x30 to 0x50.
    swap(a.ColCount, b.ColCount);
    swap(a.RowCount, b.RowCount);
    swap(a.ColPole, b.ColPole);
    swap(a.RowPole, b.RowPole);
    swap(a.Cells, b.Cells);
    swap(a.Charts, b.Charts);
    // Block 0x20, as TStreamRead::Property reads it.
    swap(a.PoleWidth, b.PoleWidth);
    swap(a.PoleHeight, b.PoleHeight);
    // Takes the print settings as one value, with the pixel lengths that ReadLength worked out
    // beside their texts.
    swap(a.Print, b.Print);
    swap(a.SeparatorLine, b.SeparatorLine);
    swap(a.FrozenColStart, b.FrozenColStart);
    swap(a.FrozenRowStart, b.FrozenRowStart);
    swap(a.FrozenColEnd, b.FrozenColEnd);
    swap(a.FrozenRowEnd, b.FrozenRowEnd);
    swap(a.EnterTo, b.EnterTo);
    swap(a.MoveChart, b.MoveChart);
    swap(a.ColPageBreaks, b.ColPageBreaks);
    swap(a.RowPageBreaks, b.RowPageBreaks);
    swap(a.UpdateChart, b.UpdateChart);
    swap(a.ExecuteScript, b.ExecuteScript);
    swap(a.GridLine, b.GridLine);
    swap(a.RightWidth, b.RightWidth);
    swap(a.BottomHeight, b.BottomHeight);
    swap(a.PoleReadOnly, b.PoleReadOnly);
    swap(a.CellReadOnly, b.CellReadOnly);
    swap(a.HasReportPicture, b.HasReportPicture);
    swap(a.ReportPicture, b.ReportPicture);
    swap(a.FontName, b.FontName);
    swap(a.FontSize, b.FontSize);
    swap(a.CellWidth, b.CellWidth);
    swap(a.CellHeight, b.CellHeight);
    swap(a.DisplayZero, b.DisplayZero);
    swap(a.Database, b.Database);
    swap(a.FieldCells, b.FieldCells);
}

// Reads straight into `r`, which may be partly changed when this returns false or throws, so the
// caller should pass a report it can drop. `damage` may be null; it is written only on a false
// result.
bool ReadReportStream(TTabulon& r, std::string_view stream, std::string* damage) {
    auto failed = [damage](std::string why) {
        if (damage) *damage = std::move(why);
        return false;
    };
    // A short stream is compared with as much of the magic as it has. "TAB" passes here and is
    // refused by the next test, which can then say that there are only 3 bytes.
    if (stream.substr(0, 7) !=
        std::string_view(kStreamMagic).substr(0, std::min<size_t>(stream.size(), 7)))
        return failed("不是报表数据：开头不是“TABULON”");
    if (stream.size() < 8) return failed("数据只有 " + std::to_string(stream.size()) + " 字节");
    if (static_cast<uint8_t>(stream.back()) != 0xFF)
        return failed("数据不完整：最后一个字节不是结束标记");
    TStreamRead read{r, TStreamReader(stream)};
    if (read.Read()) return true;
    // The position is where the reader stood when it gave up, which can lie after the field that
    // was at fault.
    return failed("第 " + std::to_string(read.in.Pos()) + " 字节处的数据已损坏");
}

}  // namespace tabulon
