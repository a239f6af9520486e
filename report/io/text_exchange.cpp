/*
 * Turns report cells into delimited text or an HTML table. Both forms ask ShownText whether a zero
 * is to be hidden, so that rule lives in one place. The HTML is built row by row, leaving out rows
 * and columns of size 0 and cells covered by a merge, and the charts follow after the table.
 * Pictures are saved to disk while the string is being built, so the returned HTML refers to files
 * that already exist.
 */
#include "report/io/text_exchange.h"

#include <QBuffer>
#include <QImage>
#include <QUuid>
#include <optional>

#include "platform/com/guid.h"
#include "platform/com/variant.h"
#include "platform/text/text_writer.h"
#include "report/content/chart_snapshot.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon.h"
#include "report/grid/text_replace.h"

namespace tabulon {

namespace {

const std::string kCrLf = "\r\n";

bool IsZero(std::string_view text) {
    // Text that is no number is turned away first, so an empty or worded cell is not taken for 0
    // unless IsNumberText accepts it.
    if (!IsNumberText(text)) return false;
    const std::optional<double> v = ReadNumberText(text);
    return v && *v == 0;
}

std::string Utf8(std::string_view gbk) { return platform::com::Utf16ToUtf8(GbkToWide(gbk)); }

// Text as HTML text or attribute value.
std::string Escape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Going byte by byte is sound in UTF-8, because the bytes of a multi-byte character are all
    // 0x80 or above and match none of these cases.
    for (char c : utf8) switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            // Needed because the style and src values below stand in single quotes, which a name
            // or path holding one would end early.
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    return out;
}

// Red, green and blue as six upper-case hex digits.
std::string HexColor(TColor c) {
    // Values outside 1 to 0xFFFFFF become black, so the shifts below see 24 bits at most.
    if (c < 1 || c > 0xFFFFFF) c = 0;
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    // Red is the low byte and comes out first: 0x336699 gives 996633.
    for (int shift : {0, 8, 16}) {
        const unsigned v = (c >> shift) & 0xFF;
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

std::string NewGuidText() {
    const QUuid u = QUuid::createUuid();
    platform::com::Guid g;
    g.data1 = u.data1;
    g.data2 = u.data2;
    g.data3 = u.data3;
    for (int i = 0; i < 8; ++i) g.data4[static_cast<size_t>(i)] = u.data4[i];
    return platform::com::FormatGuid(g);
}

// The image as a bitmap file named after `path`; the file's name.
std::string WriteBitmapFile(const QImage& image, const std::string& path) {
    // The path is a bare prefix and no separator is added: "out/a" gives "out/a{...}.Bmp". The new
    // GUID keeps the pictures of one report from overwriting each other.
    const std::string name = path + NewGuidText() + ".Bmp";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The bitmap is encoded in memory first, so an image that cannot be encoded throws before its
    // file is opened.
    if (!image.save(&buffer, "BMP")) throw std::runtime_error(name + "：图片无法保存");
    platform::text::TextWriter file(name);
    file.WriteRaw(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    file.Commit();
    return name;
}

// The number of indexes from..to whose size is not 0.
int Shown(const std::vector<int>& sizes, int from, int to) {
    int n = 0;
    // Both ends are clamped to the vector, so a range past the grid is harmless. Sizes {60, 0, 80}
    // over 0 to 2 count as 2.
    for (int i = std::max(from, 0); i <= to && static_cast<size_t>(i) < sizes.size(); ++i)
        n += sizes[static_cast<size_t>(i)] != 0;
    return n;
}

void HtmlCell(TTabulon& r, const TReportCell& cell, const std::string& picturePath,
              std::string& out) {
    // Types 3 and 4 become input elements. They count as text even when Text is empty, so an
    // unticked box is still written.
    const bool choice = cell.CellType == 3 || cell.CellType == 4;
    static const char* const aligns[] = {" align=left", " align=center", " align=right"};
    static const char* const valigns[] = {" valign=top", " valign=center", " valign=bottom"};
    out += "<Td width=" + std::to_string(int64_t(cell.Width) - 1);
    if (choice) {
        out += " align=left valign=center";
    } else {
        // An alignment above 2 would read past the arrays; it falls back to left here and to the
        // vertical centre below.
        out += aligns[cell.HAlignment <= 2 ? cell.HAlignment : 0];
        out += valigns[cell.VAlignment <= 2 ? cell.VAlignment : 1];
    }
    // Spans count only columns and rows that are shown, since ReportHtml writes no Td for hidden
    // ones. A merge over three columns with one hidden gets colspan=2; counting it as 3 would push
    // the cells after it to the side.
    if (cell.CellSign == 1)
        out += " colspan=" + std::to_string(Shown(r.ColPole.Sizes, cell.MasterCol, cell.EndCol)) +
               " rowspan=" + std::to_string(Shown(r.RowPole.Sizes, cell.MasterRow, cell.EndRow));
    const TCellExtra& extra = cell.Extra.get();
    out += " style='border:solid windowtext .5pt;";
    static const char* const sides[] = {"border-left:none;", "border-top:none;",
                                        "border-right:none;", "border-bottom:none;"};
    // The order left, top, right, bottom must match the indexes of BorderWidth. The style starts
    // with all four sides solid, and each side of width 0 is then switched off.
    for (size_t side = 0; side < 4; ++side)
        if (extra.BorderWidth[side] == 0) out += sides[side];
    if (cell.BackColor != 0xFFFFFF && !cell.HasPicture)
        out += "background:" + HexColor(cell.BackColor) + ";";
    out += "'";
    const bool text = !cell.Text.empty() || choice;
    if (text)
        out += " style='font-size:" + std::to_string(cell.Font.Size()) +
               ".0pt;font-family:" + Escape(Utf8(cell.Font.Name())) +
               ";color:" + HexColor(cell.Font.Color()) + ";'";
    out += ">";
    // Text takes precedence: a picture is written only for a cell with no text that is no choice
    // cell either.
    if (!text) {
        if (cell.HasPicture && extra.Picture && !extra.Picture->isNull())
            out += "<Img width=" + std::to_string(int64_t(cell.Width) - 1) +
                   " height=" + std::to_string(int64_t(cell.Height) - 1) + " src='" +
                   Escape(WriteBitmapFile(*extra.Picture, picturePath)) + "'>";
    } else {
        static const char* const opens[] = {"<b>", "<i>", "<u>", "<s>"};
        static const char* const closes[] = {"</b>", "</i>", "</u>", "</s>"};
        const bool styles[] = {cell.Font.Bold(), cell.Font.Italic(), cell.Font.Underline(),
                               cell.Font.StrikeOut()};
        for (int i = 0; i < 4; ++i)
            if (styles[i]) out += opens[i];
        if (choice) {
            // Only the exact text "1" ticks the box; the label beside it comes from ButtonScript,
            // not from Text.
            out += std::string("<input type=") + (cell.CellType == 3 ? "checkbox" : "radiobox") +
                   (cell.Text == "1" ? " checked>" : ">") + Escape(Utf8(extra.ButtonScript));
        } else if (!ShownText(r, cell, true).empty()) {
            if (cell.Multiline) {
                const std::vector<TCellStrings>& lines = cell.Lines.get();
                for (size_t i = 0; i < lines.size(); ++i)
                    out += (i ? "<br>" : "") + Escape(Utf8(lines[i].Text));
            } else {
                out += Escape(Utf8(cell.Text));
            }
        }
        // Closed in reverse order so the tags nest: bold with underline gives <b><u>...</u></b>.
        for (int i = 3; i >= 0; --i)
            if (styles[i]) out += closes[i];
    }
    out += "</Td>" + kCrLf;
}

}  // namespace

std::string_view ShownText(const TTabulon& r, const TReportCell& cell, bool anyType) {
    if ((anyType || cell.CellType == 0) && IsZero(cell.Text)) {
        const std::string& format = cell.Extra.get().FormatText;
        // Either condition hides a zero: DisplayZero off, or FormatType 1 with an ending such as
        // "0.00;;@". The size test must come first, as size() - 3 would wrap round for a shorter
        // format and compare would throw.
        if (!r.DisplayZero || (cell.FormatType == 1 && format.size() >= 3 &&
                               format.compare(format.size() - 3, 3, ";;@") == 0))
            return {};
    }
    // The result is a view and owns nothing; use it before the cell's text changes.
    return cell.Text.view();
}

std::string RangeText(const TTabulon& r, int col1, int row1, int col2, int row2,
                      std::string_view separator, bool quote) {
    std::string out;
    for (int w = row1; w <= row2; ++w)
        for (int c = col1; c <= col2; ++c) {
            const std::string_view text = ShownText(r, r.Cells[c][w], false);
            // An empty separator is found in every text at position 0, so without the first test
            // each field would be quoted.
            if (quote && ((!separator.empty() && text.find(separator) != std::string_view::npos) ||
                          text.find('"') != std::string_view::npos))
                out.append("\"").append(ReplaceText(text, "\"", "\"\"", true, false)).append("\"");
            else
                out.append(text);
            // The last field of a row takes the line end in place of the separator, so the final
            // row ends in CR LF too. A range with no columns or no rows gives an empty string.
            out.append(c == col2 ? std::string_view(kCrLf) : separator);
        }
    return out;
}

std::string ReportHtml(TTabulon& r, const std::string& picturePath, bool exportObject) {
    // Summed in 64 bits, as many large sizes could overflow an int. Starting at 1 leaves room for
    // the 1-wide cell that ends each row and the 1-high row that ends the table: columns of 80 and
    // 60 give 141.
    int64_t width = 1, height = 1;
    for (int w : r.ColPole.Sizes) width += w;
    for (int h : r.RowPole.Sizes) height += h;
    std::string out = "<Table width=" + std::to_string(width) +
                      " height=" + std::to_string(height) +
                      " border=1 cellspacing=0 cellpadding=0 style='"
                      "border-collapse:collapse;border:none;'>" +
                      kCrLf;
    for (int w = 0; w < r.RowCount; ++w) {
        const int rowHeight = r.RowPole.Sizes[static_cast<size_t>(w)];
        if (rowHeight == 0) continue;
        out += "<Tr height=" + std::to_string(int64_t(rowHeight) - 1) + ">";
        for (int c = 0; c < r.ColCount; ++c) {
            if (r.ColPole.Sizes[static_cast<size_t>(c)] == 0) continue;
            const TReportCell& cell = r.Cells[static_cast<size_t>(c)][static_cast<size_t>(w)];
            // A cell with sign 2 gets no Td; the colspan and rowspan of a cell with sign 1 take up
            // its place.
            if (cell.CellSign != 2) HtmlCell(r, cell, picturePath, out);
        }
        out += "<Td width=1 style='border:solid windowtext .5pt;border:none;'></Td></Tr>" + kCrLf;
    }
    // This last row gives each shown column a cell of its own width, even where the rows above
    // cover that column only with spans.
    out += "<Tr height=1>";
    for (int size : r.ColPole.Sizes)
        if (size != 0)
            out += "<Td width=" + std::to_string(int64_t(size) - 1) +
                   " style='border:solid windowtext .5pt;border:none;'></Td>";
    out += "</Tr></Table>";
    // Charts lie outside the table, each in its own absolutely placed Div at the chart's Left and
    // Top, and each one written adds a bitmap file.
    if (exportObject)
        for (const TChartData& chart : r.Charts) {
            const QImage image = ChartSnapshot(r, chart);
            if (image.isNull()) continue;  // a chart of no size has no picture
            out += "<Div style='left:" + std::to_string(chart.Left) +
                   "; top:" + std::to_string(chart.Top) +
                   "; position:absolute'><Img width=" + std::to_string(image.width()) +
                   " height=" + std::to_string(image.height()) + " src='" +
                   Escape(WriteBitmapFile(image, picturePath)) + "'></Div>";
        }
    return out;
}

}  // namespace tabulon
