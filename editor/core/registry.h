#pragma once
// The class registry: every class the editor creates or opens by name (links,
// node classes, non-drawn object classes and their property forms), found by
// name with letter case ignored.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/class_info.h"
#include "platform/text/failure.h"

namespace plenarium {

enum class RegKind {
    Link,         // TGraphLink and the four link classes; no form
    Node,         // drawn component class
    Connector,    // mixer, splitter or plenum: a node without data object
    Placeholder,  // node class whose nodes never join the document
    System,       // non-drawn object class (TSystemData)
    Form,         // property form of a model class
};

struct RegisteredClass {
    std::string_view name;
    std::string_view form;  // model classes: the registered form class
    std::string_view data;  // node classes: data class (empty: none); system classes: itself
    RegKind kind;
    const RegisteredClass* model = nullptr;  // form classes: the class it edits

    bool IsNode() const {
        return kind == RegKind::Node || kind == RegKind::Connector || kind == RegKind::Placeholder;
    }
    bool IsModel() const { return IsNode() || kind == RegKind::System; }
    // The descriptor of the class's data (the data class of a node class, the
    // class itself for a non-drawn class); null when it has none or its family
    // table has not been transcribed.
    const ClassInfo* Descriptor() const;
};

// Raised for a name that no registered class bears.
class ClassNotFound : public platform::text::Failure {
public:
    explicit ClassNotFound(std::string_view name)
        : Failure(
              {"Class " + std::string(name) + " not found", "类" + std::string(name) + "不存在"}) {}
};

class ClassRegistry {
public:
    // Registers one class (its texts must outlive the registry: the tables
    // use literals); throws std::logic_error when a registered name differs
    // from it only in letter case (or equals it).
    const RegisteredClass& Register(const RegisteredClass& cls);
    // Makes `alias` find the class registered as `target`.
    void RegisterAlias(std::string_view alias, std::string_view target);

    // Letter case ignored; throws ClassNotFound.
    const RegisteredClass& FindClass(std::string_view name) const;
    // Null when not registered.
    const RegisteredClass* TryFindClass(std::string_view name) const;
    // Registered classes in registration order (aliases not repeated).
    const std::vector<const RegisteredClass*>& Classes() const { return order_; }

private:
    std::vector<std::unique_ptr<RegisteredClass>> owned_;
    std::vector<const RegisteredClass*> order_;
    NoCaseMap<const RegisteredClass*> index_;
};

// The editor's registry, filled on first use from the registration table.
const ClassRegistry& Registry();

inline const RegisteredClass& FindClass(std::string_view name) {
    return Registry().FindClass(name);
}

// "TFrm" followed by the class name without its first character.
std::string FormClassNameFor(std::string_view className);

// True for the six connector classes (TMixer, TMySplitter, ...), case ignored.
bool IsConnectorClass(std::string_view className);

}  // namespace plenarium
