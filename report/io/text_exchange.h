#pragma once
// Cells as text for other programs: delimited text, the clipboard's plain
// text, an HTML table with pictures and charts as bitmap files beside it,
// and the CellXML document of values by position or by alias. Report text
// is GBK; HTML and XML are built as UTF-8.
#include <string>
#include <string_view>

namespace tabulon {

class TTabulon;
struct TReportCell;

// The cell's display text as the text exports show it: empty for a number
// 0 while DisplayZero is off, or under a number format ending ";;@".
// `anyType` applies that to every cell, else to text cells only.
std::string_view ShownText(const TTabulon& report, const TReportCell& cell, bool anyType);

// Rows of the 0-based rectangle, fields after `separator` (TAB for the
// clipboard) and CR LF after each row. With `quote` a text holding the
// separator or a double quote is quoted with its quotes doubled.
std::string RangeText(const TTabulon& report, int col1, int row1, int col2, int row2,
                      std::string_view separator, bool quote);

// The report as an HTML table (UTF-8). Pictures, and with `exportObject`
// the charts, are written as BMP files named `picturePath` (UTF-8) + a new
// braced GUID + ".Bmp"; texts and attribute values are escaped. Throws when
// a file cannot be written (files written before stay).
std::string ReportHtml(TTabulon& report, const std::string& picturePath, bool exportObject);

// The CellXML document (UTF-8): `type` 0 the filled cells by position, 1
// the named cells by alias; its declaration names `encoding` (trimmed), or
// "GBK" when that is empty. Lines joined by CR LF, no blank lines around.
std::string CellXml(const TTabulon& report, int type, std::string_view encoding);
// Stores the values of a CellXML document (UTF-8 that GBK can hold) without
// cell events; a place past this grid is skipped. Throws for malformed XML,
// a root that is no CellXML, a first child with no place (no Col, Row or
// Alias), and a child whose mode attribute is missing, no number or a place
// no grid has (below 1, past the largest grid), naming its line; every
// child is checked first, so a refused document stores nothing.
void ImportCellXml(TTabulon& report, std::string_view utf8);
// ImportXML's text as UTF-8, a leading byte-order mark skipped; throws for
// a character GBK cannot hold.
std::string CellXmlText(std::u16string_view xml);

}  // namespace tabulon
