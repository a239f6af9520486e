/*
 * Splits IDF text into objects in one pass over its characters, then indexes them by lower-cased
 * type against the dictionary. The index keeps pointers into the vector it was built from, so that
 * vector must stay alive and unchanged while lookups run. Searches by type, name or node share the
 * same entries and follow input order.
 */
#include "launcher/idf_objects.h"

#include "launcher/idd.h"
#include "platform/text/idf_line.h"

namespace solwick {

namespace {

// Value and Name return references, so an absent field needs a string that outlives the call.
const std::string kEmpty;

// Without the cast, bytes from 0x80 up would be negative where char is signed and count as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trim(std::string_view s) { return std::string(platform::text::TrimBlanks(s)); }

}  // namespace

const std::string& IdfObject::Name() const { return fields.empty() ? kEmpty : fields.front(); }

std::vector<IdfObject> ParseIdf(std::string_view text) {
    std::vector<IdfObject> out;
    IdfObject current;
    bool started = false;  // the type has been read
    std::string token;
    int line = 1, tokenLine = 0;
    bool comment = false;
    for (char c : text) {
        if (c == '\n') {
            ++line;
            comment = false;
            // Keeps words on either side of a line break apart; Trim drops the blank at a token's
            // ends.
            token += ' ';
            continue;
        }
        if (comment) continue;
        if (c == '!') {
            comment = true;
            continue;
        }
        if (c == ',' || c == ';') {
            std::string t = Trim(token);
            token.clear();
            if (!started) {
                current.type = std::move(t);
                // An empty type has no first character to set tokenLine, so the separator's line
                // stands in.
                current.line = tokenLine ? tokenLine : line;
                started = true;
            } else {
                current.fields.push_back(std::move(t));
            }
            tokenLine = 0;
            if (c == ';') {
                out.push_back(std::move(current));
                current = {};
                started = false;
            }
            continue;
        }
        if (!IsBlank(c) && !started && tokenLine == 0) tokenLine = line;
        token += c;
    }
    std::string rest = Trim(token);
    // "Zone, A" gives the field "A"; "Zone," gives no field, whereas "Zone,;" gives one empty
    // field.
    if (started || !rest.empty()) {
        if (!started) {
            current.type = std::move(rest);
            current.line = tokenLine;
        } else if (!rest.empty()) {
            current.fields.push_back(std::move(rest));
        }
        current.terminated = false;
        out.push_back(std::move(current));
    }
    return out;
}

IdfInput::IdfInput(const Idd& idd, const std::vector<IdfObject>& objects) {
    for (const IdfObject& o : objects) {
        const IddObject* d = idd.Find(o.type);
        if (!d) continue;
        entries_.push_back({&o, d});
        // Positions, not pointers, because entries_ may reallocate as it grows.
        byType_[LowerAscii(d->type)].push_back(entries_.size() - 1);
    }
}

const std::string& IdfInput::Entry::Value(std::string_view field) const {
    const int i = Index(field);
    // An object may end before its later fields: index 5 with three fields written yields "".
    return i >= 0 && static_cast<size_t>(i) < object->fields.size()
               ? object->fields[static_cast<size_t>(i)]
               : kEmpty;
}

int IdfInput::Entry::Index(std::string_view field) const { return dict->FieldIndex(field); }

std::vector<const IdfInput::Entry*> IdfInput::OfType(std::string_view type) const {
    std::vector<const Entry*> out;
    auto it = byType_.find(LowerAscii(type));
    if (it != byType_.end())
        for (size_t i : it->second) out.push_back(&entries_[i]);
    return out;
}

const IdfInput::Entry* IdfInput::Named(std::string_view type, std::string_view name) const {
    const std::string key = LowerAscii(name);
    auto it = byType_.find(LowerAscii(type));
    if (it == byType_.end()) return nullptr;
    // Of several objects with the same name, the earliest in the input wins.
    for (size_t i : it->second)
        if (LowerAscii(entries_[i].object->Name()) == key) return &entries_[i];
    return nullptr;
}

std::vector<std::string> IdfInput::NodesOf(std::string_view value) const {
    if (const Entry* list = Named("NodeList", value)) {
        std::vector<std::string> nodes;
        // Field 0 is the list's own name. A list without nodes gives an empty result, not the
        // value itself.
        for (size_t i = 1; i < list->object->fields.size(); ++i)
            if (!list->object->fields[i].empty()) nodes.push_back(list->object->fields[i]);
        return nodes;
    }
    return {std::string(value)};
}

}  // namespace solwick
