#pragma once
// The model's data objects: TDeviceData (the data of a drawn component) and
// TSystemData (a non-drawn object). Every value is text; properties are read
// and written by name, letter case ignored, through the class descriptor.
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/class_info.h"

namespace plenarium {

class TDataObject {
public:
    // Sets every property to its default text.
    explicit TDataObject(const ClassInfo& info);
    virtual ~TDataObject() = default;
    TDataObject(const TDataObject&) = default;
    TDataObject& operator=(const TDataObject&) = default;

    const ClassInfo& Info() const { return *info_; }
    const std::string& ClassName() const { return info_->name; }
    // Name of the property that holds the object's name; empty when none.
    const std::string& NameProp() const { return info_->nameProp; }
    // The object's name: the value of its name property, or empty.
    const std::string& Name() const;
    // Writes the name property; does nothing for a class without one.
    void SetName(std::string value);

    bool HasProp(std::string_view prop) const { return info_->PropIndex(prop) >= 0; }
    // Read and write by name, letter case ignored; an unknown name raises
    // PropertyNotFound ("Property X does not exist").
    const std::string& GetProp(std::string_view prop) const;
    void SetProp(std::string_view prop, std::string value);
    // Null when the class has no such property.
    const std::string* FindProp(std::string_view prop) const;

    // By position among the published properties (0 .. PropCount - 1).
    const std::string& PropAt(int index) const { return values_.at(info_->props.at(index).slot); }
    void SetPropAt(int index, std::string value) {
        values_.at(info_->props.at(index).slot) = std::move(value);
    }

private:
    const ClassInfo* info_;
    std::vector<std::string> values_;  // one per stored text (slot)
};

// Data of a drawn component (`D<X>`); owned by its node.
class TDeviceData : public TDataObject {
public:
    explicit TDeviceData(const ClassInfo& info) : TDataObject(info) {}
    // Only the zone equipment connection uses it: the building zones of the
    // zone group, unpublished (saved as the node's ZoneNames).
    std::vector<std::string> ZoneNames;
};

// A non-drawn object (`T<X>`) with the optional table of its repeated fields.
class TSystemData : public TDataObject {
public:
    // Defaults only; the document gives new objects their default names.
    explicit TSystemData(const ClassInfo& info) : TDataObject(info) {}

    bool HasTable() const { return Info().HasTable(); }
    const std::vector<std::string>& Columns() const { return Info().columns; }
    // The table's cells, row by row, Columns().size() to a row.
    std::vector<std::string> Cells;

    int ColCount() const { return static_cast<int>(Columns().size()); }
    // Whole rows; a trailing partial row is not counted.
    int RowCount() const;
    // Empty for a cell outside the table.
    const std::string& Cell(int row, int col) const;
};

// Published properties of an object's class: their number and their
// descriptions in declaration order (both names of a shared value count).
int PropCount(const TDataObject& obj);
const std::vector<PropInfo>& PropList(const TDataObject& obj);

}  // namespace plenarium
