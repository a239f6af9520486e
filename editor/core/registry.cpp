/*
 * Stores class entries and finds them by name. Registering copies the entry, and both the name
 * index and the ordered list point at that copy; an alias adds just another index entry for an
 * existing copy. Lookups by name or alias end in the same index.
 */
#include "editor/core/registry.h"

namespace plenarium {

const ClassInfo* RegisteredClass::Descriptor() const {
    return data.empty() ? nullptr : FindClassInfo(data);
}

const RegisteredClass& ClassRegistry::Register(const RegisteredClass& cls) {
    if (index_.find(cls.name) != index_.end())
        throw std::logic_error("Class " + std::string(cls.name) +
                               " is already registered under that name");
    // Each copy has its own heap block, so pointers and returned references stay valid while the
    // vector grows.
    owned_.push_back(std::make_unique<RegisteredClass>(cls));
    const RegisteredClass* p = owned_.back().get();
    index_.emplace(std::string(p->name), p);
    order_.push_back(p);
    return *p;
}

// The target must be registered first, or FindClass throws ClassNotFound.
void ClassRegistry::RegisterAlias(std::string_view alias, std::string_view target) {
    const RegisteredClass& cls = FindClass(target);
    if (!index_.emplace(std::string(alias), &cls).second)
        throw std::logic_error("Class " + std::string(alias) +
                               " is already registered under that name");
}

const RegisteredClass* ClassRegistry::TryFindClass(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
}

const RegisteredClass& ClassRegistry::FindClass(std::string_view name) const {
    const RegisteredClass* cls = TryFindClass(name);
    if (!cls) throw ClassNotFound(name);
    return *cls;
}

// "TMixer" gives "TFrmMixer". The empty case is tested because substr(1) would throw on it.
std::string FormClassNameFor(std::string_view className) {
    return "TFrm" + std::string(className.empty() ? className : className.substr(1));
}

bool IsConnectorClass(std::string_view className) {
    const RegisteredClass* cls = Registry().TryFindClass(className);
    return cls && cls->kind == RegKind::Connector;
}

}  // namespace plenarium
