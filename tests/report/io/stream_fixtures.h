#pragma once
// Reports for the stream tests: a control with the grid's own hooks and the
// content engines (charts are real), a rich report that sets every stored
// field, and a dump of everything a report stream keeps.
#include <QImage>
#include <sstream>
#include <string>

#include "report/content/chart_fixtures.h"
#include "report/content/chart_series.h"
#include "report/content/chart_snapshot.h"
#include "report/grid/grid_structure.h"
#include "report/io/stream/stream_bytes.h"

namespace tabulon::testing {

using StreamControl = ChartControl;

inline std::string Gbk(const char* utf8) { return WideToGbk(platform::com::Utf8ToUtf16(utf8)); }

inline std::shared_ptr<const QImage> TestPicture(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    return std::make_shared<QImage>(image);
}

// Every field a report stream keeps, set away from its default.
inline void MakeRichReport(StreamControl& t) {
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    itf.NewReport(6, 8);
    // Headers: sizes and titles.
    itf.SetColWidth(2, 120);
    itf.SetColWidth(6, 0);
    itf.SetRowHeight(3, 40);
    r.ColPole.Titles[3] = Gbk("第四");
    r.RowPole.Titles[7] = "last";
    // Merged blocks.
    itf.SetCellValue(1, 1, u"block");
    MergeRange(r, 0, 0, 1, 1);
    MergeRange(r, 3, 4, 4, 6);
    // Every cell type, values of each.
    for (int type = 0; type <= 9; ++type) {
        TReportCell& cell = r.Cells[type % 6][2 + type / 6];
        cell.CellType = static_cast<uint8_t>(type);
        cell.Value = Gbk(("值" + std::to_string(type)).c_str());
    }
    TReportCell& rich = r.Cells[3][3];
    rich.Extra.edit().RichTextValue = "{\\rtf1 rich}";
    // Fonts, colours, flags, alignment, every border style.
    TReportCell& a = r.Cells[2][0];
    a.Font = TCellFont("Arial", 14, 0x123456, fsBold | fsUnderline | fsStrikeOut);
    a.BackColor = 0x00FF80;
    a.Multiline = a.ReadOnly = a.PrintHide = true;
    a.HAlignment = 2;
    a.VAlignment = 0;
    a.Extra.edit().BorderWidth = {1, 2, 3, 4};
    a.Extra.edit().BorderStyle = {1, 2, 3, 4};
    TReportCell& b = r.Cells[2][1];
    b.Font = TCellFont(Gbk("宋体"), 12, 0, fsItalic);
    b.Extra.edit().BorderWidth = {0, 1, 0, 0};
    // Formats: number, rounding, date, time.
    const std::pair<int, const char*> formats[] = {
        {1, "0.00"}, {2, "3"}, {3, "yyyy-mm-dd"}, {4, "hh:nn"}};
    for (int i = 0; i < 4; ++i) {
        TReportCell& cell = r.Cells[5][i];
        cell.FormatType = static_cast<uint8_t>(formats[i].first);
        cell.Extra.edit().FormatText = formats[i].second;
        cell.Value = i < 2 ? "3.14159" : i == 2 ? "2024-3-5" : "10:20:30";
    }
    // The rare fields.
    TCellExtra& x = r.Cells[4][0].Extra.edit();
    x.TextLength = 12;
    x.Alias = "total";
    x.NextCol = 3;
    x.NextRow = 70000;
    x.DropText = "a\r\nb";
    x.ButtonScript = "actions";
    x.Expression = "A1+1";
    x.ScriptText = "Tabulon.SetCellValue(1,1,'x');";
    x.AppendData = {"1", Gbk("二"), ""};
    x.ImeName = "ime";
    x.NoteText = Gbk("注释");
    TReportCell& e = r.Cells[4][0];
    e.ControlType = 3;
    e.Diagonal = 2;
    e.ScriptType = 1;
    e.CharCase = 2;
    e.Code = 1;
    TCellExtra& vb = r.Cells[4][1].Extra.edit();
    vb.ScriptText = "x = 1";
    vb.Alias = Gbk("别名");
    // Pictures: cell and background.
    r.Cells[0][7].HasPicture = true;
    r.Cells[0][7].Stretch = false;
    r.Cells[0][7].Extra.edit().Picture = TestPicture(5, 4, qRgb(200, 10, 10));
    r.HasReportPicture = true;
    r.ReportPicture = std::make_unique<QImage>(*TestPicture(7, 3, qRgb(10, 200, 10)));
    // Settings.
    r.PoleWidth = r.RowPole.Size = 50;
    r.PoleHeight = r.ColPole.Size = 20;
    r.RightWidth = 18;
    r.BottomHeight = 14;
    r.EnterTo = 2;
    r.SeparatorLine = true;
    r.GridLine = false;
    r.MoveChart = false;
    r.UpdateChart = false;
    r.ExecuteScript = false;
    r.PoleReadOnly = true;
    r.CellReadOnly = true;
    r.DisplayZero = false;
    r.FontName = "Arial";
    r.FontSize = 10;
    r.CellWidth = 70;
    r.CellHeight = 21;
    r.FrozenColStart = 0;
    r.FrozenColEnd = 2;
    r.FrozenRowStart = 1;
    r.FrozenRowEnd = 2;
    r.ColPageBreaks = {2, 4};
    r.RowPageBreaks = {5};
    TPrintSettings& p = r.Print;
    p.PrinterName = "Office";
    p.PaperName = Gbk("A5 纸");
    p.PaperSize = 11;
    p.PageWidth = "148.0";
    p.PageHeight = "210.0";
    p.PageWidthPx = MmTextToPx(p.PageWidth);
    p.PageHeightPx = MmTextToPx(p.PageHeight);
    p.LeftMargin = "10.5";
    p.TopMargin = "11.0";
    p.RightMargin = "12.0";
    p.BottomMargin = "13.0";
    p.HeaderMargin = "5.0";
    p.FooterMargin = "6.0";
    for (auto [mm, px] : {std::pair{&p.LeftMargin, &p.LeftMarginPx},
                          {&p.TopMargin, &p.TopMarginPx},
                          {&p.RightMargin, &p.RightMarginPx},
                          {&p.BottomMargin, &p.BottomMarginPx},
                          {&p.HeaderMargin, &p.HeaderMarginPx},
                          {&p.FooterMargin, &p.FooterMarginPx}})
        *px = MmTextToPx(*mm);
    p.PaperSource = 7;
    p.PrintBorders = false;
    p.PrintBackColor = false;
    p.LeftColCount = 1;
    p.RightColCount = 1;
    p.TopRowCount = 2;
    p.BottomRowCount = 1;
    p.PrintOrientation = 1;
    p.PrintCopies = 3;
    p.PrintZoom = 0.75;
    p.PrintAll = false;
    p.PrintArea = "A1:D6";
    p.PrintOrder = 0;
    const char* fonts[] = {"Arial", "Courier", "Times", "Verdana", "Tahoma", "宋体"};
    for (int i = 0; i < 6; ++i) {
        p.PageFonts[i] = TCellFont(Gbk(fonts[i]), 8 + i, 0x010203 * (i + 1),
                                   static_cast<uint8_t>(i == 2 ? fsBold | fsItalic : i));
        p.PageTexts[i] = Gbk(("页" + std::to_string(i) + " @date").c_str());
    }
    // The database definition.
    TDatabaseSettings& d = r.Database;
    d.ConnectionString = "Driver=QSQLITE;Database=sales.db";
    d.QueryFrom = "orders o";
    d.QueryWhere = "o.qty > 0";
    d.QueryHaving = "sum(o.qty) > 1";
    d.TableFieldList = "orders.qty\r\norders.region";
    d.ReportType = 1;
    d.GroupType = 2;
    d.GroupPageBreak = true;
    d.AlternatingColor = 0xEEFFEE;
    d.ColTotal = d.RowTotal = true;
    d.ReportLeft = 2;
    d.ReportTop = 3;
    TDatabaseField region;
    region.Name = "o.region";
    region.Column = 1;
    region.GroupLevel = 1;
    TDatabaseField qty;
    qty.Name = "sum(o.qty)";
    qty.Column = 2;
    qty.AutoWidth = 1;
    qty.Visible = false;
    qty.Aggregate = 1;
    qty.Total = true;
    d.Fields = {region, qty};
    TDatabaseField group;
    group.Name = "o.region";
    d.GroupFields = {group};
    TDatabaseField order;
    order.Name = "o.region";
    order.Ascending = true;
    d.FieldOrders = {order, group};
    TDatabaseField cell;
    cell.Argument = "total";
    cell.Name = "qty";
    cell.Aggregate = 5;
    r.FieldCells = {cell};
    // Charts: a line chart, the curve kinds 8-10, one bound to cells.
    t.Add(2, 2, u"Line", 200, 150, u"Sales,1,1", u"Month,10,1", u"@Amount");
    itf.AddChartSeries(u"Line", 1, u"3", u"1,10,2,20,3,15", u"");
    itf.AddChartSeries(u"Line", 4, u"1", u"", u"6,1,6,2");
    t.Add(4, 6, u"Curves", 250, 180, u"Curves,0", u"X", u"Y,,1");
    itf.AddChartSeries(u"Curves", 8, u"2", u"1,1,2,4", u"");
    itf.AddChartSeries(u"Curves", 9, u"2,16711680,1,4,65280,6,7,3,1", u"1,1,2,2", u"");
    t.Add(1, 8, u"Fit", 90, 60, u"", u"", u"");
    itf.AddChartSeries(u"Fit", 10, u"3,2", u"9,9,9,9,9,9,@0,1,1,3,2,5", u"");
    r.SelectedChart.clear();
}

inline std::string PictureKey(const QImage* image) {
    if (!image || image->isNull()) return "none";
    const QImage rgb = image->convertToFormat(QImage::Format_RGB32);
    size_t hash = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) hash = hash * 31 + rgb.pixel(x, y);
    return std::to_string(rgb.width()) + "x" + std::to_string(rgb.height()) + "#" +
           std::to_string(hash);
}

