#pragma once
// What a PDF Type0 font needs beyond its dictionaries: the codes of
// GBK-EUC-H and the CIDs that CMap gives them, the characters its text used
// (its ToUnicode map), and the installed face it embeds: built from the
// tables the fonts service reads from the face's file, asked for glyphs and
// advances, and cut down to the glyphs used by HarfBuzz's subsetter.
#include <QFont>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct hb_face_t;
struct hb_font_t;

namespace tabulon {

class ITabulonFonts;

// The code of one character of GBK text (1 or 2 bytes) as GBK-EUC-H reads
// it: the byte, or lead byte x 256 + trail byte; -1 outside its code space
// (one byte up to 0x80, two bytes from 0x8140 with a trail byte of 0x40 to
// 0xFE).
int GbkEucCode(std::string_view character);
// The CID GBK-EUC-H gives a code; 0 for a code it does not map.
int GbkEucCid(int code);

// The euro sign: code page 936 writes it as the byte 0x80, which lies in
// GBK-EUC-H's code space but maps to no CID there; Adobe-GB1 has it as CID
// 22353 (Supplement 4).
inline constexpr int kEuroCode = 0x80;
inline constexpr int kEuroCid = 22353;
// A CMap named `name` that is GBK-EUC-H with the euro's code mapped to its
// CID, and the entries of its stream's dictionary.
std::string EuroCMap(std::string_view name);
std::string EuroCMapEntries(std::string_view name);

// A face with TrueType outlines (glyf).
class TPDFFontFace {
public:
    // Null when the service reads no TrueType tables for `font` (a face with
    // other outlines, or a service that cannot read font files).
    static std::unique_ptr<TPDFFontFace> Load(ITabulonFonts& fonts, const QFont& font);
    ~TPDFFontFace();
    TPDFFontFace(const TPDFFontFace&) = delete;
    TPDFFontFace& operator=(const TPDFFontFace&) = delete;

    // The glyph of a character; 0 (the missing glyph) when the face has none.
    uint32_t Glyph(char32_t c) const;
    // A glyph's advance in 1/1000 em.
    int Advance(uint32_t glyph) const;
    // The face's weight class (OS/2): 400 regular, 700 bold.
    int Weight() const { return weight_; }

    struct Subset {
        std::string program;              // a TrueType font file
        std::vector<uint32_t> newGlyphs;  // the number each glyph asked for has in it
    };
    // The face cut to `glyphs` (with the missing glyph 0 and the parts of
    // composite glyphs); throws when HarfBuzz cannot make it.
    Subset Cut(const std::vector<uint32_t>& glyphs) const;

private:
    TPDFFontFace(hb_face_t* face, int weight);
    hb_face_t* face_;
    hb_font_t* font_;
    int upem_;
    int weight_;
};

// The faces of one document, each loaded once (a regular and a bold font
// that resolve to the same face share it).
class TPDFFaces {
public:
    explicit TPDFFaces(ITabulonFonts& fonts) : fonts_(fonts) {}
    // Null as TPDFFontFace::Load.
    std::shared_ptr<const TPDFFontFace> Face(const QFont& font);

private:
    ITabulonFonts& fonts_;
    std::map<std::string, std::shared_ptr<const TPDFFontFace>> loaded_;
};

// The text one Type0 font showed: every code, for its ToUnicode map, and
// with an embedded face each CID's glyph and width, for the descendant's
// CIDToGIDMap, W and font program.
class TPDFType0Text {
public:
    // `face` may be null: nothing embedded, widths left to the caller.
    explicit TPDFType0Text(std::shared_ptr<const TPDFFontFace> face);
    const TPDFFontFace* Face() const { return face_.get(); }

    // Notes one character (1 or 2 bytes of GBK); returns its width in 1/1000
    // em in the embedded face, or -1 without one.
    int Use(std::string_view character);
    // The text showed the euro sign: the font then needs EuroCMap.
    bool UsedEuro() const { return widths_[kEuroCode] != kUnused; }

    // The ToUnicode CMap: each code used that lies in GBK-EUC-H's code space
    // to its character.
    std::string ToUnicode() const;
    // The descendant's W array ("[ cid [w ...] ... ]"): the width of every
    // CID used that differs from 1000.
    std::string W() const;
    // Two bytes per CID from 0 to the largest used: its glyph in the subset.
    std::string CIDToGIDMap();
    // The subset of the face (a TrueType font file).
    const std::string& FontProgram();

private:
    static constexpr int16_t kUnused = INT16_MIN;
    // The CID's width; the first call for it gives it the glyph of `c`.
    int Assign(int cid, char16_t c);
    void Cut();

    std::shared_ptr<const TPDFFontFace> face_;
    std::vector<int16_t> widths_;              // per code; kUnused when not seen
    std::map<int, uint32_t> glyphs_;           // per CID used: its glyph in the face
    std::map<int, int> cidWidths_;             // per CID used
    std::map<int, uint32_t> subsetGlyphs_;     // per CID: its glyph in the subset
    std::string program_;
    size_t cutAt_ = 0;                         // CIDs the subset was made for
    bool cut_ = false;
};

}  // namespace tabulon
