#pragma once
// Simulation input taken apart into its objects, and indexed by type
// against the data dictionary: what IDF File and the input checker read an
// assembled input with.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/idf_line.h"

namespace solwick {

class Idd;
struct IddObject;

struct IdfObject {
    std::string type;
    std::vector<std::string> fields;  // after the type, blanks trimmed
    int line = 0;                     // line of the type, from 1 (0: not from text)
    bool terminated = true;           // ended by ";"

    const std::string& Name() const;  // the first field, "" when none
};

// The objects of IDF text: comments after "!" dropped, fields split at ","
// and objects ended at ";". Text after the last ";" that is not blank gives
// one object with `terminated` false.
std::vector<IdfObject> ParseIdf(std::string_view text);

// Names and types compare with ASCII letters lower-cased, as the engine's do.
using platform::text::LowerAscii;

// The objects of an input whose type the dictionary knows, by type.
class IdfInput {
public:
    // `objects` must outlive the index.
    IdfInput(const Idd& idd, const std::vector<IdfObject>& objects);

    struct Entry {
        const IdfObject* object;
        const IddObject* dict;

        // The value of the field the dictionary names `field`; "" when the
        // object lacks it.
        const std::string& Value(std::string_view field) const;
        int Index(std::string_view field) const;
    };

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<const Entry*> OfType(std::string_view type) const;
    // The first object of the type with that name, letter case aside.
    const Entry* Named(std::string_view type, std::string_view name) const;
    // The nodes a node field names: the nodes of the NodeList of that name,
    // or the node itself.
    std::vector<std::string> NodesOf(std::string_view value) const;

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::vector<size_t>> byType_;  // lower type -> entries
};

}  // namespace solwick
