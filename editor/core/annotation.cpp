#include "editor/core/annotation.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "editor/core/name_integrity.h"
#include "editor/core/project_file.h"
#include "editor/core/registry.h"
#include "editor/core/zone_groups.h"
#include "platform/text/idf_line.h"
#include "platform/ui/language.h"
#include "platform/xml/xml.h"

namespace plenarium {

using platform::xml::XmlDocument;
using platform::xml::XmlElement;

namespace {

bool IsLinkType(std::string_view type) {
    return type == "TGraphLink" || type == "TAirLink" || type == "TChilledWaterLink" ||
           type == "TCondenserWaterLink" || type == "THotWaterLink";
}

XmlElement CheckedRoot(const XmlDocument& xml) {
    XmlElement root = xml.Root();
    if (!root || root.Name() != "EnergyPlusRoot")
        throw ProjectFileError(platform::text::Both(InvalidFileMessage()));
    return root;
}

// The object's name for messages: the text of its first Field.
std::string KeyOf(XmlElement e) {
    XmlElement f = e.FindChild("Field");
    return f ? f.Text() : std::string();
}

// The Field that a constant row of the relation workbook adds on saving.
constexpr const char* kConstantAttribute = "Constant";

size_t PropertyRows(const RelationClass& cls) {
    size_t n = 0;
    for (const RelationRow& row : cls.rows) n += row.IsConstant() ? 0 : 1;
    return n;
}

ProjectFileError TooFewRows(const RelationClass& cls, XmlElement e, size_t fields) {
    const std::string rows = std::to_string(PropertyRows(cls)), count = std::to_string(fields);
    return ProjectFileError({"The relation workbook's sheet \"" + cls.sheetName + "\" has " + rows +
                                 " rows, but " + cls.className + " \"" + KeyOf(e) + "\" has " +
                                 count + " fields",
                             "关系工作簿的工作表“" + cls.sheetName + "”有" + rows + "行，但" +
                                 cls.className + "“" + KeyOf(e) + "”有" + count + "个字段"});
}

std::string InFile(const std::filesystem::path& file, const std::string& what) {
    return file.string() + (platform::ui::UseChinese() ? "：" : ": ") + what;
}

ProjectFileError InFile(const std::filesystem::path& file, const platform::text::Failure& e) {
    return ProjectFileError({file.string() + ": " + e.what(), file.string() + "：" + e.Text(true)},
                            e.Reason());
}

// The texts of an element's Fields by their rows' names (column 1), for
// the values of constant rows.
using RowTexts = std::unordered_map<std::string_view, std::string>;

// `text` with every "{name}" replaced by the text of that row (empty when
// the element has no Field there).
std::string FillIn(std::string_view text, const RowTexts& texts) {
    std::string out;
    size_t at = 0;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', at)) {
        const size_t close = text.find_first_of("{}", open + 1);
        if (close == std::string_view::npos || text[close] == '{') {
            out.append(text.substr(at, close - at));  // a lone "{" stays
            at = close;
            if (close == std::string_view::npos) break;
            continue;
        }
        out.append(text.substr(at, open - at));
        auto it = texts.find(text.substr(open + 1, close - open - 1));
        if (it != texts.end()) out += it->second;
        at = close + 1;
    }
    if (at != std::string_view::npos && at < text.size()) out.append(text.substr(at));
    return out;
}

// Column 7: "<text>=<value>" holds when the text is that value and
// "<text>!=<value>" when it is not, the value being one of several when it
// lists them ("a|b"); "<text>" when the text is not empty; an empty
// condition always.
bool Holds(std::string_view when, const RowTexts& texts) {
    if (when.empty()) return true;
    const size_t close = when.rfind('}');
    const size_t eq = when.find('=', close == std::string_view::npos ? 0 : close);
    if (eq == std::string_view::npos)
        return !platform::text::TrimBlanks(FillIn(when, texts)).empty();
    const bool negated = eq > 0 && when[eq - 1] == '!';
    const std::string text = FillIn(when.substr(0, negated ? eq - 1 : eq), texts);
    bool listed = false;
    for (std::string_view values = when.substr(eq + 1);;) {
        const size_t bar = values.find('|');
        if (platform::text::SameTextNoCase(platform::text::TrimBlanks(text),
                                           platform::text::TrimBlanks(values.substr(0, bar))))
            listed = true;
        if (bar == std::string_view::npos) break;
        values.remove_prefix(bar + 1);
    }
    return listed != negated;
}

// The value a constant row writes for the element, or none.
std::optional<std::string> ConstantValue(const RelationRow& row, const RowTexts& texts) {
    if (!Holds(row.when, texts)) return std::nullopt;
    std::string value = FillIn(row.constant, texts);
    if (platform::text::TrimBlanks(value).empty()) return std::nullopt;
    return value;
}

void AnnotateField(XmlElement f, const RelationRow& row) {
    f.SetAttribute("Name", row.field);
    // A property with no engine field: named for the converter's
    // list of values it cannot write.
    if (row.field.empty()) f.SetAttribute("Property", row.property);
    if (!row.expand.empty() && row.expand != "0") f.SetAttribute("ExpandFlag", row.expand);
    if (!row.unitType.empty()) f.SetAttribute("UnitType", row.unitType);
}

// The properties without an engine field whose value the class stores under
// another name that has one (a unit's node that is its mixer's): the value
// reaches the engine there.
std::unordered_set<std::string> WrittenUnderOtherNames(const RelationClass& cls,
                                                       std::string_view type) {
    std::unordered_set<std::string> names;
    if (std::none_of(cls.rows.begin(), cls.rows.end(),
                     [](const RelationRow& row) { return row.field.empty() && !row.IsConstant(); }))
        return names;
    const RegisteredClass* registered = Registry().TryFindClass(type);
    const ClassInfo* info = registered ? registered->Descriptor() : nullptr;
    if (!info) return names;
    auto slot = [info](const RelationRow& row) {
        const int i = row.IsConstant() ? -1 : info->PropIndex(row.property);
        return i < 0 ? -1 : info->props[static_cast<size_t>(i)].slot;
    };
    std::unordered_set<int> written;
    for (const RelationRow& row : cls.rows)
        if (!row.field.empty() && slot(row) >= 0) written.insert(slot(row));
    for (const RelationRow& row : cls.rows)
        if (row.field.empty() && written.count(slot(row))) names.insert(row.property);
    return names;
}

XmlElement AddConstant(XmlElement f, const std::string& value) {
    f.SetText(value);
    f.SetAttribute(kConstantAttribute, "1");
    return f;
}

}  // namespace

