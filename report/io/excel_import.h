#pragma once
// ImportExcelOle's stand-in for driving a spreadsheet program: a rectangle
// of a workbook's first sheet becomes the whole report, read with the
// project's BIFF8 reader. The file is read and checked, and the new grid
// built, before the report is touched.
#include <string>

namespace tabulon {

class TTabulon;

// The 0-based rectangle col1..col2, row1..row2 of the file's first sheet
// (the caller has checked it and the grid's size caps). Throws TabulonError
// before any change when the file cannot be read, is no Excel 97-2003
// workbook or is damaged (E_FAIL), or holds text GBK cannot hold
// (E_INVALIDARG).
void ImportExcel(TTabulon& report, const std::string& fileName, int col1, int row1, int col2,
                 int row2, bool valuesOnly);

// The file's width unit: 1/256 of the widest digit of the Normal style's
// font, the first font of a workbook, taken as half the font's height in
// pixels (the half-width digits of CJK faces; the common Latin faces come
// within a pixel of it). 宋体 12, the exports' font, gives 8.
int DigitWidth(int fontHeightTwips);
// Pixels of a column `units` 256ths of a digit wide, as COLINFO and
// STANDARDWIDTH give it; of a column without either (8.43 digits and the
// padding of 5 pixels); and of a row `points` high.
int ColumnPixels(double units, int digitWidth);
int DefaultColumnPixels(int digitWidth);
int RowPixels(double points);

}  // namespace tabulon
