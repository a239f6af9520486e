#pragma once
// Text that other programs leave on the clipboard, and the host's delimited
// text, into cells: tab-separated (plain text, "Biff8"), blank-separated
// ("HTML Format"), separated by runs of blanks ("Biff3") and delimited by any
// separator with double-quote quoting ("Csv", ImportText). Lines end at CR
// LF only. From the 1-based start cell the text fills a rectangle of its
// lines by its widest line: with `checkReadOnly` a read-only target
// refuses the paste; the grid grows to the rectangle, the blocks in it are
// split, every field is stored with the cell events and the rest of each
// row of the rectangle emptied. endCol/endRow: the rectangle's last column
// and row, 0-based (cut at the grid's end when refused). The parsers
// neither commit the editor, clear Saved, repaint nor paginate. A text
// wider or longer than the grid's limits throws TabulonError(E_INVALIDARG)
// before any change.
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

class TTabulon;

void PasteDelimitedText(TTabulon& report, int col, int row, std::string_view text,
                        std::string_view separator, bool checkReadOnly, int& endCol, int& endRow);
void PasteTabText(TTabulon& report, int col, int row, std::string_view text, bool checkReadOnly,
                  int& endCol, int& endRow);
void PasteHtmlText(TTabulon& report, int col, int row, std::string_view text, bool checkReadOnly,
                   int& endCol, int& endRow);
void PasteBiff3Text(TTabulon& report, int col, int row, std::string_view text, bool checkReadOnly,
                    int& endCol, int& endRow);

// One line's fields as a parser reads them. `count` is how many columns the
// line takes; `fields` are the values stored from the first column on (a
// line that ends in an empty piece takes its column without storing it).
struct TLineFields {
    std::vector<std::string> fields;
    size_t count = 0;
};
enum class TFieldRule { Tab, Html, Biff3, Delimited };
TLineFields SplitLine(TFieldRule rule, std::string_view line, std::string_view separator);
// The text's lines, cut at CR LF; a CR LF at the very end starts none.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace tabulon
