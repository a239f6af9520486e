#include "editor/core/graph_objects.h"

#include <algorithm>
#include <stdexcept>

#include "editor/core/registry.h"

namespace plenarium {

namespace {
const std::string kEmpty;
const std::vector<std::string> kNone;
}  // namespace

TGraphNode::TGraphNode(std::string className, std::unique_ptr<TDeviceData> data)
    : TGraphObject(std::move(className), false),
      data_(std::move(data)),
      isConnector_(IsConnectorClass(ClassName())) {}

const std::string& TGraphNode::DataName() const { return data_ ? data_->Name() : kEmpty; }

const std::vector<std::string>& TGraphNode::SubNameProps() const {
    return data_ ? data_->Info().subNameProps : kNone;
}

const std::vector<std::string>& TGraphNode::SubIdfTypes() const {
    return data_ ? data_->Info().subIdfTypes : kNone;
}

const std::string& TGraphNode::SubName(size_t i) const {
    const std::vector<std::string>& props = SubNameProps();
    if (i >= props.size()) return kEmpty;
    const std::string* v = data_->FindProp(props[i]);
    return v ? *v : kEmpty;
}

const std::string& TGraphNode::PortNodeName(const TNode& port) const {
    if (isConnector_) return port.PortName;
    if (!data_) return kEmpty;
    const std::string* v = data_->FindProp(port.PortName);
    return v ? *v : kEmpty;
}

TGraphObjectList::~TGraphObjectList() {
    if (owns_)
        for (TGraphObject* obj : items_) delete obj;
}

TGraphObject* TGraphObjectList::Items(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

int TGraphObjectList::IndexOf(const TGraphObject* obj) const {
    if (!Contains(obj)) return -1;
    auto it = std::find(items_.begin(), items_.end(), obj);
    return static_cast<int>(it - items_.begin());
}

int TGraphObjectList::Add(TGraphObject* obj) {
    if (!obj) throw std::invalid_argument("TGraphObjectList::Add: null object");
    if (Contains(obj)) return IndexOf(obj);
    items_.push_back(obj);
    present_.insert(obj);
    if (obj->State != osLoading) Notify(obj, Added);
    return Count() - 1;
}

int TGraphObjectList::Remove(TGraphObject* obj) {
    int index = IndexOf(obj);
    if (index < 0) return -1;
    items_.erase(items_.begin() + index);
    present_.erase(obj);
    Notify(obj, Removed);
    if (owns_) delete obj;
    return index;
}

void TGraphObjectList::Delete(int index) { Remove(Items(index)); }

void TGraphObjectList::Move(int curIndex, int newIndex) {
    TGraphObject* obj = Items(curIndex);
    Items(newIndex);  // range check
    items_.erase(items_.begin() + curIndex);
    items_.insert(items_.begin() + newIndex, obj);
    Notify(obj, Moved);
}

void TGraphObjectList::Clear() {
    while (!items_.empty()) Delete(Count() - 1);
}

}  // namespace plenarium
