// The CellXML document of cell values.
#include <algorithm>
#include <charconv>

#include "platform/com/variant.h"
#include "platform/xml/xml.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_error.h"
#include "report/io/text_exchange.h"

namespace tabulon {

namespace {

std::string Utf8(std::string_view gbk) { return platform::com::Utf16ToUtf8(GbkToWide(gbk)); }
std::string Gbk(std::string_view utf8) { return WideToGbk(platform::com::Utf8ToUtf16(utf8)); }

// A child's refusal, naming its line.
[[noreturn]] void Refuse(const platform::xml::XmlDocument& doc, const platform::xml::XmlElement& e,
                         const std::string& what) {
    const int line = doc.LineOf(e);
    throw TabulonError(
        platform::com::E_INVALIDARG,
        "CellXML：" + (line > 0 ? "第 " + std::to_string(line) + " 行：" : "") + what);
}

// The 1-based number of a Col or Row attribute; the call fails without
// one, or for text that is no number. A number below 0 or past what 64
// bits hold comes back as 0: like 0 itself and a place past this grid, a
// place outside the grid, which the import skips.
int64_t AttributeNumber(const platform::xml::XmlDocument& doc, const platform::xml::XmlElement& e,
                        std::string_view name) {
    if (!e.HasAttribute(name)) Refuse(doc, e, "单元格缺少" + std::string(name));
    std::string_view text = TrimBlanks(e.AttributeView(name));
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range))
        Refuse(doc, e, std::string(name) + "不是数字：" + std::string(text));
    return ec == std::errc() && value > 0 ? value : 0;
}

// A value the import stores, once every child has been checked.
struct TImportedValue {
    int col, row;
    std::string value;
};

}  // namespace

std::string CellXml(const TTabulon& r, int type, std::string_view encoding) {
    platform::xml::XmlDocument doc;
    platform::xml::XmlElement root = doc.CreateRoot("CellXML");
    for (int c = 0; c < r.ColCount; ++c)
        for (int w = 0; w < r.RowCount; ++w) {
            const TReportCell& cell = r.Cells[static_cast<size_t>(c)][static_cast<size_t>(w)];
            const std::string& alias = cell.Extra.get().Alias;
            if (type == 0 && !cell.Value.empty() && cell.CellSign != 2) {
                platform::xml::XmlElement e = root.AppendChild("Cell");
                e.SetAttribute("Col", std::to_string(c + 1));
                e.SetAttribute("Row", std::to_string(w + 1));
                e.SetText(Utf8(cell.Value));
            } else if (type == 1 && !alias.empty()) {
                platform::xml::XmlElement e = root.AppendChild("Cell");
                e.SetAttribute("Alias", Utf8(alias));
                e.SetText(Utf8(cell.Value));
            }
        }
    // The writer declares UTF-8: the declaration is ours.
    const std::string text = doc.ToString();
    std::string_view body = text;
    if (body.rfind("<?xml", 0) == 0) body.remove_prefix(std::min(body.size(), body.find("?>") + 2));
    encoding = TrimBlanks(encoding);
    std::string out = "<?xml version=\"1.0\" encoding=\"" +
                      std::string(encoding.empty() ? std::string_view("GBK") : encoding) + "\"?>";
    body = TrimBlanks(body);
    out.reserve(out.size() + body.size() + 2);
    out += "\r\n";
    // Lines joined by CR LF.
    for (char c : body)
        if (c == '\n')
            out += "\r\n";
        else if (c != '\r')
            out += c;
    return out;
}

std::string CellXmlText(std::u16string_view xml) {
    if (!xml.empty() && xml.front() == u'\uFEFF') xml.remove_prefix(1);
    CheckFitsGbk(xml);
    return platform::com::Utf16ToUtf8(xml);
}

void ImportCellXml(TTabulon& r, std::string_view utf8) {
    const platform::xml::XmlDocument doc = platform::xml::XmlDocument::LoadString(utf8, "CellXML");
    const platform::xml::XmlElement root = doc.Root();
    if (!root || root.NameView() != "CellXML")
        throw TabulonError(platform::com::E_INVALIDARG, "CellXML：没有根元素CellXML");
    const platform::xml::XmlElement first = root.FirstChild();
    if (!first) return;
    // A cell by its place has Col and Row; one with neither nor an Alias
    // has no place at all.
    const bool byPosition = first.HasAttribute("Col") || first.HasAttribute("Row");
    if (!byPosition && !first.HasAttribute("Alias"))
        Refuse(doc, first, "单元格缺少Col和Row（或Alias）");
    // Every child is checked before any value is stored: a refusal leaves
    // the grid as it was.
    std::vector<TImportedValue> values;
    for (platform::xml::XmlElement e = first; e; e = e.NextSibling()) {
        if (byPosition) {
            // A place outside the grid is skipped.
            const int64_t col = AttributeNumber(doc, e, "Col") - 1;
            const int64_t row = AttributeNumber(doc, e, "Row") - 1;
            if (col >= 0 && row >= 0 && col < r.ColCount && row < r.RowCount)
                values.push_back({static_cast<int>(col), static_cast<int>(row), Gbk(e.Text())});
            continue;
        }
        if (!e.HasAttribute("Alias")) Refuse(doc, e, "单元格缺少Alias");
        int col = 0, row = 0;
        if (r.FindAlias(Gbk(e.AttributeView("Alias")), col, row))
            values.push_back({col, row, Gbk(e.Text())});
    }
    for (TImportedValue& v : values) {
        r.Cells[static_cast<size_t>(v.col)][static_cast<size_t>(v.row)].Value = v.value;
        r.Hooks->StoreCellText(r, v.col, v.row, v.value, false);
    }
}

}  // namespace tabulon