inline std::string FontKey(const TCellFont& f) {
    return f.Name() + "/" + std::to_string(f.Size()) + "/" + std::to_string(f.Color()) + "/" +
           std::to_string(f.Style());
}

// Everything a report stream keeps, one line per thing.
inline std::string DumpReport(TTabulon& r) {
    std::ostringstream o;
    o << "grid " << r.ColCount << "x" << r.RowCount << "\n";
    for (const TReportPole* pole : {&r.ColPole, &r.RowPole}) {
        o << "pole " << pole->Count << " " << pole->Size << " " << int(pole->Orientation) << ":";
        for (size_t i = 0; i < pole->Sizes.size(); ++i)
            o << " " << pole->Sizes[i] << "/" << pole->Titles[i];
        o << "\n";
    }
    for (int c = 0; c < r.ColCount; ++c)
        for (int rw = 0; rw < r.RowCount; ++rw) {
            const TReportCell& e = r.Cells[c][rw];
            const TCellExtra& x = e.Extra.get();
            o << "cell " << c << "," << rw << ": " << e.X << " " << e.Y << " " << e.Width << " "
              << e.Height << " t" << int(e.CellType) << " v[" << e.Value.view() << "] s"
              << int(e.CellSign) << " " << e.MasterCol << " " << e.MasterRow << " " << e.EndCol
              << " " << e.EndRow << " f" << FontKey(e.Font) << " bg" << e.BackColor << " "
              << e.Multiline << e.ReadOnly << e.PrintHide << e.HasPicture << e.Stretch << " a"
              << int(e.HAlignment) << int(e.VAlignment) << " fmt" << int(e.FormatType) << "["
              << x.FormatText << "] ct" << int(e.ControlType) << " d" << int(e.Diagonal) << " st"
              << int(e.ScriptType) << " cc" << int(e.CharCase) << " code" << int(e.Code) << " b";
            for (int i = 0; i < 4; ++i)
                o << x.BorderWidth[i] << "/" << int(x.BorderStyle[i]) << " ";
            o << "len" << x.TextLength << " next" << x.NextCol << "," << x.NextRow << " alias["
              << x.Alias << "] drop[" << x.DropText << "] button[" << x.ButtonScript << "] expr["
              << x.Expression << "] script[" << x.ScriptText << "] note[" << x.NoteText << "] ime["
              << x.ImeName << "] rtf[" << x.RichTextValue << "] pic" << PictureKey(x.Picture.get())
              << " append";
            for (const std::string& v : x.AppendData) o << "[" << v << "]";
            o << "\n";
        }
    const TPrintSettings& p = r.Print;
    o << "print " << p.PrinterName << "|" << p.PaperName << "|" << p.PaperSize << "|" << p.PageWidth
      << "=" << p.PageWidthPx << "|" << p.PageHeight << "=" << p.PageHeightPx << "|" << p.LeftMargin
      << "=" << p.LeftMarginPx << "|" << p.TopMargin << "=" << p.TopMarginPx << "|" << p.RightMargin
      << "=" << p.RightMarginPx << "|" << p.BottomMargin << "=" << p.BottomMarginPx << "|"
      << p.HeaderMargin << "=" << p.HeaderMarginPx << "|" << p.FooterMargin << "="
      << p.FooterMarginPx << "|" << p.PaperSource << "|" << p.PrintBorders << p.PrintBackColor
      << "|" << p.LeftColCount << p.RightColCount << p.TopRowCount << p.BottomRowCount << "|"
      << p.PrintOrientation << "|" << p.PrintCopies << "|" << p.PrintZoom << "|" << p.PrintAll
      << "|" << p.PrintArea << "|" << p.PrintOrder << "\n";
    for (int i = 0; i < 6; ++i)
        o << "page " << i << " " << FontKey(p.PageFonts[i]) << " " << p.PageTexts[i] << "\n";
    o << "view " << r.PoleWidth << " " << r.PoleHeight << " " << r.RightWidth << " "
      << r.BottomHeight << " enter" << r.EnterTo << " " << r.SeparatorLine << r.GridLine
      << r.MoveChart << r.UpdateChart << r.ExecuteScript << r.PoleReadOnly << r.CellReadOnly
      << r.DisplayZero << " font " << r.FontName << "/" << r.FontSize << " new " << r.CellWidth
      << "x" << r.CellHeight << " frozen " << r.FrozenColStart << "," << r.FrozenColEnd << ","
      << r.FrozenRowStart << "," << r.FrozenRowEnd << " picture" << r.HasReportPicture
      << PictureKey(r.ReportPicture.get()) << " breaks";
    for (int b : r.ColPageBreaks) o << " c" << b;
    for (int b : r.RowPageBreaks) o << " r" << b;
    o << "\n";
    const TDatabaseSettings& d = r.Database;
    o << "database " << d.ConnectionString << "|" << d.QueryFrom << "|" << d.QueryWhere << "|"
      << d.QueryHaving << "|" << d.TableFieldList << "|" << d.ReportType << d.GroupType
      << d.GroupPageBreak << "|" << d.AlternatingColor << "|" << d.ColTotal << d.RowTotal << "|"
      << d.ReportLeft << "," << d.ReportTop << "\n";
    for (const auto& [name, list] : {std::pair{"field", &d.Fields},
                                     {"group", &d.GroupFields},
                                     {"order", &d.FieldOrders},
                                     {"cell", &r.FieldCells}})
        for (const TDatabaseField& f : *list)
            o << name << " " << f.Name << "|" << f.Column << "|" << f.AutoWidth << "|" << f.Visible
              << "|" << f.GroupLevel << "|" << int(f.Aggregate) << "|" << f.Ascending << "|"
              << f.Total << "|" << f.Argument << "\n";
    for (const TChartData& c : r.Charts) {
        const TChartObject* object = ChartObject(c);
        const QSize size = ChartSize(c);
        o << "chart " << c.Id << " " << c.Name << " " << c.Left << "," << c.Top << " "
          << size.width() << "x" << size.height() << " [" << c.TitleText << "|" << c.HorizontalText
          << "|" << c.VerticalText << "] " << FontKey(ChartTitleFont(c));
        if (object) {
            o << " legend" << object->LegendVisible << " 3d" << object->View3D;
            for (const TChartAxis& axis : object->Axes)
                o << " axis[" << axis.Title << "|" << FontKey(axis.TitleFont) << "|"
                  << axis.TitleAngle << "|" << axis.Logarithmic << axis.LogarithmBase
                  << axis.Inverted << "]";
        }
        o << "\n";
        for (const TSeriesData& s : c.Series) {
            o << "  series " << int(s.SeriesType) << " [" << s.SignText << "] [" << s.DataText
              << "] cells";
            for (size_t i = 0; i < s.Cols.size(); ++i) o << " " << s.Cols[i];
            o << " /";
            for (size_t i = 0; i < s.Rows.size(); ++i) o << " " << s.Rows[i];
            if (const TChartSeries* series = SeriesObject(s)) {
                o << " points";
                for (const TChartPoint& pt : series->Points) o << " " << pt.X << ":" << pt.Y;
            }
            o << "\n";
        }
    }
    return o.str();
}

// Bytes as "40 00 00 00 12", and back (blanks, line breaks and "#"
// comments to the end of a line are left out).
inline std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (unsigned char b : bytes) {
        if (!s.empty()) s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}
inline std::string FromHex(std::string_view text) {
    std::string bytes;
    int high = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        const int v = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<char>(high << 4 | v));
            high = -1;
        }
    }
    return bytes;
}

}  // namespace tabulon::testing
