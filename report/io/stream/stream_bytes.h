#pragma once
// The report stream's field encodings and framing. Integers are big-endian:
// `iN` writes the low N bytes of the value as repeated remainders and
// truncated quotients by 256 (-1 as i4 is 00 00 00 FF) and reads them back
// shifted into a 32-bit signed value (00 00 00 FF is 255). `sN` is an iN
// length and that many bytes, cut at 255 (s1) and 65,535 (s2) bytes; `c3`
// a colour's low 24 bits, so blue, green, red. A block is a tag, an i4
// length of what follows up to and including its closing 0xFF, sub-records
// and that 0xFF. Texts are bytes (GBK in reports).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulon {

// N bytes of `value`, as iN.
std::string WriteBigEndian(int n, int32_t value);
// The iN length of `text` and its bytes; a text longer than N bytes can
// count (255, 65,535, 16,777,215 or 2,147,483,647) is cut there and its
// length bytes are all 0xFF.
std::string WriteLengthString(int n, std::string_view text);
// The bytes of a text and a text of bytes: the report keeps texts as bytes.
inline std::string StringToBytes(std::string_view text) { return std::string(text); }
inline std::string BytesToString(std::string_view bytes) { return std::string(bytes); }
// The value of up to four bytes, as iN reads it.
int32_t ReadBigEndian(std::string_view bytes);

// Builds a stream in one growing buffer.
class TStreamWriter {
public:
    void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
    // 1 when set, 0 otherwise.
    void Flag(bool on) { Byte(on ? 1 : 0); }
    // The value when it lies in 0 .. last, else 0.
    void Enum(int value, int last) { Byte(value >= 0 && value <= last ? value : 0); }
    void Int(int n, int32_t value);
    void Color(uint32_t color) { Int(3, static_cast<int32_t>(color & 0xFFFFFF)); }
    void Str(int n, std::string_view text);
    void Raw(std::string_view bytes) { out_.append(bytes); }

    // A block's tag and a placeholder for its length; EndBlock writes the
    // closing 0xFF and the length.
    size_t BeginBlock(uint8_t tag);
    void EndBlock(size_t block);

    std::string& Bytes() { return out_; }

private:
    std::string out_;
};

// Reads fields from a stream, never past its end or past the end of the
// block being read: every read that does not fit fails and reads nothing.
class TStreamReader {
public:
    explicit TStreamReader(std::string_view data) : data_(data), end_(data.size()) {}

    size_t Pos() const { return pos_; }
    size_t Left() const { return end_ - pos_; }
    // What is left of the whole stream, past the block being read too.
    size_t StreamLeft() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ >= end_; }

    bool Byte(uint8_t& b);
    // Set only by the byte 1.
    bool Flag(bool& on);
    // An enumerated byte: stored only when it lies in 0 .. last.
    template <class T>
    bool Enum(T& field, int last) {
        uint8_t b;
        if (!Byte(b)) return false;
        if (b <= last) field = static_cast<T>(b);
        return true;
    }
    bool Int(int n, int32_t& value);
    bool Color(uint32_t& color);
    bool Str(int n, std::string& text);
    bool Raw(size_t n, std::string_view& bytes);
    // A count of items of at least `itemBytes` each that must fit in what is
    // left: at least 0 and at most Left() / itemBytes.
    bool Count(int n, size_t itemBytes, int32_t& count);

    // A block's i4 length after its tag: the reads that follow stop at the
    // block's end, which must lie in the current limit. `outer` keeps the
    // limit to restore with EndBlock; false when the length does not fit.
    bool BeginBlock(size_t& outer);
    // The limit of the enclosing part again; true when the block was read
    // exactly to its end.
    bool EndBlock(size_t outer);

private:
    std::string_view data_;
    size_t pos_ = 0;
    size_t end_;
};

}  // namespace tabulon
