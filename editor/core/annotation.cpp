#include "editor/core/annotation.h"

#include "editor/core/name_integrity.h"
#include "editor/core/project_file.h"
#include "editor/core/zone_groups.h"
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
        throw ProjectFileError("This is not a valid E+ File");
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

std::string TooFewRows(const RelationClass& cls, XmlElement e, size_t fields) {
    return "The relation workbook's sheet \"" + cls.sheetName + "\" has " +
           std::to_string(PropertyRows(cls)) + " rows, but " + cls.className + " \"" + KeyOf(e) +
           "\" has " + std::to_string(fields) + " fields";
}

std::string InFile(const std::filesystem::path& file, const std::string& what) {
    return file.string() + ": " + what;
}

}  // namespace

void AnnotateProject(XmlDocument& xml, const RelationWorkbook& relation,
                     std::vector<std::string>* warnings) {
    XmlElement root = CheckedRoot(xml);
    std::vector<XmlElement> fields;  // of one object, reused
    for (XmlElement group = root.FirstChild(); group; group = group.NextSibling()) {
        for (XmlElement e = group.FirstChild(); e; e = e.NextSibling()) {
            const std::string_view type = e.AttributeView("Type");
            const RelationClass* cls = relation.FindExact(type);
            if (!cls) {
                if (!IsLinkType(type) && warnings)
                    warnings->push_back(std::string(type) + " \"" + KeyOf(e) +
                                        "\" is not in the relation workbook and was saved "
                                        "without engine names");
                continue;
            }
            fields.clear();
            for (XmlElement f = e.FirstChild(); f; f = f.NextSibling())
                if (f.NameView() == "Field") fields.push_back(f);
            if (fields.size() > PropertyRows(*cls))
                throw ProjectFileError(TooFewRows(*cls, e, fields.size()));
            e.SetAttribute("IdfType", cls->idfType);
            // Rows and Fields in step; a constant row adds a Field of its own
            // where it stands, marked so that loading drops it again.
            size_t k = 0;
            for (const RelationRow& row : cls->rows) {
                XmlElement f;
                if (row.IsConstant()) {
                    if (fields.empty()) break;
                    f = k < fields.size() ? e.InsertChildBefore("Field", fields[k])
                                          : e.InsertChildAfter("Field", fields.back());
                    f.SetText(row.constant);
                    f.SetAttribute(kConstantAttribute, "1");
                } else {
                    if (k == fields.size()) break;
                    f = fields[k++];
                    if (k == 1) f.SetAttribute("UnitType", cls->idfType);
                    if (row.deleteIfNull) f.SetAttribute("DeleteIfNull", "1");
                }
                f.SetAttribute("Name", row.field);
                // A property with no engine field: named for the converter's
                // list of values it cannot write.
                if (row.field.empty()) f.SetAttribute("Property", row.property);
                if (!row.expand.empty() && row.expand != "0")
                    f.SetAttribute("ExpandFlag", row.expand);
                if (!row.unitType.empty()) f.SetAttribute("UnitType", row.unitType);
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
                if (next >= rows.size()) throw ProjectFileError(TooFewRows(*cls, e, fields.size()));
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
        throw ProjectFileError(e.what());  // names the file already
    } catch (const ProjectFileError& e) {
        throw ProjectFileError(InFile(file, e.what()));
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
        throw ProjectFileError(e.what());
    } catch (const ProjectFileError& e) {
        throw ProjectFileError(InFile(file, e.what()));
    }
}

}  // namespace plenarium
