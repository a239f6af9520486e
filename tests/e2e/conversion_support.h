#pragma once
// What the end-to-end checks of saved objects share: the dictionary field
// behind each Field of a class, and a document saved through the relation
// workbook and converted by the launcher.
#include <string>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/relation_table.h"
#include "launcher/idd.h"
#include "launcher/idf_conversion.h"
#include "support/idf_checker.h"

namespace e2e {

// The relation workbook and the data dictionary of the build's program
// folder.
const plenarium::RelationWorkbook& ShippedRelation();
const solwick::Idd& ShippedIdd();

// The value of the field `name` of `object` (by the dictionary's field
// names); empty, and a failure when its type has no such field.
std::string FieldOf(const idfcheck::IdfObject& object, const std::string& name);

// The object of `type` named `name` in IDF text; empty when none.
idfcheck::IdfObject ObjectNamed(const std::string& idf, const std::string& type,
                                const std::string& name);

// One entry per row that is not a constant, in row order (the class's
// properties, then its table cells): the field the row names in the object
// it writes (or, for a value only a derived object takes, that object's
// field), null when the row names none the dictionary knows.
std::vector<const solwick::IddField*> EngineFieldsOf(const plenarium::RelationClass& rc,
                                                     const solwick::Idd& idd);

// The IDF text of `doc` saved (with zone groups) through `relation` into a
// folder of its own named after `tag`, and converted with `idd`; the
// conversion's lists into `result` when given.
std::string SavedAndConverted(plenarium::TGraphDocument& doc,
                              const plenarium::RelationWorkbook& relation, const solwick::Idd& idd,
                              const std::string& tag, solwick::ConversionResult* result = nullptr);

}  // namespace e2e
