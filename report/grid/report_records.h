#pragma once
// The grid's records: one TReportCell per cell and one TReportPole for all
// columns and one for all rows, plus the grid's size limits and the column
// letters. Text inside the report is GBK (code page 936) bytes; it becomes
// UTF-16 only at the control's interface and in Qt.
#include <QImage>
#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/grid/cell_names.h"

namespace tabulon {

// $00BBGGRR.
using TColor = uint32_t;
constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

// Size limits: a member asked for more fails with E_INVALIDARG and changes
// nothing. kMaxCells bounds a report's memory: a default cell takes 112
// bytes (bench/report measures it), so the cap is about 470 MB of cells
// before any content. Widths and heights are bounded so that pixel sums over
// a whole grid stay inside 32 bits.
inline constexpr int kMaxColumns = 16384;
inline constexpr int kMaxRows = 1048576;
inline constexpr int64_t kMaxCells = 4194304;
inline constexpr int kMaxColumnWidth = 65535;
inline constexpr int kMaxRowHeight = 2047;
// Font sizes in points a font member takes (others are ignored) and a
// report stream may hold.
inline constexpr int kMaxFontSize = 1638;
inline constexpr bool IsFontSize(int64_t points) { return points >= 1 && points <= kMaxFontSize; }
// Colours a colour member takes: $00BBGGRR, what a stream's c3 holds.
inline constexpr bool IsRgbColor(int64_t c) { return c >= 0 && c <= 0xFFFFFF; }
// The longest texts the report stream keeps whole, in GBK bytes: those with
// a one-byte length (names of fonts, aliases, titles, the print area) and
// those with two.
inline constexpr size_t kMaxShortTextBytes = 255;
inline constexpr size_t kMaxTextBytes = 65535;
// Throws TabulonError(E_INVALIDARG) with a text unless the grid fits.
void CheckGridSize(int64_t columns, int64_t rows);

// The text of a cell: GBK bytes in 16 bytes, up to 15 of them inline (most
// cell values: numbers, short words), longer ones on the heap. Reads as a
// std::string_view; compares and sorts byte-wise.
class TCellText {
public:
    TCellText() noexcept { SetInlineSize(0); }
    TCellText(std::string_view s) { Init(s); }  // NOLINT: implicit by design
    TCellText(const std::string& s) { Init(s); }  // NOLINT
    TCellText(const char* s) { Init(s); }  // NOLINT
    TCellText(const TCellText& o) {
        if (o.IsHeap())
            Init(o.view());
        else
            std::memcpy(b_, o.b_, sizeof b_);
    }
    TCellText(TCellText&& o) noexcept {
        std::memcpy(b_, o.b_, sizeof b_);
        o.SetInlineSize(0);
    }
    TCellText& operator=(const TCellText& o) { return assign(o.view()); }
    TCellText& operator=(TCellText&& o) noexcept {
        if (this != &o) {
            Free();
            std::memcpy(b_, o.b_, sizeof b_);
            o.SetInlineSize(0);
        }
        return *this;
    }
    TCellText& operator=(std::string_view s) { return assign(s); }
    TCellText& operator=(const std::string& s) { return assign(s); }
    TCellText& operator=(const char* s) { return assign(s); }
    ~TCellText() { Free(); }

    size_t size() const { return IsHeap() ? heap_.size : kInline - static_cast<uint8_t>(b_[15]); }
    bool empty() const { return size() == 0; }
    const char* data() const { return IsHeap() ? heap_.ptr : b_; }
    const char* c_str() const { return data(); }  // always terminated
    std::string_view view() const { return {data(), size()}; }
    operator std::string_view() const { return view(); }  // NOLINT
    std::string str() const { return std::string(view()); }

    TCellText& assign(std::string_view s);
    TCellText& append(std::string_view s);
    TCellText& operator+=(std::string_view s) { return append(s); }
    void clear() { assign({}); }

