#pragma once
// The simulation engine's data dictionary (Energy+.idd): object types with
// their fields in order and their minimum field counts. The converter uses
// it to put each value of a component under the engine field it names.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace solwick {

struct IddObject {
    std::string type;                 // "Boiler:HotWater"
    std::vector<std::string> fields;  // "\field" names, in order ("" when none given)
    int minFields = 0;                // "\min-fields", 0 when not given

    // Every index whose field name equals `name` (letter case and runs of
    // blanks ignored), in order.
    const std::vector<int>* FieldIndexes(std::string_view name) const;

    std::unordered_map<std::string, std::vector<int>> byKey;  // normalised name -> indexes
};

class Idd {
public:
    // Reads an IDD file; throws std::runtime_error naming the file.
    static Idd LoadFile(const std::string& path);
    static Idd Parse(std::string_view text);

    // The object type, letter case ignored; null when the dictionary has none.
    const IddObject* Find(std::string_view type) const;
    size_t size() const { return objects_.size(); }

private:
    void AddLine(std::string_view line);

    std::vector<std::unique_ptr<IddObject>> objects_;
    std::unordered_map<std::string, IddObject*> byType_;
    IddObject* current_ = nullptr;
    bool open_ = false;  // current_ takes further fields
};

// Lower-case, trimmed, inner runs of blanks as one blank: the key under
// which field names are compared.
std::string NormaliseFieldName(std::string_view name);

}  // namespace solwick
