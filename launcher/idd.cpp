#include "launcher/idd.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "launcher/idf_text.h"

namespace solwick {

namespace {

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsFieldToken(std::string_view t) {
    if (t.size() < 2 || (t[0] != 'A' && t[0] != 'N' && t[0] != 'a' && t[0] != 'n')) return false;
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

}  // namespace

std::string NormaliseFieldName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    bool blank = false;
    for (char c : TrimBlanks(name)) {
        if (static_cast<unsigned char>(c) <= ' ') {
            blank = true;
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    return out;
}

const std::vector<int>* IddObject::FieldIndexes(std::string_view name) const {
    auto it = byKey.find(NormaliseFieldName(name));
    return it == byKey.end() ? nullptr : &it->second;
}

Idd Idd::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error(path + ": read error");
    return Parse(text.str());
}

Idd Idd::Parse(std::string_view text) {
    Idd idd;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        idd.AddLine(text.substr(pos, end - pos));
        pos = end + 1;
    }
    for (auto& o : idd.objects_) {
        for (size_t i = 0; i < o->fields.size(); ++i)
            if (!o->fields[i].empty())
                o->byKey[NormaliseFieldName(o->fields[i])].push_back(static_cast<int>(i));
    }
    idd.current_ = nullptr;
    return idd;
}

void Idd::AddLine(std::string_view line) {
    size_t bang = line.find('!');
    if (bang != std::string_view::npos) line = line.substr(0, bang);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return;

    if (IsAlpha(line[0])) {  // an object type starts in the first column
        size_t stop = line.find_first_of(",;");
        auto obj = std::make_unique<IddObject>();
        obj->type = std::string(TrimBlanks(line.substr(0, stop)));
        open_ = stop != std::string_view::npos && line[stop] == ',';
        current_ = obj.get();
        byType_.emplace(LowerCopy(obj->type), obj.get());
        objects_.push_back(std::move(obj));
        return;
    }
    if (!current_) return;

    size_t slash = line.find('\\');
    std::string_view fieldsPart = line.substr(0, slash);
    // Field tokens such as "A1 ," or "N3, N4;" before any "\" property.
    if (open_) {
        size_t p = 0;
        while (p < fieldsPart.size()) {
            size_t q = fieldsPart.find_first_of(",;", p);
            if (q == std::string_view::npos) break;
            std::string_view token = TrimBlanks(fieldsPart.substr(p, q - p));
            if (IsFieldToken(token)) current_->fields.emplace_back();
            if (fieldsPart[q] == ';') {
                open_ = false;
                break;
            }
            p = q + 1;
        }
    }
    if (slash == std::string_view::npos) return;
    std::string_view prop = line.substr(slash + 1);
    // The dictionary writes "\field" and, a few times, "\Field".
    std::string key = LowerCopy(prop.substr(0, 10));
    if (key.rfind("field ", 0) == 0 || key.rfind("field\t", 0) == 0) {
        if (!current_->fields.empty())
            current_->fields.back() = std::string(TrimBlanks(prop.substr(6)));
    } else if (key == "min-fields") {
        current_->minFields = std::atoi(std::string(TrimBlanks(prop.substr(10))).c_str());
    }
}

const IddObject* Idd::Find(std::string_view type) const {
    auto it = byType_.find(LowerCopy(type));
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace solwick
