/*
 * Converts numbers and texts to the report stream's byte layout and back. Writing appends to one
 * growing buffer, and a block's length is filled in only when the block is closed, since it is not
 * known earlier. Reading moves one position forward up to a limit; BeginBlock narrows that limit
 * to a block and EndBlock puts the outer one back, so nested blocks must be ended innermost first,
 * with the value their own begin gave out.
 */
#include "report/io/stream/stream_bytes.h"

namespace tabulon {

namespace {

// Indexed by the number of length bytes, 1 to 4. The last entry is the int32_t maximum, so the
// size of a cut text still fits the cast to int32_t.
constexpr size_t kMaxLength[5] = {0, 255, 65535, 16777215, 2147483647};

void Encode(char* bytes, int n, int32_t value) {
    // Filled from the last byte backwards: -300 leaves remainder -44 (D4) and quotient -1, then FF
    // and quotient 0, so four bytes hold 00 00 FF D4, which read back as 65492.
    for (int i = n - 1; i >= 0; --i) {
        // The remainder keeps the sign of the value, as the format has it.
        bytes[i] = static_cast<char>(static_cast<uint8_t>(value % 256));
        value /= 256;
    }
}

}  // namespace

std::string WriteBigEndian(int n, int32_t value) {
    std::string bytes(static_cast<size_t>(n), '\0');
    Encode(bytes.data(), n, value);
    return bytes;
}

std::string WriteLengthString(int n, std::string_view text) {
    const bool cut = text.size() > kMaxLength[n];
    if (cut) text = text.substr(0, kMaxLength[n]);
    std::string out = cut ? std::string(static_cast<size_t>(n), '\xFF')
                          : WriteBigEndian(n, static_cast<int32_t>(text.size()));
    out.append(text);
    return out;
}

int32_t ReadBigEndian(std::string_view bytes) {
    uint32_t value = 0;
    for (char c : bytes) value = value << 8 | static_cast<uint8_t>(c);
    return static_cast<int32_t>(value);
}

void TStreamWriter::Int(int n, int32_t value) {
    char bytes[4];
    Encode(bytes, n, value);
    out_.append(bytes, static_cast<size_t>(n));
}

void TStreamWriter::Str(int n, std::string_view text) {
    // The length written for a cut text is the limit itself; with four bytes that is 7F FF FF FF,
    // where WriteLengthString writes FF FF FF FF.
    if (text.size() > kMaxLength[n]) text = text.substr(0, kMaxLength[n]);
    Int(n, static_cast<int32_t>(text.size()));
    out_.append(text);
}

size_t TStreamWriter::BeginBlock(uint8_t tag) {
    Byte(tag);
    // An offset, not a pointer, because later appends may move the buffer.
    const size_t at = out_.size();
    out_.append(4, '\0');
    return at;
}

void TStreamWriter::EndBlock(size_t block) {
    Byte(0xFF);
    // The length leaves out the tag and its own four bytes but counts the 0xFF: an empty block at
    // the start has block 1 and size 6, so 6 - 1 - 4 = 1.
    Encode(out_.data() + block, 4, static_cast<int32_t>(out_.size() - block - 4));
}

bool TStreamReader::Byte(uint8_t& b) {
    if (pos_ >= end_) return false;
    b = static_cast<uint8_t>(data_[pos_++]);
    return true;
}

bool TStreamReader::Flag(bool& on) {
    uint8_t b;
    if (!Byte(b)) return false;
    on = b == 1;
    return true;
}

bool TStreamReader::Int(int n, int32_t& value) {
    if (Left() < static_cast<size_t>(n)) return false;
    value = ReadBigEndian(data_.substr(pos_, static_cast<size_t>(n)));
    pos_ += static_cast<size_t>(n);
    return true;
}

bool TStreamReader::Color(uint32_t& color) {
    int32_t value;
    if (!Int(3, value)) return false;
    color = static_cast<uint32_t>(value);
    return true;
}

bool TStreamReader::Raw(size_t n, std::string_view& bytes) {
    if (Left() < n) return false;
    // A view into the stream's data, not a copy; it must not outlive that data.
    bytes = data_.substr(pos_, n);
    pos_ += n;
    return true;
}

bool TStreamReader::Str(int n, std::string& text) {
    const size_t start = pos_;
    int32_t length;
    std::string_view bytes;
    // An s4 length read as negative cannot fit.
    if (!Int(n, length) || length < 0 || !Raw(static_cast<size_t>(length), bytes)) {
        // Int may already have passed the length bytes, so the position goes back and the caller
        // sees nothing consumed.
        pos_ = start;
        return false;
    }
    text.assign(bytes);
    return true;
}

bool TStreamReader::Count(int n, size_t itemBytes, int32_t& count) {
    const size_t start = pos_;
    // Dividing avoids the overflow that count * itemBytes could have; with 10 bytes left and
    // 4-byte items, at most 2 pass. itemBytes must not be 0.
    if (!Int(n, count) || count < 0 || static_cast<size_t>(count) > Left() / itemBytes) {
        pos_ = start;
        return false;
    }
    return true;
}

bool TStreamReader::BeginBlock(size_t& outer) {
    int32_t length;
    if (!Int(4, length) || length < 0 || static_cast<size_t>(length) > Left()) return false;
    outer = end_;
    end_ = pos_ + static_cast<size_t>(length);
    return true;
}

bool TStreamReader::EndBlock(size_t outer) {
    // The position is not moved, so unread bytes of the block stay next in line. The closing 0xFF
    // is part of the length and must have been read for this to be true.
    const bool exact = pos_ == end_;
    end_ = outer;
    return exact;
}

}  // namespace tabulon