void AnnotateProject(XmlDocument& xml, const RelationWorkbook& relation,
                     std::vector<std::string>* warnings) {
    XmlElement root = CheckedRoot(xml);
    std::vector<XmlElement> fields;  // of one object, reused
    std::unordered_map<const RelationClass*, std::unordered_set<std::string>> secondNamesOf;
    for (XmlElement group = root.FirstChild(); group; group = group.NextSibling()) {
        for (XmlElement e = group.FirstChild(); e; e = e.NextSibling()) {
            const std::string_view type = e.AttributeView("Type");
            const RelationClass* cls = relation.FindExact(type);
            if (!cls) {
                if (!IsLinkType(type) && warnings)
                    warnings->push_back(platform::ui::Tr(
                        std::string(type) + " \"" + KeyOf(e) +
                            "\" is not in the relation workbook and was saved without engine "
                            "names",
                        std::string(type) + "“" + KeyOf(e) +
                            "”不在关系工作簿中，保存时没有写入EnergyPlus字段名"));
                continue;
            }
            fields.clear();
            for (XmlElement f = e.FirstChild(); f; f = f.NextSibling())
                if (f.NameView() == "Field") fields.push_back(f);
            if (fields.size() > PropertyRows(*cls)) throw TooFewRows(*cls, e, fields.size());
            e.SetAttribute("IdfType", cls->idfType);
            if (fields.empty()) continue;
            RowTexts texts;
            if (!cls->readByConstants.empty()) {
                size_t k = 0;
                for (const RelationRow& row : cls->rows) {
                    if (row.IsConstant()) continue;
                    if (k == fields.size()) break;
                    texts.emplace(row.property, fields[k++].Text());
                }
            }
            auto [known, added] = secondNamesOf.try_emplace(cls);
            if (added) known->second = WrittenUnderOtherNames(*cls, type);
            const std::unordered_set<std::string>& secondNames = known->second;
            // Rows and Fields in step; a constant row adds a Field of its own
            // where it stands, marked so that loading drops it again.
            size_t k = 0;
            XmlElement last = fields.back();  // the element's last Field
            for (size_t i = 0; i < cls->firstDerived; ++i) {
                const RelationRow& row = cls->rows[i];
                XmlElement f;
                if (row.IsConstant()) {
                    std::optional<std::string> value = ConstantValue(row, texts);
                    if (!value) continue;
                    if (k < fields.size()) {
                        f = AddConstant(e.InsertChildBefore("Field", fields[k]), *value);
                    } else {
                        f = AddConstant(e.InsertChildAfter("Field", last), *value);
                        last = f;
                    }
                } else {
                    if (k == fields.size()) break;
                    f = fields[k++];
                    if (k == 1) f.SetAttribute("UnitType", cls->idfType);
                    if (row.deleteIfNull) f.SetAttribute("DeleteIfNull", "1");
                    // Its value written through constant rows or another name.
                    if (row.field.empty() && (cls->readByConstants.count(row.property) ||
                                              secondNames.count(row.property)))
                        f.SetAttribute("Derived", "1");
                }
                AnnotateField(f, row);
            }
            // The derived objects after every Field: one whose name row is
            // not written is left out whole.
            bool written = false;
            for (size_t i = cls->firstDerived; i < cls->rows.size(); ++i) {
                const RelationRow& row = cls->rows[i];
                if (!row.IsConstant()) break;
                std::optional<std::string> value = ConstantValue(row, texts);
                if (!row.unitType.empty()) written = value.has_value();
                if (!written || !value) continue;
                last = AddConstant(e.InsertChildAfter("Field", last), *value);
                AnnotateField(last, row);
            }
        }
    }
}