    // Against any text, TCellText included (it reads as a string_view).
    friend bool operator==(const TCellText& a, std::string_view b) { return a.view() == b; }
    friend std::strong_ordering operator<=>(const TCellText& a, std::string_view b) {
        return a.view().compare(b) <=> 0;
    }
    friend std::string operator+(std::string a, const TCellText& b) { return a.append(b.view()); }
    friend std::string operator+(const TCellText& a, std::string_view b) {
        return a.str().append(b);
    }

private:
    static constexpr size_t kInline = 15;
    static constexpr uint32_t kHeapFlag = 0x80000000u;
    bool IsHeap() const { return static_cast<uint8_t>(b_[15]) & 0x80; }
    // Inline: the last byte is kInline - size, so a full buffer ends in 0.
    void SetInlineSize(size_t n) {
        b_[n] = 0;
        b_[15] = static_cast<char>(kInline - n);
    }
    void Init(std::string_view s) {
        SetInlineSize(0);
        assign(s);
    }
    void Free() {
        if (IsHeap()) delete[] heap_.ptr;
    }
    union {
        char b_[16];
        struct {
            char* ptr;
            uint32_t size;
            uint32_t capacity;  // with kHeapFlag; the flag lands in b_[15]
        } heap_;
    };
};
static_assert(sizeof(TCellText) == 16);

// A T that takes one pointer until it is first written: get() reads (a
// default T when there is none), edit() makes it.
template <class T>
class TSparse {
public:
    TSparse() = default;
    TSparse(const TSparse& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
    TSparse(TSparse&&) noexcept = default;
    TSparse& operator=(const TSparse& o) {
        if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
        return *this;
    }
    TSparse& operator=(TSparse&&) noexcept = default;

    const T& get() const { return p_ ? *p_ : Empty(); }
    T& edit() {
        if (!p_) p_ = std::make_unique<T>();
        return *p_;
    }
    bool has() const { return p_ != nullptr; }
    void reset() { p_.reset(); }

private:
    static const T& Empty() {
        static const T empty{};
        return empty;
    }
    std::unique_ptr<T> p_;
};

// Like TSparse, but copies share one record until one of them is edited
// (one thread, as TCellFont: the count is not atomic), so the many cells
// laid out alike hold one.
template <class T>
class TShared {
public:
    TShared() = default;
    TShared(const TShared& o) noexcept : p_(o.p_) {
        if (p_) ++p_->refs;
    }
    TShared(TShared&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    TShared& operator=(const TShared& o) noexcept {
        if (o.p_) ++o.p_->refs;
        Drop();
        p_ = o.p_;
        return *this;
    }
    TShared& operator=(TShared&& o) noexcept {
        if (this != &o) {
            Drop();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    ~TShared() { Drop(); }

    const T& get() const { return p_ ? p_->value : Empty(); }
    // This copy's own record, made or split off first.
    T& edit() {
        if (!p_) {
            p_ = new Record{};
        } else if (p_->refs > 1) {
            Record* own = new Record{p_->value};
            --p_->refs;
            p_ = own;
        }
        return p_->value;
    }
    bool has() const { return p_ != nullptr; }
    void reset() {
        Drop();
        p_ = nullptr;
    }

private:
    struct Record {
        T value;
        int refs = 1;
    };
    static const T& Empty() {
        static const T empty{};
        return empty;
    }
    void Drop() {
        if (p_ && --p_->refs == 0) delete p_;
    }
    Record* p_ = nullptr;
};

// Font style bits.
inline constexpr uint8_t fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;
inline constexpr uint8_t DEFAULT_CHARSET = 1, GB2312_CHARSET = 134;

// A cell's or a page's font: name (GBK), size in points, colour, style bits
// and character set. Copies share one record until one of them changes
// (the control runs on its host's one user-interface thread; the count is
// not atomic), so the million default cells of a large report hold one font.
class TCellFont {
public:
    // "宋体" 12, shared by every default-made font.
    TCellFont();
    TCellFont(std::string name, int size, TColor color = 0, uint8_t style = 0,
              uint8_t charset = DEFAULT_CHARSET);
    TCellFont(const TCellFont& o) noexcept : d_(o.d_) { ++d_->refs; }
    TCellFont(TCellFont&& o) noexcept : d_(o.d_) { ++d_->refs; }
    TCellFont& operator=(const TCellFont& o) noexcept;
    TCellFont& operator=(TCellFont&& o) noexcept { return *this = o; }
    ~TCellFont() { Drop(); }

    const std::string& Name() const { return d_->name; }
    int Size() const { return d_->size; }
    TColor Color() const { return d_->color; }
    uint8_t Style() const { return d_->style; }
    bool Bold() const { return d_->style & fsBold; }
    bool Italic() const { return d_->style & fsItalic; }
    bool Underline() const { return d_->style & fsUnderline; }
    bool StrikeOut() const { return d_->style & fsStrikeOut; }
    uint8_t Charset() const { return d_->charset; }

    void SetName(std::string name);
    void SetSize(int size);
    void SetColor(TColor color);
    void SetStyle(uint8_t style);
    void SetCharset(uint8_t charset);

    friend bool operator==(const TCellFont& a, const TCellFont& b);

private:
    struct Data {
        std::string name;
        int size;
        TColor color;
        uint8_t style;
        uint8_t charset;
        int refs;
    };
    void Detach();
    void Drop() {
        if (--d_->refs == 0) delete d_;
    }
    Data* d_;
};

// One wrapped and placed line of a cell (filled by the text layout).
struct TCellStrings {
    std::string Text;
    int X = 0;
    int Y = 0;
    int Height = 0;
};

// The fields of a cell that few cells use, made with the first of them.
struct TCellExtra {
    std::array<int, 4> BorderWidth{};     // left, top, right, bottom
    std::array<uint8_t, 4> BorderStyle{};  // the same order; 0 solid, 1-4 dash patterns
    int TextLength = 0;  // maximum text length, 0 no limit
    int NextCol = 0;     // where Enter moves; 0 none
    int NextRow = 0;
    std::string FormatText;
    std::string ImeName;
    std::string Alias;
    std::string DropText;      // drop-down items, CR LF between them
    std::string ButtonScript;  // a button's actions, check/radio captions, a link's address
    std::string ScriptText;
    std::string Expression;
    std::string NoteText;
    std::string RichTextValue;  // RTF of a rich-text cell
    std::shared_ptr<const QImage> Picture;  // none: null
    std::vector<std::string> AppendData;   // values the host attaches
};

// One cell. Defaults are InitCell's. The common fields are members; the
// rare ones (borders, format text, alias, lists, scripts, formulas, notes,
// rich text, picture, appended data, text length, next cell) are in Extra:
// read them with Extra.get(), write them with Extra.edit(). A default cell
// takes 112 bytes and no allocation.
struct TReportCell {
    // Members are set by their initializers; the record is not zeroed first
    // (a million new cells go through here).
    TReportCell() noexcept {}
    TReportCell(const TReportCell&) = default;
    TReportCell(TReportCell&&) noexcept = default;
    TReportCell& operator=(const TReportCell&) = default;
    TReportCell& operator=(TReportCell&&) noexcept = default;

    // Position from the left edge of column 0 / top of row 0, and size; a
    // master's size is its whole block's.
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    // For a master (CellSign 1) or covered cell (2): the block's master and
    // its bottom-right cell, 0-based; -1 otherwise.
    int MasterCol = -1;
    int MasterRow = -1;
    int EndCol = -1;
    int EndRow = -1;
    TColor BackColor = 0xFFFFFF;
    uint8_t CellType = 0;  // 0 text, 1 drop-down, 2 button, 3 check, 4 radio, 5 date, 6 time,
                           // 7 link, 8 barcode, 9 rich text
    uint8_t CellSign = 0;  // 0 plain, 1 master, 2 covered
    uint8_t HAlignment = 0;   // 0 left, 1 centre, 2 right
    uint8_t VAlignment = 1;   // 0 top, 1 centre, 2 bottom
    uint8_t FormatType = 0;   // 0 none, 1 number, 2 rounding, 3 date, 4 time pattern
    uint8_t ControlType = 0;  // input filter 0-6
    uint8_t CharCase = 0;     // 0 as typed, 1 upper, 2 lower
    uint8_t Diagonal = 0;     // 0 none, 1 and 2 the two diagonals
    uint8_t ScriptType = 0;   // 0 VBScript, 1 JavaScript
    uint8_t Code = 0;         // barcode: 0 Code 39, 1 Code 128
    bool Multiline = false;
    bool ReadOnly = false;
    bool PrintHide = false;
    bool HasPicture = false;
    bool Stretch = true;
    TCellText Text;   // shown: the value after the cell's format
    TCellText Value;  // stored; button and link cells keep their caption here
    TCellFont Font;
    TShared<std::vector<TCellStrings>> Lines;
    TSparse<TCellExtra> Extra;
};

// The headers: one pole for all columns (orientation 0) and one for all rows (1).
struct TReportPole {
    int Count = 0;  // kept equal to ColCount (RowCount)
    int Size = 0;   // header thickness when the pole was built
    uint8_t Orientation = 0;
    std::vector<int> Sizes;           // widths (heights) in px
    std::vector<std::string> Titles;  // column letters or row numbers unless set
};


// Releases what a cell owns: its lines, picture and appended values (with
// the rest of its rarely used fields; the font and texts go with the record).
void FreeCell(TReportCell& cell);

}  // namespace tabulon
