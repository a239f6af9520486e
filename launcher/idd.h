#pragma once
// The simulation engine's data dictionary (Energy+.idd): object types with
// their fields in order, each field with the attributes the dictionary gives
// it (type, choice keys, requirement, bounds, autosizing, references). The
// converter uses it to put each value of a component under the engine field
// it names; the input checker and the property forms use the attributes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace solwick {

enum class IddFieldType {
    Alpha,         // "\type alpha", and A fields without "\type"
    Choice,        // one of `keys`
    ObjectList,    // the name of an object of `objectLists`
    Node,          // a node name
    ExternalList,  // a name from outside the input (report variables, meters)
    Real,          // "\type real", and N fields without "\type"
    Integer,
};

struct IddField {
    std::string name;      // "\field" ("" when none given)
    bool numeric = false;  // an N field (else an A field)
    IddFieldType type = IddFieldType::Alpha;
    std::vector<std::string> keys;            // "\key" values as written
    bool required = false;                    // "\required-field"
    std::optional<double> minimum;            // "\minimum" or "\minimum>"
    bool minimumExclusive = false;            // "\minimum>": the value must be greater
    std::optional<double> maximum;            // "\maximum" or "\maximum<"
    bool maximumExclusive = false;            // "\maximum<": the value must be smaller
    bool autosizable = false;                 // "autosize" allowed
    bool autocalculatable = false;            // "autocalculate" allowed
    std::vector<std::string> objectLists;     // "\object-list" names
    std::vector<std::string> references;      // "\reference" names this field's value joins
    std::optional<std::string> defaultValue;  // "\default"
    std::string units;                        // "\units"
    bool beginExtensible = false;             // "\begin-extensible"

    // The key equal to `value` ignoring letter case and surrounding blanks,
    // or null.
    const std::string* FindKey(std::string_view value) const;
    // For a value that is no key, the key an older form's item stands for:
    // the same letters without blanks, hyphens and underscores ("AIR COOLED",
    // "LEAVING-CONDENSER"), or a word the key replaced ("MaxTemp"); else null.
    const std::string* FindOlderKey(std::string_view value) const;
};

struct IddObject {
    std::string type;              // "Boiler:HotWater"
    std::vector<IddField> fields;  // in order
    int minFields = 0;             // "\min-fields", 0 when not given
    int extensible = 0;            // "\extensible:<n>" group size, 0 when not extensible
    int extensibleStart = -1;      // index of the "\begin-extensible" field, -1 when none
    bool uniqueObject = false;     // "\unique-object"
    bool requiredObject = false;   // "\required-object"
    bool obsolete = false;         // "\obsolete"
    std::vector<std::string> referenceClassNames;  // "\reference-class-name" lists

    // Every index whose field name equals `name` (letter case and runs of
    // blanks ignored), in order; null when none.
    const std::vector<int>* FieldIndexes(std::string_view name) const;
    // The first such index, -1 when none.
    int FieldIndex(std::string_view name) const;

    // The attributes of field `index` of an input object, which may lie past
    // the listed fields of an extensible object: those repeat the fields of
    // the last listed group. Null past the end of a fixed object.
    const IddField* Field(size_t index) const;
    // For a field of an extensible group, the same field of the first group
    // (whose "\required-field" holds for every group present); else `index`.
    size_t FirstGroupIndex(size_t index) const;
    // The name of field `index`, numbered for repeated extensible fields
    // ("Component 12 Name"); "" when the object has no such field.
    std::string FieldName(size_t index) const;

    // The engine requires a value in field `index` of an input object: the
    // field is "\required-field" (in an extensible group, as the first
    // group's field is).
    bool RequiredAt(size_t index) const;
    // Where the fields an input object of `count` fields must have end: past
    // its fixed part and past every extensible group it has begun (the first
    // group when it has begun none, which a required first member asks for).
    size_t RequiredEnd(size_t count) const;
    // The indexes of the required fields of an input object with these
    // values that have none: blank values, and the required fields after the
    // last value up to RequiredEnd. The input checker's rule.
    std::vector<size_t> BlankRequiredFields(const std::vector<std::string>& values) const;

    std::unordered_map<std::string, std::vector<int>> byKey;  // normalised name -> indexes
};

class Idd {
public:
    // Reads an IDD file; throws platform::text::FileError when it cannot.
    static Idd LoadFile(const std::string& path);
    static Idd Parse(std::string_view text);

    // The object type, letter case ignored; null when the dictionary has none.
    const IddObject* Find(std::string_view type) const;
    size_t size() const { return objects_.size(); }
    // Every object type in dictionary order.
    const std::vector<std::unique_ptr<IddObject>>& Objects() const { return objects_; }

private:
    void AddLine(std::string_view line);
    void AddProperty(std::string_view prop);

    std::vector<std::unique_ptr<IddObject>> objects_;
    std::unordered_map<std::string, IddObject*> byType_;
    IddObject* current_ = nullptr;
    bool open_ = false;  // current_ takes further fields
};

// Lower-case, trimmed, inner runs of blanks as one blank: the key under
// which field names are compared.
std::string NormaliseFieldName(std::string_view name);

// A number as the engine reads one: optional sign, digits with an optional
// point, an optional exponent ("E", "e", "D" or "d"); blanks around it are
// allowed. Empty when `text` is not such a number.
std::optional<double> ParseIddNumber(std::string_view text);

}  // namespace solwick
