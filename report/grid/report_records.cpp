#include "report/grid/report_records.h"

#include <stdexcept>

#include "report/grid/tabulon_error.h"

namespace tabulon {

void CheckGridSize(int64_t columns, int64_t rows) {
    if (columns > kMaxColumns || rows > kMaxRows || columns * rows > kMaxCells)
        throw TabulonError(platform::com::E_INVALIDARG,
                           "报表过大：" + std::to_string(columns) + " 列 × " + std::to_string(rows) +
                               " 行；最多 " + std::to_string(kMaxColumns) + " 列、" +
                               std::to_string(kMaxRows) + " 行、共 " + std::to_string(kMaxCells) +
                               " 个单元格");
}

TCellText& TCellText::assign(std::string_view s) {
    if (s.size() <= kInline) {
        // Read first (`s` may point into this text), in pieces of a fixed
        // size, which need no library call: two that may overlap.
        const size_t n = s.size();
        const char* from = s.data();  // null when empty
        if (n >= 8) {
            uint64_t head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + n - 8, 8);
            Free();
            std::memcpy(b_, &head, 8);
            std::memcpy(b_ + n - 8, &tail, 8);
        } else if (n >= 4) {
            uint32_t head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + n - 4, 4);
            Free();
            std::memcpy(b_, &head, 4);
            std::memcpy(b_ + n - 4, &tail, 4);
        } else {
            char head[3] = {};
            for (size_t i = 0; i < n; ++i) head[i] = from[i];
            Free();
            for (size_t i = 0; i < n; ++i) b_[i] = head[i];
        }
        SetInlineSize(n);
        return *this;
    }
    if (s.size() >= kHeapFlag) throw std::length_error("cell text too long");
    if (IsHeap() && (heap_.capacity & ~kHeapFlag) >= s.size()) {
        std::memmove(heap_.ptr, s.data(), s.size());
        heap_.ptr[s.size()] = 0;
        heap_.size = static_cast<uint32_t>(s.size());
        return *this;
    }
    char* p = new char[s.size() + 1];
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = 0;
    Free();
    heap_.ptr = p;
    heap_.size = static_cast<uint32_t>(s.size());
    heap_.capacity = static_cast<uint32_t>(s.size()) | kHeapFlag;
    return *this;
}

TCellText& TCellText::append(std::string_view s) {
    std::string joined;
    joined.reserve(size() + s.size());
    joined.append(view()).append(s);
    return assign(joined);
}

TCellFont::TCellFont() {
    static Data* const shared = new Data{"\xCB\xCE\xCC\xE5", 12, 0, 0, DEFAULT_CHARSET, 1};  // 宋体
    d_ = shared;
    ++d_->refs;
}

TCellFont::TCellFont(std::string name, int size, TColor color, uint8_t style, uint8_t charset)
    : d_(new Data{std::move(name), size, color, style, charset, 1}) {}

TCellFont& TCellFont::operator=(const TCellFont& o) noexcept {
    ++o.d_->refs;
    Drop();
    d_ = o.d_;
    return *this;
}

void TCellFont::Detach() {
    if (d_->refs == 1) return;
    Data* copy = new Data(*d_);
    copy->refs = 1;
    --d_->refs;
    d_ = copy;
}

void TCellFont::SetName(std::string name) {
    Detach();
    d_->name = std::move(name);
}
void TCellFont::SetSize(int size) {
    Detach();
    d_->size = size;
}
void TCellFont::SetColor(TColor color) {
    Detach();
    d_->color = color;
}
void TCellFont::SetStyle(uint8_t style) {
    Detach();
    d_->style = style;
}
void TCellFont::SetCharset(uint8_t charset) {
    Detach();
    d_->charset = charset;
}

bool operator==(const TCellFont& a, const TCellFont& b) {
    return a.d_ == b.d_ || (a.d_->name == b.d_->name && a.d_->size == b.d_->size &&
                            a.d_->color == b.d_->color && a.d_->style == b.d_->style &&
                            a.d_->charset == b.d_->charset);
}

void FreeCell(TReportCell& cell) {
    cell.Lines.reset();
    cell.Extra.reset();
}

}  // namespace tabulon
