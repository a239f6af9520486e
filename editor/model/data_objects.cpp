/*
 * Stores an object's texts in slots and reaches them through its class descriptor. A property name
 * is resolved to a position and then to a slot, so two names sharing a slot read and write one
 * value. On an unknown name, reading and writing throw, while FindProp returns null.
 */
#include "editor/model/data_objects.h"

namespace plenarium {

namespace {
const std::string kEmpty;
}

TDataObject::TDataObject(const ClassInfo& info)
    : info_(&info), values_(static_cast<size_t>(info.slotCount)) {
    // Where names share a slot, the one declared last leaves its default there.
    for (const PropInfo& p : info.props) values_[p.slot] = p.defaultText;
}

const std::string& TDataObject::Name() const {
    return info_->nameIndex < 0 ? kEmpty : PropAt(info_->nameIndex);
}

void TDataObject::SetName(std::string value) {
    if (info_->nameIndex >= 0) SetPropAt(info_->nameIndex, std::move(value));
}

const std::string* TDataObject::FindProp(std::string_view prop) const {
    int i = info_->PropIndex(prop);
    return i < 0 ? nullptr : &values_[info_->props[i].slot];
}

const std::string& TDataObject::GetProp(std::string_view prop) const {
    const std::string* v = FindProp(prop);
    if (!v) throw PropertyNotFound(prop);
    return *v;
}

void TDataObject::SetProp(std::string_view prop, std::string value) {
    int i = info_->PropIndex(prop);
    if (i < 0) throw PropertyNotFound(prop);
    values_[info_->props[i].slot] = std::move(value);
}

int TSystemData::RowCount() const {
    int cols = ColCount();
    // Zero columns must return before the division.
    return cols == 0 ? 0 : static_cast<int>(Cells.size()) / cols;
}

const std::string& TSystemData::Cell(int row, int col) const {
    int cols = ColCount();
    if (row < 0 || col < 0 || col >= cols || row >= RowCount()) return kEmpty;
    return Cells[static_cast<size_t>(row) * cols + col];
}

int PropCount(const TDataObject& obj) { return static_cast<int>(obj.Info().props.size()); }

const std::vector<PropInfo>& PropList(const TDataObject& obj) { return obj.Info().props; }

}  // namespace plenarium
