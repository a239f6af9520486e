#include "report/io/pdf_font_face.h"

#include <hb-subset.h>
#include <hb.h>

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "report/grid/gbk_text.h"
#include "tabulon/tabulon_host.h"

namespace tabulon {

namespace {

struct TCidRange {
    uint16_t first, last, cid;
};

const TCidRange kGbkEucCids[] = {
#include "report/io/gbk_euc_cids.inc"
};

// The tables a CIDFontType2 program needs (layout and bitmap tables stay
// behind); the first seven must be there.
const char* const kTables[] = {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cmap",
                               "name", "OS/2", "post", "cvt ", "fpgm", "prep", "gasp"};
constexpr size_t kRequiredTables = 7;

hb_blob_t* Blob(const QByteArray& bytes) {
    auto* held = new QByteArray(bytes);  // shares the data, no copy
    return hb_blob_create(held->constData(), static_cast<unsigned>(held->size()),
                          HB_MEMORY_MODE_READONLY, held,
                          [](void* p) { delete static_cast<QByteArray*>(p); });
}

}  // namespace

int GbkEucCode(std::string_view character) {
    if (character.size() == 1) {
        const int b = static_cast<unsigned char>(character[0]);
        return b <= 0x80 ? b : -1;
    }
    if (character.size() != 2) return -1;
    const int lead = static_cast<unsigned char>(character[0]);
    const int trail = static_cast<unsigned char>(character[1]);
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return -1;
    return lead << 8 | trail;
}

int GbkEucCid(int code) {
    const auto* it = std::upper_bound(std::begin(kGbkEucCids), std::end(kGbkEucCids), code,
                                      [](int c, const TCidRange& r) { return c < r.first; });
    if (code < 0 || it == std::begin(kGbkEucCids)) return 0;
    --it;
    return code <= it->last ? it->cid + (code - it->first) : 0;
}

std::string EuroCMap(std::string_view name) {
    const std::string n(name);
    return "%!PS-Adobe-3.0 Resource-CMap\n"
           "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/GBK-EUC-H usecmap\n"
           "/CIDSystemInfo 3 dict dup begin\n/Registry (Adobe) def\n/Ordering (GB1) def\n"
           "/Supplement 4 def\nend def\n/CMapName /" +
           n + " def\n/CMapType 1 def\n/WMode 0 def\n1 begincidchar\n<80> " +
           std::to_string(kEuroCid) +
           "\nendcidchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

std::string EuroCMapEntries(std::string_view name) {
    return "/Type /CMap\r\n/CMapName /" + std::string(name) +
           "\r\n/CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 4 >>\r\n"
           "/UseCMap /GBK-EUC-H\r\n";
}

std::unique_ptr<TPDFFontFace> TPDFFontFace::Load(ITabulonFonts& fonts, const QFont& font) {
    hb_face_t* builder = hb_face_builder_create();
    int weight = 400;
    for (size_t i = 0; i < std::size(kTables); ++i) {
        const char* tag = kTables[i];
        const QByteArray table = fonts.FontTable(font, tag);
        if (table.isEmpty()) {
            if (i < kRequiredTables) {
                hb_face_destroy(builder);
                return nullptr;
            }
            continue;
        }
        if (std::string_view(tag) == "OS/2" && table.size() >= 6)
            weight = static_cast<uint8_t>(table[4]) << 8 | static_cast<uint8_t>(table[5]);
        hb_blob_t* blob = Blob(table);
        hb_face_builder_add_table(builder, hb_tag_from_string(tag, 4), blob);
        hb_blob_destroy(blob);
    }
    hb_blob_t* file = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    hb_face_t* face = hb_face_create(file, 0);
    hb_blob_destroy(file);
    if (hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        return nullptr;
    }
    return std::unique_ptr<TPDFFontFace>(new TPDFFontFace(face, weight));
}

TPDFFontFace::TPDFFontFace(hb_face_t* face, int weight)
    : face_(face),
      font_(hb_font_create(face)),
      upem_(std::max(1u, hb_face_get_upem(face))),
      weight_(weight) {}

TPDFFontFace::~TPDFFontFace() {
    hb_font_destroy(font_);
    hb_face_destroy(face_);
}

uint32_t TPDFFontFace::Glyph(char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_, c, &glyph) ? glyph : 0;
}

int TPDFFontFace::Advance(uint32_t glyph) const {
    const hb_position_t advance = hb_font_get_glyph_h_advance(font_, glyph);
    return static_cast<int>(std::lround(advance * 1000.0 / upem_));
}

TPDFFontFace::Subset TPDFFontFace::Cut(const std::vector<uint32_t>& glyphs) const {
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input) throw std::runtime_error("PDF字体不能嵌入");
    hb_set_t* set = hb_subset_input_glyph_set(input);
    hb_set_add(set, 0);
    for (uint32_t g : glyphs) hb_set_add(set, g);
    hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(face_, input);
    hb_subset_input_destroy(input);
    hb_face_t* cut = plan ? hb_subset_plan_execute_or_fail(plan) : nullptr;
    if (!cut) {
        hb_subset_plan_destroy(plan);
        throw std::runtime_error("PDF字体不能嵌入");
    }
    Subset out;
    const hb_map_t* map = hb_subset_plan_old_to_new_glyph_mapping(plan);
    for (uint32_t g : glyphs) {
        const hb_codepoint_t n = hb_map_get(map, g);
        out.newGlyphs.push_back(n == HB_MAP_VALUE_INVALID ? 0 : n);
    }
    hb_blob_t* blob = hb_face_reference_blob(cut);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    out.program.assign(data, length);
    hb_blob_destroy(blob);
    hb_face_destroy(cut);
    hb_subset_plan_destroy(plan);
    if (out.program.empty()) throw std::runtime_error("PDF字体不能嵌入");
    return out;
}

