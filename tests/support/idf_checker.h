#pragma once
// A checker of simulation input against the engine's data dictionary, as
// strict as the engine: object types, field counts, required fields,
// numbers and their bounds, "autosize" and "autocalculate" only where
// allowed, choice keys, names that other objects refer to, and the node
// connections of loops and branches. Each finding names the object, the
// field and the rule it breaks.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "launcher/idf_objects.h"

namespace solwick {
class Idd;
struct IddObject;
}  // namespace solwick

namespace idfcheck {

// The objects of IDF text, as IDF File reads them.
using solwick::IdfObject;
using solwick::ParseIdf;

// The rules, as bits; a check runs the rules it is given.
enum Rule : unsigned {
    kSyntax = 1u << 0,        // an object not ended by ";"
    kType = 1u << 1,          // the dictionary has the object type
    kFieldCount = 1u << 2,    // at least "\min-fields", at most the listed fields unless extensible
    kRequired = 1u << 3,      // "\required-field" not blank (each present extensible group too)
    kNumber = 1u << 4,        // numeric fields numeric, integers whole, within the bounds
    kAutosize = 1u << 5,      // "autosize" / "autocalculate" only where the field allows it
    kChoice = 1u << 6,        // one of the field's "\key" values, letter case ignored
    kReference = 1u << 7,     // an "\object-list" value names an object of the input; a
                              // ventilation controller's zone has outdoor air
    kUniqueName = 1u << 8,    // no two objects of one type share a name
    kUniqueObject = 1u << 9,  // a "\unique-object" type at most once
    kRequiredObject = 1u << 10,  // every "\required-object" type present
    kNodes = 1u << 11,           // branch, loop, connector, setpoint and air path connections
};
using Rules = unsigned;

// What one object can be checked for on its own.
constexpr Rules kObjectRules =
    kSyntax | kType | kFieldCount | kRequired | kNumber | kAutosize | kChoice;
constexpr Rules kAllRules =
    kObjectRules | kReference | kUniqueName | kUniqueObject | kRequiredObject | kNodes;

// "type", "field-count", ...: the name a finding shows.
const char* RuleName(Rule rule);

struct Finding {
    std::string type;       // the object type as written
    std::string name;       // the object's first field
    int line = 0;           // of the object, from 1 (0: not known)
    int field = -1;         // field index from 0 after the type; -1: the object as a whole
    std::string fieldName;  // the dictionary's name of that field
    Rule rule = kSyntax;
    std::string message;  // what is wrong

    // `line 12: Branch "HW Branch", field 6 "Component 1 Inlet Node Name"
    // [nodes]: ...`, the field followed by where its form shows it
    // (solwick::FormFieldNote) when the table of form fields is set.
    std::string ToString() const;
};

class Checker {
public:
    explicit Checker(const solwick::Idd& idd);

    // The rules of kObjectRules that `rules` names, on one object.
    std::vector<Finding> CheckObject(const IdfObject& object, Rules rules = kObjectRules) const;
    // Every rule `rules` names, on a whole input: object rules on each
    // object, then the rules that look across objects.
    std::vector<Finding> CheckObjects(const std::vector<IdfObject>& objects,
                                      Rules rules = kAllRules) const;
    std::vector<Finding> CheckText(std::string_view idf, Rules rules = kAllRules) const;

    const solwick::Idd& Dictionary() const { return idd_; }

private:
    const solwick::Idd& idd_;
    std::unordered_set<std::string> referencedLists_;  // object lists some field fills, lower case
};

// One line per finding (Finding::ToString), "" for none.
std::string FormatFindings(const std::vector<Finding>& findings);

}  // namespace idfcheck
