/*
 * Splits IDF text into objects and compares an object's type and field count with a table read
 * from tab-separated lines. ParseIdfObjects yields the objects that Check takes one at a time, on
 * a dictionary that Load has filled. Load and Check both lower-case the type, so the map lookup
 * ignores letter case.
 */
#include "idf_dictionary_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::vector<IdfObject> ParseIdfObjects(const std::string& text) {
    std::string body;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Without a "!" find gives npos, and substr keeps the whole line.
        body += line.substr(0, line.find('!'));
        body += '\n';
    }
    std::vector<IdfObject> out;
    IdfObject current;
    std::string token;
    bool started = false;
    for (char c : body) {
        if (c != ',' && c != ';') {
            token += c;
            continue;
        }
        const std::string t = Trim(token);
        token.clear();
        // The first token is the type: "Zone,A,;" gives type Zone and the fields "A" and "", so an
        // empty field still counts.
        if (!started) {
            current.type = t;
            started = true;
        } else {
            current.fields.push_back(t);
        }
        if (c == ';') {
            out.push_back(std::move(current));
            current = {};
            started = false;
        }
    }
    // Text left without its ";" stays visible to the caller: "Zone,A" ends as type
    // "(unterminated)" with the field "A".
    if (!Trim(token).empty() || started) out.push_back({"(unterminated)", {Trim(token)}});
    return out;
}

IdfDictionary IdfDictionary::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    IdfDictionary d;
    for (std::string line; std::getline(in, line);) {
        std::istringstream row(line);
        std::string type, fields, ext;
        if (!std::getline(row, type, '\t') || !std::getline(row, fields, '\t') ||
            !std::getline(row, ext))
            continue;
        // A repeated type replaces the earlier row; stoul throws when a column does not begin with
        // a number.
        d.types_[Lower(type)] = {std::stoul(fields), std::stoul(ext)};
    }
    return d;
}

std::string IdfDictionary::Check(const IdfObject& object) const {
    const auto it = types_.find(Lower(object.type));
    if (it == types_.end()) return "unknown object type " + object.type;
    // Only a surplus is reported: two fields where the dictionary lists three pass.
    if (it->second.extensible == 0 && object.fields.size() > it->second.fields)
        return object.type + " has " + std::to_string(object.fields.size()) +
               " fields; the dictionary allows " + std::to_string(it->second.fields);
    return {};
}