std::shared_ptr<const TPDFFontFace> TPDFFaces::Face(const QFont& font) {
    // A face is known by its header, weight and names.
    const std::string key = (fonts_.FontTable(font, "head") + fonts_.FontTable(font, "OS/2") +
                             fonts_.FontTable(font, "name"))
                                .toStdString();
    auto it = loaded_.find(key);
    if (it == loaded_.end()) it = loaded_.emplace(key, TPDFFontFace::Load(fonts_, font)).first;
    return it->second;
}

// Type0 text.

namespace {

std::string Hex(unsigned value, int digits) {
    char out[12];
    std::snprintf(out, sizeof out, "%0*X", digits, value);
    return out;
}

}  // namespace

TPDFType0Text::TPDFType0Text(std::shared_ptr<const TPDFFontFace> face)
    : face_(std::move(face)), widths_(0x10000, kUnused) {}

int TPDFType0Text::Use(std::string_view character) {
    const int code = GbkEucCode(character);
    if (code >= 0 && widths_[static_cast<size_t>(code)] != kUnused)
        return widths_[static_cast<size_t>(code)];
    int width = -1;
    if (face_) {
        // A code the CMap leaves to CID 0, and a control character (which
        // GBK-EUC-H gives the blank's CID, and viewers that skip its notdef
        // range CID 0), shows as a blank. The euro goes through EuroCMap.
        const int cid = code == kEuroCode ? kEuroCid : GbkEucCid(code);
        if (cid == 0 || code < 0x20) {
            Assign(0, u' ');
            width = Assign(cid, u' ');
        } else {
            const std::u16string wide = GbkToWide(character);
            width = Assign(cid, wide.size() == 1 ? wide[0] : 0);
        }
    }
    if (code >= 0) widths_[static_cast<size_t>(code)] = static_cast<int16_t>(width);
    return width;
}

int TPDFType0Text::Assign(int cid, char16_t c) {
    auto it = cidWidths_.find(cid);
    if (it == cidWidths_.end()) {
        const uint32_t glyph = c == 0 ? 0 : face_->Glyph(c);
        glyphs_[cid] = glyph;
        it = cidWidths_.emplace(cid, std::clamp(face_->Advance(glyph), 0, 32767)).first;
    }
    return it->second;
}

std::string TPDFType0Text::ToUnicode() const {
    std::vector<std::string> entries;
    for (size_t code = 0; code < widths_.size(); ++code) {
        if (widths_[code] == kUnused) continue;
        std::string bytes;
        if (code >= 0x100) bytes += static_cast<char>(code >> 8);
        bytes += static_cast<char>(code & 0xFF);
        std::string target;
        for (char16_t c : GbkToWide(bytes)) target += Hex(c, 4);
        entries.push_back("<" + Hex(static_cast<unsigned>(code), code >= 0x100 ? 4 : 2) + "> <" +
                          target + ">\n");
    }
    std::string out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "2 begincodespacerange\n<00> <80>\n<8140> <FEFE>\nendcodespacerange\n";
    for (size_t i = 0; i < entries.size(); i += 100) {
        const size_t n = std::min<size_t>(100, entries.size() - i);
        out += std::to_string(n) + " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k) out += entries[k];
        out += "endbfchar\n";
    }
    return out +
           "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

std::string TPDFType0Text::W() const {
    std::string out = "[ ";
    int next = -1;  // the CID that would continue the open run
    for (const auto& [cid, width] : cidWidths_) {
        if (width == 1000) continue;
        if (cid != next) out += (next < 0 ? "" : " ] ") + std::to_string(cid) + " [";
        out += " " + std::to_string(width);
        next = cid + 1;
    }
    return out + (next < 0 ? "]" : " ] ]");
}

void TPDFType0Text::Cut() {
    if (cut_ && cutAt_ == glyphs_.size()) return;
    std::vector<uint32_t> glyphs;
    for (const auto& [cid, glyph] : glyphs_) glyphs.push_back(glyph);
    TPDFFontFace::Subset subset = face_->Cut(glyphs);
    subsetGlyphs_.clear();
    size_t i = 0;
    for (const auto& [cid, glyph] : glyphs_) subsetGlyphs_[cid] = subset.newGlyphs[i++];
    program_ = std::move(subset.program);
    cutAt_ = glyphs_.size();
    cut_ = true;
}

std::string TPDFType0Text::CIDToGIDMap() {
    Cut();
    const int last = subsetGlyphs_.empty() ? 0 : subsetGlyphs_.rbegin()->first;
    std::string map(static_cast<size_t>(last + 1) * 2, '\0');
    for (const auto& [cid, glyph] : subsetGlyphs_) {
        map[static_cast<size_t>(cid) * 2] = static_cast<char>(glyph >> 8);
        map[static_cast<size_t>(cid) * 2 + 1] = static_cast<char>(glyph & 0xFF);
    }
    return map;
}

const std::string& TPDFType0Text::FontProgram() {
    Cut();
    return program_;
}

}  // namespace tabulon