void RestorePropertyNames(XmlDocument& xml, const RelationWorkbook& relation) {
    XmlElement root = CheckedRoot(xml);
    std::vector<XmlElement> fields;
    std::vector<const RelationRow*> rows;
    for (XmlElement group = root.FirstChild(); group; group = group.NextSibling()) {
        for (XmlElement e = group.FirstChild(); e; e = e.NextSibling()) {
            // Letter case ignored, as the reader finds the class.
            const std::string_view type = e.AttributeView("Type");
            const RelationClass* cls = relation.FindExact(type);
            if (!cls) cls = relation.Find(type);
            if (!cls) continue;
            fields.clear();
            for (XmlElement f = e.FirstChild(), next; f; f = next) {
                next = f.NextSibling();
                if (f.NameView() != "Field") continue;
                if (f.HasAttribute(kConstantAttribute))
                    e.RemoveChild(f);  // written from a constant row, not a property
                else
                    fields.push_back(f);
            }
            rows.clear();
            for (const RelationRow& row : cls->rows)
                if (!row.IsConstant()) rows.push_back(&row);
            // Each Field takes the row whose engine field it names, looked for
            // from its own position on; so a file written before the class
            // gained a row still finds its rows. A Field whose name no row
            // from there bears takes the row at its position.
            size_t next = 0;
            for (XmlElement f : fields) {
                if (next >= rows.size()) throw TooFewRows(*cls, e, fields.size());
                const std::string_view field = f.AttributeView("Name");
                size_t row = next;
                if (rows[row]->field != field && !field.empty())
                    for (size_t j = next + 1; j < rows.size(); ++j)
                        if (rows[j]->field == field) {
                            row = j;
                            break;
                        }
                f.SetAttribute("Name", rows[row]->property);
                next = row + 1;
            }
        }
    }
}

std::unique_ptr<TGraphDocument> LoadProjectDocument(const std::filesystem::path& file,
                                                    const RelationWorkbook& relation,
                                                    std::vector<std::string>* warnings) {
    try {
        XmlDocument xml = XmlDocument::LoadFile(file.string());
        RestorePropertyNames(xml, relation);
        auto doc = std::make_unique<TGraphDocument>();
        InstallNameIntegrity(*doc);
        LoadRelationTable(doc->Names, relation);
        std::vector<std::string> found;
        ReadDocument(*doc, xml, &found);
        if (warnings)
            for (std::string& w : found) warnings->push_back(InFile(file, w));
        return doc;
    } catch (const platform::xml::XmlError& e) {
        throw ProjectFileError(e);  // names the file already
    } catch (const ProjectFileError& e) {
        throw InFile(file, e);
    }
}

void AnnotateAndSaveProject(TGraphDocument& doc, const std::filesystem::path& file,
                            const RelationWorkbook& relation, bool withZoneGroups,
                            std::vector<std::string>* warnings) {
    try {
        XmlDocument xml(platform::xml::Encoding::Gbk);
        const BranchIndex branches(doc);
        WriteDocument(doc, xml, &branches);
        if (withZoneGroups) ComputeBelongedGroups(doc, xml, &branches);
        std::vector<std::string> found;
        AnnotateProject(xml, relation, &found);
        xml.SaveFile(file.string());
        doc.Modified = false;
        if (warnings)
            for (std::string& w : found) warnings->push_back(InFile(file, w));
    } catch (const platform::xml::XmlError& e) {
        throw ProjectFileError(e);
    } catch (const ProjectFileError& e) {
        throw InFile(file, e);
    }
}

}  // namespace plenarium
