/*
 * Keeps owned objects in order in items_ and mirrors their addresses in the present_ set, so a
 * membership test needs no scan. Additions and removals update both, which must stay in step.
 * Objects are told apart by address, not by name or contents.
 */
#include "editor/core/system_data_list.h"

#include <stdexcept>
#include <string>

namespace plenarium {

TSystemData* TSystemDataList::GetItem(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)].get();
}

int TSystemDataList::IndexOf(const TSystemData* obj) const {
    // The set rules out absent objects, null included, before the linear search.
    if (!Contains(obj)) return -1;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == obj) return static_cast<int>(i);
    return -1;
}

TSystemData* TSystemDataList::Add(std::unique_ptr<TSystemData> obj) {
    if (!obj) throw std::invalid_argument("TSystemDataList::Add: null object");
    if (Contains(obj.get())) return obj.release();  // already owned here
    present_.insert(obj.get());
    items_.push_back(std::move(obj));
    return items_.back().get();
}

TSystemData* TSystemDataList::Insert(int index, std::unique_ptr<TSystemData> obj) {
    if (!obj) throw std::invalid_argument("TSystemDataList::Insert: null object");
    if (index < 0 || index > Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    // An object already held keeps its position whatever the index; release stops the argument
    // from freeing it.
    if (Contains(obj.get())) return obj.release();
    present_.insert(obj.get());
    return items_.insert(items_.begin() + index, std::move(obj))->get();
}

void TSystemDataList::Delete(int index) {
    // GetItem throws on a bad index before either container changes.
    present_.erase(GetItem(index));
    items_.erase(items_.begin() + index);
}

int TSystemDataList::Remove(const TSystemData* obj) {
    int index = IndexOf(obj);
    if (index >= 0) Delete(index);
    return index;
}

std::unique_ptr<TSystemData> TSystemDataList::Extract(const TSystemData* obj) {
    int index = IndexOf(obj);
    if (index < 0) return nullptr;
    // The move leaves a null slot, so erasing it below frees nothing.
    std::unique_ptr<TSystemData> out = std::move(items_[static_cast<size_t>(index)]);
    present_.erase(obj);
    items_.erase(items_.begin() + index);
    return out;
}

void TSystemDataList::Clear() {
    while (!items_.empty()) {
        // The address must be read before pop_back destroys the object.
        present_.erase(items_.back().get());
        items_.pop_back();
    }
}

}  // namespace plenarium
