#pragma once
// Rich-text cells keep their content as Rich Text Format: the subset a
// rich-edit control writes and reads (code page 936 header, font and colour
// tables, paragraphs, character formats, \uN and \'hh characters). The
// reader takes outside bytes (report files, hosts, pastes): it never reads
// past its input, caps its group depth and gives what is readable of a
// malformed document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// Effect bits of a character format.
enum : uint32_t {
    kRichBold = 1,
    kRichItalic = 2,
    kRichUnderline = 4,
    kRichStrikeOut = 8,
    kRichProtected = 16,
};

// One character's format, in the rich-edit control's units.
struct RichCharFormat {
    std::string FaceName;  // GBK, at most 31 bytes
    int32_t Height = 240;  // twips (1/20 point)
    uint32_t Color = 0;    // 0x00BBGGRR
    uint32_t Effects = 0;  // kRich... bits
    int32_t Offset = 0;    // baseline offset in twips, positive raises

    bool operator==(const RichCharFormat&) const = default;
};

// A format that holds from byte `Start` of the text up to the next run.
struct RichFormatRun {
    size_t Start = 0;
    RichCharFormat Format;

    bool operator==(const RichFormatRun&) const = default;
};

struct RichText {
    // GBK; CR LF between paragraphs and none after the last. Every double-byte
    // character is whole (a lead byte is always followed by its trail byte).
    std::string Text;
    // Ordered by Start, the first at 0 when Text is not empty; neighbours differ.
    std::vector<RichFormatRun> Runs;
    // A \uN character that GBK cannot hold was read (as "?").
    bool Unmappable = false;

    // The format of the character at byte `i` (a default one when no run holds it).
    const RichCharFormat& FormatAt(size_t i) const;
    // Appends `bytes` in `format`, merging with the last run when equal.
    void Append(std::string_view bytes, const RichCharFormat& format);
};

// The length of `name` cut to the 31-byte face-name field at a character boundary.
size_t FaceNameLength(std::string_view name);

// A document; one that does not begin with "{\rtf" is plain text.
RichText ReadRtf(std::string_view rtf);
// The code page 936 document of `text`: font and colour tables of the
// formats used, the runs as control words, bytes of 0x80 and above as \'hh,
// and each paragraph closed by \par (read back, the last one adds none).
std::string WriteRtf(const RichText& text);

}  // namespace tabulon
