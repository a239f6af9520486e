#pragma once
// Saving and loading the project file with the relation workbook: on save
// every object element gets its engine object type and every Field its
// engine field name and the converter's flags; on load the property names
// are put back before the project reader runs.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/project_file.h"
#include "editor/core/relation_table.h"

namespace platform::xml {
class XmlDocument;
}

namespace plenarium {

// Parses `file` into a new document (restoring property names from the
// relation workbook; the new document's class and type name areas are filled
// from it); throws ProjectFileError (message names the file and what is
// wrong) and leaves nothing half-made. Warnings (skipped placeholder
// elements, dropped links, too many points) are collected into `warnings`.
std::unique_ptr<TGraphDocument> LoadProjectDocument(const std::filesystem::path& file,
                                                    const RelationWorkbook& relation,
                                                    std::vector<std::string>* warnings = nullptr);

// Annotates and writes the project atomically (temp + rename); withZoneGroups
// = true for Save (BelongedGroup), false for Save As; clears doc.Modified only
// on success; throws ProjectFileError (file untouched) on failure, e.g. a
// class sheet shorter than the object's Fields. Elements whose class the
// workbook lacks are skipped and listed in `warnings`.
void AnnotateAndSaveProject(TGraphDocument& doc, const std::filesystem::path& file,
                            const RelationWorkbook& relation, bool withZoneGroups,
                            std::vector<std::string>* warnings = nullptr);

// The annotation step on a tree the project writer built. Throws
// ProjectFileError when a class sheet has fewer rows than an object's Fields.
void AnnotateProject(platform::xml::XmlDocument& xml, const RelationWorkbook& relation,
                     std::vector<std::string>* warnings = nullptr);
// Puts the property names (column 1) back on the Fields of annotated
// objects; elements of classes the workbook lacks keep their names.
void RestorePropertyNames(platform::xml::XmlDocument& xml, const RelationWorkbook& relation);

}  // namespace plenarium
