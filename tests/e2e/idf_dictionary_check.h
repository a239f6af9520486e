#pragma once
// A small checker of simulation input against a trimmed data dictionary:
// one line per object type, "<type>\t<fields>\t<extensible group size>".
#include <map>
#include <string>
#include <vector>

struct IdfObject {
    std::string type;
    std::vector<std::string> fields;  // after the type, trimmed
};

// The objects of IDF text: comments after "!" dropped, objects end at ";",
// fields split at ",".
std::vector<IdfObject> ParseIdfObjects(const std::string& text);

class IdfDictionary {
public:
    static IdfDictionary Load(const std::string& file);
    // Empty when the object is valid; else what is wrong with it. Types are
    // compared without letter case, as the engine does; an object that
    // extends may have more fields than the dictionary lists.
    std::string Check(const IdfObject& object) const;
    size_t Size() const { return types_.size(); }

private:
    struct Type {
        size_t fields = 0;
        size_t extensible = 0;
    };
    std::map<std::string, Type> types_;  // lower-case type
};
