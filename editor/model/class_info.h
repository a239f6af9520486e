#pragma once
// Class descriptors: what the editor knows of each data class (the data of a
// drawn component, `D<X>`) and each non-drawn object class (`T<X>`): its
// published properties in IDF field order with their default texts, its name
// property, shared values, sub-components and repeated-field table.
#include <deque>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/nocase.h"

namespace plenarium {

enum class DataKind {
    Device,  // data of a drawn component (TDeviceData)
    System,  // non-drawn object (TSystemData)
};

// One property as a table file writes it: name and default text.
struct PropSpec {
    std::string_view name;
    std::string_view defaultText = {};
};

// A descriptor as a family table writes it (designated initializers, in this
// field order).
struct ClassSpec {
    std::string_view name;  // "DBoiler_Simple", "TPlantLoop"
    std::string_view base;  // "TDeviceData", "TSystemData", "TLoop", ...
    DataKind kind = DataKind::Device;
    std::string_view list = {};      // system classes: the document list it joins
    std::string_view nameProp = {};  // property holding the object's name; empty: none
    std::string_view namePrefix =
        {};  // system classes: default-name prefix; empty: no default name
    std::vector<PropSpec> props = {};
    std::vector<std::string_view> columns = {};  // system classes: repeated-field table
    // Two or three property names over one stored text.
    std::vector<std::vector<std::string_view>> shared = {};
    // Compound data classes: sub-component name properties and, at the same
    // positions, their EnergyPlus object types.
    std::vector<std::string_view> subNameProps = {};
    std::vector<std::string_view> subIdfTypes = {};
    // The name property names another object (the night-ventilation
    // performance names its fan): changing or deleting this object renames
    // and clears nothing of that object, and the name is no name in use.
    bool nameIsReference = false;
};

struct PropInfo {
    std::string name;
    std::string defaultText;
    int slot = 0;  // index of the stored text; names of one shared value share it
};

class ClassInfo {
public:
    // Throws std::logic_error for an inconsistent descriptor (duplicate
    // property name in any case, unknown name, shared or sub-component
    // property, sub arrays of different lengths, conflicting shared defaults).
    explicit ClassInfo(const ClassSpec& spec);

    std::string name;
    std::string base;
    DataKind kind;
    std::string list;
    std::string nameProp;
    std::string namePrefix;
    std::vector<PropInfo> props;  // published properties in order; both names of a shared value
    std::vector<std::string> columns;
    std::vector<std::string> subNameProps;
    std::vector<std::string> subIdfTypes;
    bool nameIsReference = false;
    int slotCount = 0;   // number of stored texts
    int nameIndex = -1;  // index of nameProp in props, or -1

    bool HasTable() const { return !columns.empty(); }
    // Index of a published property, letter case ignored; -1 when none.
    int PropIndex(std::string_view prop) const;

private:
    NoCaseMap<int> index_;
};

// Raised when a property name is not published by the object's class.
class PropertyNotFound : public std::runtime_error {
public:
    explicit PropertyNotFound(std::string_view prop)
        : std::runtime_error("Property " + std::string(prop) + " does not exist") {}
};

// A set of descriptors found by name, letter case ignored.
class ClassCatalog {
public:
    // Adds a descriptor; throws std::logic_error when a class of that name
    // (in any letter case) exists already or the descriptor is inconsistent.
    const ClassInfo& Add(const ClassSpec& spec);
    const ClassInfo* Find(std::string_view name) const;
    size_t Count() const { return infos_.size(); }
    // Gives the property `prop` of the class `cls` (a data or system class;
    // a node class T<X> stands for its data class D<X>) the default `text`
    // when its table gave it none, and so every name of its stored value;
    // throws std::logic_error for an unknown class or property.
    void DefaultBlank(std::string_view cls, std::string_view prop, std::string_view text);
    const std::deque<ClassInfo>& All() const { return infos_; }

private:
    std::deque<ClassInfo> infos_;  // stable addresses
    NoCaseMap<const ClassInfo*> index_;
};

// A size a new object leaves to the engine, which reads a blank there as 0
// (a fan of no flow is left out of the run): the class as registered (a
// node class T<X>, whose data class is D<X>, or a system class), its
// property, the engine object type and field it writes, and the word the
// field takes ("autosize" or "autocalculate"). Generated at build time
// from the relation maps and the engine's data dictionary.
struct SizingDefault {
    const char* cls;
    const char* prop;
    const char* type;
    const char* field;
    const char* word;
};
std::span<const SizingDefault> SizingDefaults();

// The program's descriptors, built from every family table on first use;
// the properties of SizingDefaults() that a table gives no default take its
// word.
const ClassCatalog& ModelCatalog();
const ClassInfo* FindClassInfo(std::string_view name);

}  // namespace plenarium
