#pragma once
// An owning list of the non-drawn objects of one category.
#include <memory>
#include <unordered_set>
#include <vector>

#include "editor/model/data_objects.h"

namespace plenarium {

class TSystemDataList {
public:
    TSystemDataList() = default;
    TSystemDataList(const TSystemDataList&) = delete;
    TSystemDataList& operator=(const TSystemDataList&) = delete;
    TSystemDataList(TSystemDataList&&) = default;
    TSystemDataList& operator=(TSystemDataList&&) = default;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    // Throws std::out_of_range ("List index out of bounds (i)") outside the list.
    TSystemData* GetItem(int index) const;
    int IndexOf(const TSystemData* obj) const;
    bool Contains(const TSystemData* obj) const { return present_.count(obj) != 0; }

    // Appends the object and takes it over. An object that is in the list
    // already stays where it is (the list keeps owning it).
    TSystemData* Add(std::unique_ptr<TSystemData> obj);
    // The same at `index` (0 .. Count()), the objects from there on after it.
    TSystemData* Insert(int index, std::unique_ptr<TSystemData> obj);
    // Removes the object at index and frees it.
    void Delete(int index);
    // Removes and frees the object; its former index, or -1 (and nothing freed)
    // when it was not in the list.
    int Remove(const TSystemData* obj);
    // Removes the object without freeing it; null when it was not in the list.
    std::unique_ptr<TSystemData> Extract(const TSystemData* obj);
    // Deletes the last object until the list is empty.
    void Clear();

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<TSystemData>> items_;
    std::unordered_set<const TSystemData*> present_;
};

}  // namespace plenarium
