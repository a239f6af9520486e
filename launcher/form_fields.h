#pragma once
// Where a user types each engine field the editor writes: the form of the
// project class that writes the object and the field's label there, in both
// languages. The build writes the table into the program folder
// (Form_Fields.tsv) from the property forms and the relation maps; IDF File
// and the input checker name a field through FieldText, the engine's name
// beside the form's.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/failure.h"

namespace solwick {

// The table's file in the program folder.
inline constexpr const char* kFormFieldsFile = "Form_Fields.tsv";

class FormFields {
public:
    struct Entry {
        std::string cls;   // the project class whose form shows the field
        bool own = false;  // the object is the class's own, not a component's
        platform::text::Bilingual form, page, label;  // page empty: a form of one page
    };

    // The lines of the table (format in tools/relation/make_form_fields.py);
    // lines that are none are passed over.
    static FormFields Parse(std::string_view text);
    // Throws platform::text::FileError when the file cannot be read.
    static FormFields LoadFile(const std::string& path);

    // Where field `field` (the engine's name) of an object of `type` is
    // typed: in the form of `cls`, the class that wrote the object, when
    // given (null when its form does not show the field); else in the form
    // of a class whose own object the type is, else the first form that
    // shows it. Null when no form shows it. Letter case aside.
    const Entry* Find(std::string_view type, std::string_view field,
                      std::string_view cls = {}) const;
    bool Empty() const { return entries_.empty(); }

private:
    std::unordered_map<std::string, std::vector<Entry>> entries_;  // by type and field
};

// The table fields are named by; empty (the engine's names alone) until set.
void SetFormFields(FormFields fields);
const FormFields& CurrentFormFields();

// Field `field` of an object of `type` as IDF File and the checker name it:
// the engine's name, then where the form of `cls` (see FormFields::Find)
// shows it, in the launcher's language: `Maximum Flow Rate ("Max Flow Rate"
// in the form "Fan:VariableVolume")`. FormFieldNote is the part after the
// engine's name ("" when no form shows the field).
std::string FieldText(std::string_view type, std::string_view field, std::string_view cls = {});
std::string FormFieldNote(std::string_view type, std::string_view field, std::string_view cls = {});

// The project class that wrote each object of the HVAC part, by type and
// name (letter case aside).
class ObjectClasses {
public:
    void Add(std::string_view type, std::string_view name, std::string_view cls);
    // "" when not known.
    std::string_view Of(std::string_view type, std::string_view name) const;

private:
    std::unordered_map<std::string, std::string> classes_;
};

}  // namespace solwick
