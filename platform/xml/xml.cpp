#include "platform/xml/xml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "platform/text/codepage.h"
#include "platform/text/text_writer.h"

namespace platform::xml {

namespace {

// Blocks of the documents that died, kept for the next ones: memory given
// back to the system and asked for again costs a page fault per page, many
// times the work of building a tree in it. At most kKeep blocks are kept.
class BlockCache {
public:
    static constexpr std::size_t kSize = 64 * 1024;
    static constexpr std::size_t kKeep = 512;  // 32 MB

    // Never destroyed: documents may die after static destruction has begun.
    static BlockCache& Instance() {
        static BlockCache* cache = new BlockCache;
        return *cache;
    }
    char* Get() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!free_.empty()) {
                char* b = free_.back();
                free_.pop_back();
                return b;
            }
        }
        return new char[kSize];
    }
    void Put(const std::vector<char*>& blocks) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (char* b : blocks) {
            if (free_.size() < kKeep)
                free_.push_back(b);
            else
                delete[] b;
        }
    }

private:
    std::mutex mutex_;
    std::vector<char*> free_;
};

// Bump allocation in blocks that live as long as the document: nodes and
// strings are never freed one by one (a removed node or a replaced value
// stays until the document dies).
class Store {
public:
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() { BlockCache::Instance().Put(blocks_); }

    // Memory for an object (aligned as any type needs).
    void* Allocate(std::size_t n) {
        constexpr std::uintptr_t kAlign = alignof(std::max_align_t);
        std::size_t pad = (kAlign - reinterpret_cast<std::uintptr_t>(cur_) % kAlign) % kAlign;
        if (pad + n > left_) {
            Grow(n);  // blocks start aligned
            pad = 0;
        }
        cur_ += pad;
        left_ -= pad;
        return Bytes(n);
    }
    char* Bytes(std::size_t n) {
        if (n > left_) Grow(n);
        char* p = cur_;
        cur_ += n;
        left_ -= n;
        return p;
    }
    // A copy of `s`, up to its first NUL (as a C string would keep it).
    std::string_view Copy(std::string_view s) {
        if (s.empty()) return {};
        const void* nul = std::memchr(s.data(), '\0', s.size());
        return Exact(nul ? s.substr(0, static_cast<const char*>(nul) - s.data()) : s);
    }
    // A copy of `s`, which holds no NUL (a checked name, a string of a tree).
    std::string_view Exact(std::string_view s) {
        if (s.empty()) return {};
        char* p = Bytes(s.size());
        std::memcpy(p, s.data(), s.size());
        return {p, s.size()};
    }
    // A block of its own, for the text parsed in place or a large value.
    char* Block(std::size_t n) { return large_.emplace_back(new char[n]).get(); }
    // Keeps `text` as long as the store (the text parsed in place).
    void Keep(std::unique_ptr<char[]> text) { large_.push_back(std::move(text)); }

private:
    void Grow(std::size_t n) {
        if (n > BlockCache::kSize / 4) {  // a large value: a block of its own
            cur_ = Block(n);
            left_ = n;
            return;
        }
        cur_ = blocks_.emplace_back(BlockCache::Instance().Get());
        left_ = BlockCache::kSize;
    }

    std::vector<char*> blocks_;  // of the cache
    std::vector<std::unique_ptr<char[]>> large_;
    char* cur_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace

namespace {

// A string of the store (or of the parsed text): a view in 12 bytes.
class Str {
public:
    Str() = default;
    Str(std::string_view s) : data_(s.data()), size_(static_cast<std::uint32_t>(s.size())) {
        if (s.size() > UINT32_MAX)
            throw XmlError({"a name or value longer than 4 GB", "名称或值超过4 GB"});
    }
    Str(const char* s) : Str(std::string_view(s)) {}
    operator std::string_view() const { return {data_, size_}; }

private:
    const char* data_ = "";
    std::uint32_t size_ = 0;
};

}  // namespace

struct XmlAttr {
    Str name, value;
    XmlAttr* next = nullptr;
};

// An element, a text or a CDATA section; only elements have children and
// attributes, `text` is an element's name or the other's content. An
// element whose whole content is one text (most of them) keeps it in
// `value` and has no child nodes; it gets a text node only when an element
// joins it.
struct XmlNode {
    enum Kind : unsigned char { Element, Text, Cdata };
    Kind kind;
    Str text;
    Store* store;
    Str value;
    XmlNode* parent = nullptr;
    XmlNode* first = nullptr;
    XmlNode* last = nullptr;
    XmlNode* prev = nullptr;
    XmlNode* next = nullptr;
    XmlAttr* attrs = nullptr;
};

struct XmlDocument::Impl {
    Store store;
    XmlNode* root = nullptr;
    std::string_view parsed;  // the text the tree was read from (LineOf)
};

namespace {

// References are expanded by our own strict rules (Expand), not pugixml's,
// which keeps an unknown one as text; the document's level is read as a
// fragment so that text there shows, and declarations are kept to be
// checked. (Comments are checked in a parse of their own: as nodes they
// would change which texts pugixml keeps.)
constexpr unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata_single |
    pugi::parse_fragment | pugi::parse_declaration;

XmlNode* NewNode(Store& store, XmlNode::Kind kind, std::string_view text) {
    return new (store.Allocate(sizeof(XmlNode))) XmlNode{kind, text, &store, {}};
}

// Adds an attribute after `last` (null: as the first); returns it.
XmlAttr* AddAttr(XmlNode* n, XmlAttr* last, std::string_view name, std::string_view value) {
    auto* a = new (n->store->Allocate(sizeof(XmlAttr))) XmlAttr{name, value};
    (last ? last->next : n->attrs) = a;
    return a;
}

XmlAttr* FindAttr(const XmlNode* n, std::string_view name) {
    for (XmlAttr* a = n->attrs; a; a = a->next)
        if (a->name == name) return a;
    return nullptr;
}

// Links `child` (not in a tree) into `parent` before `before` (null: last).
void Link(XmlNode* parent, XmlNode* child, XmlNode* before) {
    child->parent = parent;
    child->next = before;
    child->prev = before ? before->prev : parent->last;
    (child->prev ? child->prev->next : parent->first) = child;
    (before ? before->prev : parent->last) = child;
}

void Unlink(XmlNode* child) {
    XmlNode* parent = child->parent;
    (child->prev ? child->prev->next : parent->first) = child->next;
    (child->next ? child->next->prev : parent->last) = child->prev;
    child->parent = child->prev = child->next = nullptr;
}

XmlNode* FirstElement(const XmlNode* n) {
    XmlNode* c = n->first;
    while (c && c->kind != XmlNode::Element) c = c->next;
    return c;
}
XmlNode* NextElement(const XmlNode* n) {
    XmlNode* c = n->next;
    while (c && c->kind != XmlNode::Element) c = c->next;
    return c;
}
XmlNode* PreviousElement(const XmlNode* n) {
    XmlNode* c = n->prev;
    while (c && c->kind != XmlNode::Element) c = c->prev;
    return c;
}

// Per byte: 1 may start a name, 2 may stand in one.
constexpr auto kNameBytes = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool start =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
        const bool inside = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        t[c] = static_cast<unsigned char>((start ? 1 : 0) | (inside ? 2 : 0));
    }
    return t;
}();
bool IsXmlName(std::string_view s) {
    if (s.empty() || !(kNameBytes[static_cast<unsigned char>(s[0])] & 1)) return false;
    for (char c : s)
        if (!(kNameBytes[static_cast<unsigned char>(c)] & 2)) return false;
    return true;
}
[[noreturn]] void BadName(std::string_view name, const char* what) {
    throw std::invalid_argument(std::string("not an XML ") + what + " name: \"" +
                                std::string(name) + "\"");
}
inline void CheckName(std::string_view name, const char* what) {
    if (!IsXmlName(name)) BadName(name, what);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

// Before a child joins `n`: its text in `value` becomes a text node, and
// whitespace-only text kept from `<a> </a>` is layout once the element gets
// child elements; dropping it keeps the saved indentation regular. The
// reader keeps such text only as an element's one text (and SetText makes
// one), so only a lone first child needs a look.
void DropBlankText(XmlNode* n) {
    if (std::string_view v = n->value; !v.empty()) {
        n->value = {};
        if (IsBlank(v)) return;
        Link(n, NewNode(*n->store, XmlNode::Text, v), nullptr);
    }
    XmlNode* c = n->first;
    if (c && c->kind == XmlNode::Text && !c->next && IsBlank(c->text)) Unlink(c);
}

// A new element called `name` (checked by the caller), of the store of `parent`.
XmlNode* NewElement(XmlNode* parent, std::string_view name) {
    DropBlankText(parent);
    return NewNode(*parent->store, XmlNode::Element, parent->store->Exact(name));
}

// The text of everything below `n`, in document order; iterative, so no
// nesting can exhaust the stack.
void AppendText(const XmlNode* n, std::string& out) {
    out += n->value;  // the common case: nothing else
    const XmlNode* c = n->first;
    while (c) {
        out += c->kind == XmlNode::Element ? c->value : c->text;
        if (c->kind == XmlNode::Element && c->first) {
            c = c->first;
            continue;
        }
        while (c != n && !c->next) c = c->parent;
        if (c == n) break;
        c = c->next;
    }
}

bool IsChildOf(XmlElement child, const XmlNode* parent) {
    return child && child.internal()->parent == parent;
}

// 1-based line, and column in characters, of byte `offset` of UTF-8 text.
std::pair<int, int> Place(std::string_view utf8, std::size_t offset) {
    if (offset > utf8.size()) offset = utf8.size();
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (utf8[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    int column = 1;
    for (std::size_t i = lineStart; i < offset; ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++column;
    return {line, column};
}

[[noreturn]] void Fail(const std::string& source, std::pair<int, int> place,
                       const text::Bilingual& what) {
    const std::string line = std::to_string(place.first), column = std::to_string(place.second);
    throw XmlError({source + ": line " + line + ", column " + column + ": " + what.english,
                    source + "：第" + line + "行第" + column + "列：" + what.chinese},
                   place.first, place.second);
}

text::Bilingual Describe(pugi::xml_parse_status s) {
    switch (s) {
        case pugi::status_file_not_found:
            return {"file not found", "文件不存在"};
        case pugi::status_io_error:
            return {"read error", "读取错误"};
        case pugi::status_out_of_memory:
            return {"out of memory", "内存不足"};
        case pugi::status_unrecognized_tag:
            return {"unrecognized tag", "无法识别的标记"};
        case pugi::status_bad_pi:
            return {"malformed declaration or processing instruction", "声明或处理指令格式错误"};
        case pugi::status_bad_comment:
            return {"malformed comment", "注释格式错误"};
        case pugi::status_bad_cdata:
            return {"malformed CDATA section", "CDATA段格式错误"};
        case pugi::status_bad_doctype:
            return {"malformed document type declaration", "文档类型声明格式错误"};
        case pugi::status_bad_pcdata:
            return {"malformed text", "文本格式错误"};
        case pugi::status_bad_start_element:
            return {"malformed start tag", "开始标记格式错误"};
        case pugi::status_bad_attribute:
            return {"malformed attribute", "属性格式错误"};
        case pugi::status_bad_end_element:
            return {"malformed end tag", "结束标记格式错误"};
        case pugi::status_end_element_mismatch:
            return {"mismatched end tag", "结束标记与开始标记不符"};
        case pugi::status_no_document_element:
            return {"no root element", "没有根元素"};
        default:
            return {"malformed XML", "XML格式错误"};
    }
}

text::Bilingual DeclarationNotAtStart() {
    return {"an XML declaration not at the start", "不在开头的XML声明"};
}

// The reference at `s` (an '&' before `limit`), decoded to `o`: one of
// the five entities or a character reference ("&#65;", "&#x41;") of a
// character other than NUL. Never longer than the reference.
bool ExpandReference(const char*& s, const char* limit, char*& o) {
    const std::string_view rest(s, static_cast<std::size_t>(limit - s));
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [entity, c] : kEntities)
        if (rest.starts_with(entity)) {
            *o++ = c;
            s += entity.size();
            return true;
        }
    if (!rest.starts_with("&#")) return false;
    const bool hex = rest.size() > 2 && rest[2] == 'x';
    std::size_t i = hex ? 3 : 2;
    std::uint32_t cp = 0;
    for (const std::size_t first = i; i < rest.size() && rest[i] != ';'; ++i) {
        const char c = rest[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && (c | ' ') >= 'a' && (c | ' ') <= 'f')
            digit = (c | ' ') - 'a' + 10;
        if (digit < 0 || i - first == 7) return false;
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    if (i == rest.size() || i == (hex ? 3u : 2u) || cp == 0 || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    if (cp < 0x80) {
        *o++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *o++ = static_cast<char>(0xC0 | (cp >> 6));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *o++ = static_cast<char>(0xE0 | (cp >> 12));
        *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *o++ = static_cast<char>(0xF0 | (cp >> 18));
        *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    s += i + 1;
    return true;
}

// Whether an element gives one attribute twice: the few that most have
// compared pair by pair, many sorted.
bool NamesAttributeTwice(const XmlNode* n) {
    std::size_t count = 0;
    for (const XmlAttr* a = n->attrs; a && count <= 8; a = a->next) ++count;
    if (count < 2) return false;
    if (count <= 8) {
        for (const XmlAttr* a = n->attrs; a; a = a->next)
            for (const XmlAttr* b = a->next; b; b = b->next)
                if (std::string_view(a->name) == std::string_view(b->name)) return true;
        return false;
    }
    std::vector<std::string_view> names;
    for (const XmlAttr* a = n->attrs; a; a = a->next) names.push_back(a->name);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// A comment's content: no "--" inside, no "-" at its end.
bool IsCommentText(std::string_view s) {
    return s.find("--") == std::string_view::npos && !s.ends_with('-');
}

// Whether the document type in `prolog` (the text before the root)
// declares the general entity `name`.
bool DeclaresEntity(std::string_view prolog, std::string_view name) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const std::size_t doctype = prolog.find("<!DOCTYPE");
    if (doctype == std::string_view::npos) return false;
    constexpr std::string_view kEntity = "<!ENTITY";
    for (std::size_t at = prolog.find(kEntity, doctype); at != std::string_view::npos;
         at = prolog.find(kEntity, at + kEntity.size())) {
        std::size_t i = at + kEntity.size();
        if (i == prolog.size() || !space(prolog[i])) continue;
        while (i < prolog.size() && space(prolog[i])) ++i;
        const std::string_view rest = prolog.substr(i);
        if (rest.starts_with(name) && rest.size() > name.size() && space(rest[name.size()]))
            return true;
    }
    return false;
}

// What is wrong with the reference at the start of `rest` that is no
// character reference and none of the five: an entity, named, or a bare "&".
text::Bilingual BadEntity(std::string_view rest, std::string_view prolog) {
    const std::size_t semicolon = rest.find(';');
    const std::string_view name =
        semicolon == std::string_view::npos ? std::string_view() : rest.substr(1, semicolon - 1);
    const bool isName = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || (c >= '0' && c <= '9') ||
               ((c | ' ') >= 'a' && (c | ' ') <= 'z') || c == '_' || c == '-' || c == '.' ||
               c == ':';
    });
    if (!isName) return {"a bare \"&\"", "单独的“&”"};
    const std::string entity = "&" + std::string(name) + ";";
    if (DeclaresEntity(prolog, name))
        return {"the entity \"" + entity +
                    "\", declared in the document type: declared entities are not read",
                "文档类型中声明的实体“" + entity + "”：不读取声明的实体"};
    return {"an undeclared entity \"" + entity + "\"", "未声明的实体“" + entity + "”"};
}

// A text or attribute value as pugixml left it (line ends, and in an
// attribute blanks, already normalised; references not expanded), with its
// references expanded, into the store when there are any. Null, with
// `what` set, when it is not well-formed: a control character, a "<" in an
// attribute, "]]>" in text, a bare "&", an entity that is none of the five
// or a character reference to no character. `prolog`, the text before the
// root, names a declared entity's declaration.
std::optional<std::string_view> Expand(Store& store, std::string_view raw, bool attribute,
                                       std::string_view prolog, text::Bilingual& what) {
    for (char c : raw)
        if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n') {
            what = {"a control character", "控制字符"};
            return std::nullopt;
        }
    if (attribute && raw.find('<') != std::string_view::npos) {
        what = {"\"<\" in an attribute value", "属性值中的“<”"};
        return std::nullopt;
    }
    if (!attribute && raw.find("]]>") != std::string_view::npos) {
        what = {"\"]]>\" in text", "文本中的“]]>”"};
        return std::nullopt;
    }
    const std::size_t amp = raw.find('&');
    if (amp == std::string_view::npos) return raw;
    char* out = store.Bytes(raw.size());
    char* o = out;
    std::memcpy(o, raw.data(), amp);
    o += amp;
    const char* const end = raw.data() + raw.size();
    for (const char* s = raw.data() + amp; s != end;) {
        if (*s != '&') {
            *o++ = *s++;
            continue;
        }
        if (!ExpandReference(s, end, o)) {
            const std::string_view rest(s, static_cast<std::size_t>(end - s));
            what = rest.starts_with("&#") ? text::Bilingual{"a character reference to no character",
                                                            "不指向任何字符的字符引用"}
                                          : BadEntity(rest, prolog);
            return std::nullopt;
        }
    }
    return std::string_view(out, static_cast<std::size_t>(o - out));
}

// The tree of the parsed document: pugixml's strings lie in the text it
// parsed in place, which the store keeps, so only the nodes are made (and
// values with references expanded). Null, with `bad` and `what` set, at
// the first element more than kMaxDepth levels deep (the root being level
// 1), the first element giving an attribute twice and the first value or
// comment that is not well-formed.
XmlNode* Build(pugi::xml_node root, Store& store, std::string_view prolog, pugi::xml_node& bad,
               text::Bilingual& what) {
    // The element of `e`; its one text, when that is all it holds, in `value`.
    auto element = [&](pugi::xml_node e) -> XmlNode* {
        XmlNode* n = NewNode(store, XmlNode::Element, e.name());
        XmlAttr* last = nullptr;
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            const std::optional<std::string_view> value =
                Expand(store, a.value(), true, prolog, what);
            if (!value) {
                bad = e;
                return nullptr;
            }
            last = AddAttr(n, last, a.name(), *value);
        }
        if (NamesAttributeTwice(n)) {
            bad = e;
            what = {"an attribute given twice", "重复给出的属性"};
            return nullptr;
        }
        pugi::xml_node c = e.first_child();
        if (c && c.type() == pugi::node_pcdata && !c.next_sibling() && *c.value()) {
            const std::optional<std::string_view> value =
                Expand(store, c.value(), false, prolog, what);
            if (!value) {
                bad = c;
                return nullptr;
            }
            n->value = *value;
        }
        return n;
    };
    // An element's children are walked unless its text is in `value`.
    auto children = [](pugi::xml_node e, const XmlNode* made) {
        return std::string_view(made->value).empty() ? e.first_child() : pugi::xml_node();
    };
    XmlNode* top = element(root);
    if (!top) return nullptr;
    XmlNode* parent = top;  // the node made of s's parent
    int depth = 1;          // its level
    pugi::xml_node s = children(root, top);
    while (s) {
        XmlNode* made = nullptr;
        switch (s.type()) {
            case pugi::node_element:
                if (depth + 1 > kMaxDepth) {
                    bad = s;
                    what = {"elements nested deeper than " + std::to_string(kMaxDepth) + " levels",
                            "元素嵌套超过" + std::to_string(kMaxDepth) + "层"};
                    return nullptr;
                }
                made = element(s);
                if (!made) return nullptr;
                break;
            case pugi::node_pcdata: {
                if (!*s.value()) break;
                const std::optional<std::string_view> value =
                    Expand(store, s.value(), false, prolog, what);
                if (!value) {
                    bad = s;
                    return nullptr;
                }
                made = NewNode(store, XmlNode::Text, *value);
                break;
            }
            case pugi::node_cdata:
                made = NewNode(store, XmlNode::Cdata, s.value());
                break;
            case pugi::node_declaration:
                bad = s;
                what = DeclarationNotAtStart();
                return nullptr;
            default:
                break;
        }
        if (made) Link(parent, made, nullptr);
        if (made && made->kind == XmlNode::Element && children(s, made)) {
            parent = made;
            ++depth;
            s = s.first_child();
            continue;
        }
        while (s != root && !s.next_sibling()) {
            s = s.parent();
            parent = parent->parent;
            --depth;
        }
        if (s == root) break;
        s = s.next_sibling();
    }
    return top;
}

// Reads the documents the suite writes (and any in the same plain form)
// straight into the tree: elements, attributes, text with the five entities
// and character references, comments, CDATA sections and a leading
// declaration, giving the tree the full parse gives. Read() is null for
// anything else (a document type, a processing instruction, an entity it
// does not know, a control character, nesting past kMaxDepth, any
// malformation): the full parse then reads the text and names the place of
// a fault. The text is never changed; strings that need no decoding stay in
// it, the others are decoded into the store.
class FastReader {
public:
    FastReader(Store& store, std::string_view text)
        : store_(store), p_(text.data()), end_(text.data() + text.size()) {}

    XmlNode* Read() {
        if (Starts("<?xml") && end_ - p_ > 5 && IsSpaceByte(p_[5])) {
            p_ += 5;
            if (!Declaration()) return nullptr;
        }
        XmlNode* root = nullptr;
        for (;;) {
            SkipSpace();
            if (p_ == end_) return root;
            if (Starts("<!--")) {
                if (!SkipComment()) return nullptr;
            } else if (!root && end_ - p_ > 1 && *p_ == '<' && IsStart(p_[1])) {
                if (!(root = Tree())) return nullptr;
            } else {
                return nullptr;
            }
        }
    }

private:
    static bool IsSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool IsStart(char c) { return kNameBytes[static_cast<unsigned char>(c)] & 1; }
    static bool IsInside(char c) { return kNameBytes[static_cast<unsigned char>(c)] & 2; }
    // Bytes that end the plain run of a text: '<', '&', CR and control characters.
    static constexpr auto kTextStops = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 32; ++c) t[c] = c != '\t' && c != '\n';
        t['<'] = t['&'] = true;
        return t;
    }();
    // ... of an attribute value: the above, LF, tab and both quotes.
    static constexpr auto kValueStops = [] {
        std::array<bool, 256> t = kTextStops;
        t['\t'] = t['\n'] = t['"'] = t['\''] = true;
        return t;
    }();

    bool Starts(std::string_view s) const {
        return static_cast<std::size_t>(end_ - p_) >= s.size() && std::memcmp(p_, s.data(), s.size()) == 0;
    }
    // `s` from `offset` bytes past p_ on, or null; null too when a NUL
    // comes first (the full parse ends the text there).
    const char* Find(std::string_view s, std::size_t offset) const {
        std::string_view rest(p_ + offset, static_cast<std::size_t>(end_ - p_) - offset);
        const std::size_t at = rest.find(s);
        if (at == std::string_view::npos || rest.substr(0, at).find('\0') != std::string_view::npos)
            return nullptr;
        return rest.data() + at;
    }
    void SkipSpace() {
        while (p_ != end_ && IsSpaceByte(*p_)) ++p_;
    }
    // An attribute's name, "=" and opening quote at p_, blanks after
    // `before` (where the last item ended) first; p_ is left on the value.
    bool AttributeStart(const char* before, std::string_view& name, char& quote) {
        if (p_ == before || p_ == end_ || !IsStart(*p_)) return false;  // no space before it
        name = Name();
        SkipSpace();
        if (p_ == end_ || *p_ != '=') return false;
        ++p_;
        SkipSpace();
        if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return false;
        quote = *p_++;
        return true;
    }

    // The declaration's pseudo-attributes after "<?xml", up to "?>": each a
    // name, "=" and a quoted value of letters, digits, ".", "_" and "-"
    // (what versions, encodings and "yes" or "no" are made of), blanks
    // before each.
    bool Declaration() {
        for (;;) {
            const char* before = p_;
            SkipSpace();
            if (Starts("?>")) {
                p_ += 2;
                return true;
            }
            std::string_view name;
            char quote;
            if (!AttributeStart(before, name, quote)) return false;
            while (p_ != end_ && ((*p_ >= 'A' && *p_ <= 'Z') || (*p_ >= 'a' && *p_ <= 'z') ||
                                  (*p_ >= '0' && *p_ <= '9') || *p_ == '.' || *p_ == '_' ||
                                  *p_ == '-'))
                ++p_;
            if (p_ == end_ || *p_ != quote) return false;
            ++p_;
        }
    }

    bool SkipComment() {
        const char* close = Find("-->", 4);
        if (!close || !IsCommentText({p_ + 4, static_cast<std::size_t>(close - p_ - 4)}))
            return false;
        p_ = close + 3;
        return true;
    }
    std::string_view Name() {
        const char* start = p_;
        while (p_ != end_ && IsInside(*p_)) ++p_;
        return {start, static_cast<std::size_t>(p_ - start)};
    }

    // A child joins `parent`: a text kept in `value` becomes a node first.
    static void Adopt(XmlNode* parent, XmlNode* child) {
        if (std::string_view v = parent->value; !v.empty()) {
            parent->value = {};
            Link(parent, NewNode(*parent->store, XmlNode::Text, v), nullptr);
        }
        Link(parent, child, nullptr);
    }

    // The element at p_ (a '<' and a name) with everything inside it.
    XmlNode* Tree() {
        XmlNode* top = nullptr;
        XmlNode* open = nullptr;  // the innermost element not closed yet
        int depth = 0;            // its level
        for (;;) {
            // p_ is at a start tag.
            if (depth + 1 > kMaxDepth) return nullptr;
            ++p_;
            XmlNode* n = NewNode(store_, XmlNode::Element, Name());
            bool empty = false;
            if (!Attributes(n, empty) || NamesAttributeTwice(n)) return nullptr;
            if (open)
                Adopt(open, n);
            else
                top = n;
            if (!empty) {
                open = n;
                ++depth;
            } else if (!open) {
                return top;
            }
            // The content of `open` up to the next start tag.
            for (;;) {
                if (end_ - p_ < 2) return nullptr;
                if (*p_ != '<') {
                    if (!Text(open)) return nullptr;
                } else if (IsStart(p_[1])) {
                    break;
                } else if (p_[1] == '/') {
                    if (!EndTag(open)) return nullptr;
                    open = open->parent;
                    --depth;
                    if (!open) return top;
                } else if (Starts("<!--")) {
                    if (!SkipComment()) return nullptr;
                } else if (Starts("<![CDATA[")) {
                    const char* close = Find("]]>", 9);
                    if (!close) return nullptr;
                    const std::string_view content(p_ + 9, static_cast<std::size_t>(close - p_ - 9));
                    if (content.find('\r') != std::string_view::npos) return nullptr;
                    Adopt(open, NewNode(store_, XmlNode::Cdata, content));
                    p_ = close + 3;
                } else {
                    return nullptr;
                }
            }
        }
    }

    // The attributes after an element's name, up to the end of its start
    // tag; `empty` when that is "/>".
    bool Attributes(XmlNode* n, bool& empty) {
        XmlAttr* last = nullptr;
        for (;;) {
            const char* before = p_;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '>') {
                ++p_;
                return true;
            }
            if (*p_ == '/') {
                if (end_ - p_ < 2 || p_[1] != '>') return false;
                p_ += 2;
                empty = true;
                return true;
            }
            std::string_view name;
            char quote;
            if (!AttributeStart(before, name, quote)) return false;
            const char* start = p_;
            while (p_ != end_ && !kValueStops[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ == end_) return false;
            std::string_view value(start, static_cast<std::size_t>(p_ - start));
            if (*p_ != quote) {
                const char* close = static_cast<const char*>(
                    std::memchr(p_, quote, static_cast<std::size_t>(end_ - p_)));
                if (!close) return false;
                char* out = store_.Bytes(static_cast<std::size_t>(close - start));
                char* o = out;
                std::memcpy(o, start, value.size());
                o += value.size();
                for (const char* s = p_; s != close;) {
                    const char c = *s;
                    if (c == '&') {
                        if (!ExpandReference(s, close, o)) return false;
                    } else if (c == '\r' || c == '\n' || c == '\t') {
                        // Line ends and tabs read as blanks, CR LF as one.
                        *o++ = ' ';
                        s += c == '\r' && s + 1 != close && s[1] == '\n' ? 2 : 1;
                    } else if (c == '<' || static_cast<unsigned char>(c) < 32) {
                        return false;
                    } else {
                        *o++ = *s++;
                    }
                }
                value = {out, static_cast<std::size_t>(o - out)};
                p_ = close;
            }
            ++p_;
            last = AddAttr(n, last, name, value);
        }
    }

    // The end tag of `open` at p_ ("</").
    bool EndTag(const XmlNode* open) {
        const std::string_view name = open->text;
        p_ += 2;
        if (static_cast<std::size_t>(end_ - p_) < name.size() ||
            std::memcmp(p_, name.data(), name.size()) != 0)
            return false;
        p_ += name.size();
        if (p_ != end_ && IsInside(*p_)) return false;
        SkipSpace();
        if (p_ == end_ || *p_ != '>') return false;
        ++p_;
        return true;
    }

    // The text at p_ up to the next '<'. Whitespace alone is kept only as
    // all there is in the element, before its end tag.
    bool Text(XmlNode* open) {
        const char* start = p_;
        const char* s = p_;
        while (s != end_ && IsSpaceByte(*s)) ++s;
        if (s == end_) return false;
        if (*s == '<' &&
            (end_ - s < 2 || s[1] != '/' || open->first || !std::string_view(open->value).empty())) {
            p_ = s;
            return true;
        }
        for (s = start; s != end_ && !kTextStops[static_cast<unsigned char>(*s)];) ++s;
        if (s == end_) return false;
        std::string_view text(start, static_cast<std::size_t>(s - start));
        if (text.find("]]>") != std::string_view::npos) return false;
        if (*s != '<') {
            const char* close =
                static_cast<const char*>(std::memchr(s, '<', static_cast<std::size_t>(end_ - s)));
            if (!close ||
                std::string_view(start, static_cast<std::size_t>(close - start)).find("]]>") !=
                    std::string_view::npos)
                return false;
            char* out = store_.Bytes(static_cast<std::size_t>(close - start));
            char* o = out;
            std::memcpy(o, start, text.size());
            o += text.size();
            while (s != close) {
                const char c = *s;
                if (c == '&') {
                    if (!ExpandReference(s, close, o)) return false;
                } else if (c == '\r') {  // CR LF and a lone CR read as LF
                    *o++ = '\n';
                    s += s + 1 != close && s[1] == '\n' ? 2 : 1;
                } else if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n') {
                    return false;
                } else {
                    *o++ = *s++;
                }
            }
            text = {out, static_cast<std::size_t>(o - out)};
        }
        p_ = s;
        if (open->first || !std::string_view(open->value).empty())
            Adopt(open, NewNode(store_, XmlNode::Text, text));
        else
            open->value = text;
        return true;
    }

    Store& store_;
    const char* p_;
    const char* end_;
};

// Parses `utf8` into `store`; returns the root. The text is parsed in place
// at `inPlace` (which holds the same bytes and which the store keeps) and a
// failure gives null; without it, in a copy, and a failure throws with its
// place in `utf8`. The fast reader tries first unless `fast` is false.
// `read` gets the text parsed, which the tree's strings point into.
XmlNode* Parse(Store& store, std::string_view utf8, const std::string& source,
               char* inPlace = nullptr, bool fast = true, std::string_view* read = nullptr) {
    auto fail = [&](std::size_t offset, const text::Bilingual& what) -> XmlNode* {
        if (inPlace) return nullptr;
        Fail(source, Place(utf8, offset), what);
    };
    std::size_t valid = text::ValidUtf8Prefix(utf8);
    if (valid != utf8.size())
        return fail(valid, {"text is not valid UTF-8", "文本不是有效的UTF-8"});
    if (const std::size_t nul = utf8.find('\0'); nul != std::string_view::npos)
        return fail(nul, {"a control character", "控制字符"});
    char* text = inPlace;
    if (!text) {
        text = store.Block(utf8.size() + 1);
        std::memcpy(text, utf8.data(), utf8.size());
        text[utf8.size()] = '\0';
    }
    if (read) *read = {text, utf8.size()};
    if (fast)
        if (XmlNode* root = FastReader(store, {text, utf8.size()}).Read()) return root;
    // Comments, in a copy (the text is parsed in place below): no "--" in
    // one. A text the copy's parse refuses is left to the parse below.
    if (utf8.find("<!--") != std::string_view::npos) {
        std::string copy(utf8);
        copy.push_back('\0');
        pugi::xml_document comments;
        if (comments.load_buffer_inplace(copy.data(), copy.size(),
                                         pugi::parse_minimal | pugi::parse_comments |
                                             pugi::parse_fragment,
                                         pugi::encoding_utf8))
            for (pugi::xml_node n = comments.first_child(); n;) {
                if (n.type() == pugi::node_comment && !IsCommentText(n.value())) {
                    const std::ptrdiff_t at = n.offset_debug() - 4;
                    return fail(at > 0 ? static_cast<std::size_t>(at) : 0,
                                {"\"--\" in a comment", "注释中的“--”"});
                }
                if (n.first_child()) {
                    n = n.first_child();
                    continue;
                }
                while (n && !n.next_sibling()) n = n.parent();
                if (n) n = n.next_sibling();
            }
    }
    // The terminating NUL is parsed too: at the document's level pugixml
    // would drop the last character of a text before the end.
    pugi::xml_document parsed;
    pugi::xml_parse_result r =
        parsed.load_buffer_inplace(text, utf8.size() + 1, kParseOptions, pugi::encoding_utf8);
    if (!r) {
        auto offset = static_cast<std::size_t>(r.offset);
        // pugixml reports an element left open at the end as a mismatch too.
        if (r.status == pugi::status_end_element_mismatch &&
            (offset < 2 || utf8.substr(offset - 2, 2) != "</"))
            return fail(utf8.size(), {"unexpected end of file: an element is not closed",
                                      "文件意外结束：有元素没有关闭"});
        return fail(offset, Describe(r.status));
    }
    // A node's place: that of its "<" (pugixml gives the place of an
    // element's or a declaration's name and of a comment's or CDATA
    // section's content), or of a text's first character that is no blank.
    auto place = [&](pugi::xml_node n) -> std::size_t {
        std::ptrdiff_t at = n.offset_debug();
        switch (n.type()) {
            case pugi::node_element:
                at -= 1;
                break;
            case pugi::node_declaration:
                at -= 2;
                break;
            case pugi::node_comment:
                at -= 4;
                break;
            case pugi::node_cdata:
                at -= 9;
                break;
            default:
                break;
        }
        std::size_t p = at > 0 ? std::min(static_cast<std::size_t>(at), utf8.size()) : 0;
        if (n.type() == pugi::node_pcdata)
            while (p < utf8.size() && (utf8[p] == ' ' || utf8[p] == '\t' || utf8[p] == '\r' ||
                                       utf8[p] == '\n'))
                ++p;
        return p;
    };
    // The document's level: at most a declaration at its very start,
    // comments and processing instructions around one element.
    pugi::xml_node root = parsed.document_element();
    if (!root) return fail(utf8.size(), Describe(pugi::status_no_document_element));
    for (pugi::xml_node n = parsed.first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
            case pugi::node_element:
                if (n != root) return fail(place(n), {"more than one root element", "多个根元素"});
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                return fail(place(n), {"text outside the root element", "根元素之外的文本"});
            case pugi::node_declaration:
                if (n != parsed.first_child() || place(n) != 0)
                    return fail(place(n), DeclarationNotAtStart());
                break;
            default:
                break;
        }
    }
    pugi::xml_node bad;
    text::Bilingual what;
    XmlNode* built = Build(root, store, utf8.substr(0, place(root)), bad, what);
    if (!built) return fail(place(bad), what);
    return built;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding named by a leading `<?xml ... encoding="..."?>`; empty when none is.
std::string DeclaredEncoding(std::string_view bytes) {
    if (bytes.size() < 6 || bytes.substr(0, 5) != "<?xml" || !IsSpace(bytes[5])) return {};
    std::string_view decl = bytes.substr(0, bytes.find("?>"));
    for (std::size_t at = decl.find("encoding"); at != std::string_view::npos;
         at = decl.find("encoding", at + 1)) {
        if (!IsSpace(decl[at - 1])) continue;
        std::size_t i = at + 8;
        while (i < decl.size() && IsSpace(decl[i])) ++i;
        if (i >= decl.size() || decl[i] != '=') continue;
        ++i;
        while (i < decl.size() && IsSpace(decl[i])) ++i;
        if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) continue;
        std::size_t end = decl.find(decl[i], i + 1);
        if (end == std::string_view::npos) return {};
        return std::string(decl.substr(i + 1, end - i - 1));
    }
    return {};
}

// A file's bytes, in memory that is not cleared first.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view View() const { return {data.get(), size}; }
};

FileBytes ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw XmlError(text::FileError(text::FileAction::Open, path, text::SystemReason(errno)));
    struct stat st {};
    // One allocation of the file's size (and a byte to spare); a file that
    // grows meanwhile is read on.
    std::size_t capacity = 65536;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size) + 1;
    FileBytes file{std::unique_ptr<char[]>(new char[capacity])};
    auto readInto = [&](char* to, std::size_t room) {
        for (;;) {
            const ssize_t n = ::read(fd, to, room);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            throw XmlError(text::FileError(text::FileAction::Read, path, text::SystemReason(err)));
        }
    };
    for (;;) {
        if (file.size + 1 >= capacity) {
            // Full: grown (and copied) only when the file holds more than
            // its size said.
            char more[4096];
            const std::size_t n = readInto(more, sizeof more);
            if (n == 0) break;
            capacity = std::max(capacity * 2, file.size + n + 1);
            std::unique_ptr<char[]> larger(new char[capacity]);
            std::memcpy(larger.get(), file.data.get(), file.size);
            std::memcpy(larger.get() + file.size, more, n);
            file.data = std::move(larger);
            file.size += n;
            continue;
        }
        const std::size_t n = readInto(file.data.get() + file.size, capacity - 1 - file.size);
        if (n == 0) break;
        file.size += n;
    }
    ::close(fd);
    file.data[file.size] = '\0';
    return file;
}

// Writes the tree with two-space indentation and CR LF line ends, laid out
// as pugixml's indented format lays it out: an element holding text keeps
// its content on one line. A carriage return in text is written as a
// character reference, so that reading the file back (which turns line ends
// into LF) gives the value as it was. Iterative; a tree deeper than
// kMaxDepth is refused, as the reader would refuse the file.
class TreeWriter {
public:
    // `put` takes the text in pieces of about kPiece bytes, each ending
    // between two nodes (so no character is cut).
    TreeWriter(std::string& out, bool gbk, const std::function<void(std::string_view)>& put)
        : out_(out), gbk_(gbk), put_(put) {}
    static constexpr std::size_t kPiece = 64 * 1024;

    void Write(const XmlNode* root) {
        const XmlNode* n = root;
        int depth = 0;
        unsigned flags = kIndent;
        do {
            if (n->kind == XmlNode::Text) {
                Text(n->text);
                flags = 0;
            } else if (n->kind == XmlNode::Cdata) {
                Cdata(n->text, n->parent);
                flags = 0;
            } else {
                if (out_.size() >= kPiece) Spill();
                if (flags & kNewline) Put("\r\n");
                if (flags & kIndent) out_.append(static_cast<std::size_t>(depth) * 2, ' ');
                flags = kNewline | kIndent;
                StartTag(n);
                if (std::string_view v = n->value; !v.empty()) {
                    out_ += '>';
                    Text(v);
                    Put("</");
                    out_ += n->text;
                    out_ += '>';
                } else if (n->first) {
                    out_ += '>';
                    if (++depth >= kMaxDepth && FirstElement(n))
                        throw XmlError(
                            {"elements nested deeper than " + std::to_string(kMaxDepth) +
                                 " levels cannot be saved",
                             "元素嵌套超过" + std::to_string(kMaxDepth) + "层，无法保存"});
                    n = n->first;
                    continue;
                } else {
                    Put(" />");
                }
            }
            for (;;) {
                if (n == root) {
                    n = nullptr;
                    break;
                }
                if (n->next) {
                    n = n->next;
                    break;
                }
                n = n->parent;
                --depth;
                if (flags & kNewline) Put("\r\n");
                if (flags & kIndent) out_.append(static_cast<std::size_t>(depth) * 2, ' ');
                Put("</");
                out_ += n->text;
                out_ += '>';
                flags = kNewline | kIndent;
            }
        } while (n);
        if (flags & kNewline) Put("\r\n");
        Spill();
    }

private:
    static constexpr unsigned kNewline = 1;
    static constexpr unsigned kIndent = 2;

    // A literal, its length known without counting.
    template <std::size_t N>
    void Put(const char (&literal)[N]) {
        out_.append(literal, N - 1);
    }

    void Spill() {
        put_(out_);
        out_.clear();
    }

    void StartTag(const XmlNode* n) {
        if (gbk_ && !NameFits(n->text))
            throw XmlError(
                {"element name \"" + std::string(n->text) + "\" cannot be written in GB2312",
                 "元素名“" + std::string(n->text) + "”无法用GB2312写出"});
        out_ += '<';
        out_ += n->text;
        for (const XmlAttr* a = n->attrs; a; a = a->next) {
            if (gbk_ && !NameFits(a->name))
                throw XmlError(
                    {"attribute name \"" + std::string(a->name) + "\" cannot be written in GB2312",
                     "属性名“" + std::string(a->name) + "”无法用GB2312写出"});
            out_ += ' ';
            out_ += a->name;
            Put("=\"");
            Attribute(a->value);
            out_ += '"';
        }
    }

    // The bytes Escaped does not copy as they are: in text [0], in an
    // attribute [1].
    static constexpr auto kSpecial = [] {
        std::array<std::array<bool, 256>, 2> t{};
        for (int a = 0; a < 2; ++a) {
            for (int c = 0; c < 32; ++c) t[a][c] = true;
            t[a]['&'] = t[a]['<'] = true;
            t[a][a ? '"' : '>'] = true;
        }
        return t;
    }();

    // A name in GB2312: ASCII is, others are looked at.
    static bool NameFits(std::string_view name) {
        unsigned char bytes = 0;
        for (char c : name) bytes |= static_cast<unsigned char>(c);
        return bytes < 0x80 || text::FitsGbk(name);
    }

    void Reference(unsigned char c) {
        const char ref[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10),
                            ';'};
        out_.append(ref, sizeof ref);
    }

    // Text of an element (`attribute` false) or an attribute value, escaped:
    // in text a line end becomes CR LF and a tab stays; in an attribute they
    // are references like every other control character and the carriage
    // return in text.
    void Escaped(std::string_view s, bool attribute) {
        const bool* special = kSpecial[attribute].data();
        const char* run = s.data();
        const char* const end = s.data() + s.size();
        for (const char* p = run; p != end; ++p) {
            // Past eight bytes at once that are all copied as they are.
            while (end - p >= 8 && !MaySpecial(p, attribute)) p += 8;
            if (p == end) break;
            const auto c = static_cast<unsigned char>(*p);
            if (!special[c]) continue;
            out_.append(run, static_cast<std::size_t>(p - run));
            run = p + 1;
            if (c == '&') {
                Put("&amp;");
            } else if (c == '<') {
                Put("&lt;");
            } else if (c == '>') {
                Put("&gt;");
            } else if (c == '"') {
                Put("&quot;");
            } else if (c == '\n' && !attribute) {
                Put("\r\n");
            } else if (c == '\t' && !attribute) {
                out_ += '\t';
            } else {
                Reference(c);
            }
        }
        out_.append(run, static_cast<std::size_t>(end - run));
    }
    // Whether the eight bytes at `p` may hold one that Escaped does not copy
    // as it is (never false when one does): a control character, '&', '<',
    // and '"' in an attribute or '>' in text.
    static bool MaySpecial(const char* p, bool attribute) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        auto zeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
        const std::uint64_t below32 = (w - kOnes * 32) & ~w & kHighs;
        return (below32 | zeroByte(w ^ (kOnes * '&')) | zeroByte(w ^ (kOnes * '<')) |
                zeroByte(w ^ (kOnes * (attribute ? '"' : '>')))) != 0;
    }
    void Text(std::string_view s) { Escaped(s, false); }
    void Attribute(std::string_view s) { Escaped(s, true); }

    // CDATA cannot carry references: "]]>" is split across two sections and
    // the text must fit GB2312 as it stands. (Only the reader makes CDATA,
    // and it has turned every line end into LF.)
    void Cdata(std::string_view v, const XmlNode* parent) {
        if (gbk_ && !text::FitsGbk(v))
            throw XmlError(
                {"text in <" + std::string(parent->text) + "> cannot be written in GB2312",
                 "<" + std::string(parent->text) + ">中的文本无法用GB2312写出"});
        Put("<![CDATA[");
        for (char c : v) {
            if (c == '\n') out_ += '\r';
            out_ += c;
            if (c == '>' && out_.ends_with("]]>")) {
                out_.insert(out_.size() - 1, "]]><![CDATA[");
            }
        }
        Put("]]>");
    }

    std::string& out_;
    bool gbk_;
    const std::function<void(std::string_view)>& put_;
};

// Whether two trees hold the same nodes, names, attributes and texts.
bool SameTree(const XmlNode* a, const XmlNode* b) {
    if (a->kind != b->kind || std::string_view(a->text) != std::string_view(b->text) ||
        std::string_view(a->value) != std::string_view(b->value))
        return false;
    const XmlAttr* x = a->attrs;
    const XmlAttr* y = b->attrs;
    for (; x && y; x = x->next, y = y->next)
        if (std::string_view(x->name) != std::string_view(y->name) ||
            std::string_view(x->value) != std::string_view(y->value))
            return false;
    if (x || y) return false;
    const XmlNode* c = a->first;
    const XmlNode* d = b->first;
    for (; c && d; c = c->next, d = d->next)
        if (!SameTree(c, d)) return false;  // as deep as kMaxDepth at most
    return !c && !d;
}

}  // namespace

FastRead CompareFastRead(std::string_view utf8) {
    if (text::ValidUtf8Prefix(utf8) != utf8.size()) return FastRead::Declined;
    Store fastStore;
    const XmlNode* fast = FastReader(fastStore, utf8).Read();
    if (!fast) return FastRead::Declined;
    Store fullStore;
    try {
        return SameTree(fast, Parse(fullStore, utf8, "XML", nullptr, false)) ? FastRead::Agrees
                                                                             : FastRead::Differs;
    } catch (const XmlError&) {
        return FastRead::Differs;  // read what the full parse refuses
    }
}

const char* EncodingName(Encoding e) { return e == Encoding::Gbk ? "GB2312" : "UTF-8"; }

// ---- XmlElement

std::string XmlElement::Name() const { return node_ ? std::string(node_->text) : std::string(); }

std::string_view XmlElement::NameView() const { return node_ ? std::string_view(node_->text) : std::string_view(); }

XmlElement XmlElement::Parent() const { return XmlElement(node_ ? node_->parent : nullptr); }

std::string_view XmlElement::AttributeView(std::string_view name) const {
    const XmlAttr* a = node_ ? FindAttr(node_, name) : nullptr;
    return a ? std::string_view(a->value) : std::string_view();
}

bool XmlElement::HasAttribute(std::string_view name) const {
    return node_ && FindAttr(node_, name);
}

std::string XmlElement::Attribute(std::string_view name, std::string_view fallback) const {
    const XmlAttr* a = node_ ? FindAttr(node_, name) : nullptr;
    return std::string(a ? std::string_view(a->value) : fallback);
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value) {
    CheckName(name, "attribute");
    if (!node_) return;
    Store& store = *node_->store;
    XmlAttr* last = nullptr;
    for (XmlAttr* a = node_->attrs; a; a = a->next) {
        if (std::string_view(a->name) == name) {
            a->value = store.Copy(value);
            return;
        }
        last = a;
    }
    AddAttr(node_, last, store.Exact(name), store.Copy(value));
}

bool XmlElement::RemoveAttribute(std::string_view name) {
    if (!node_) return false;
    for (XmlAttr** link = &node_->attrs; *link; link = &(*link)->next) {
        XmlAttr* a = *link;
        if (std::string_view(a->name) != name) continue;
        *link = a->next;
        return true;
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> XmlElement::Attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (node_)
        for (const XmlAttr* a = node_->attrs; a; a = a->next) out.emplace_back(a->name, a->value);
    return out;
}

std::string XmlElement::Text() const {
    std::string out;
    if (node_) AppendText(node_, out);
    return out;
}

void XmlElement::SetText(std::string_view text) {
    if (!node_) return;
    while (node_->first) Unlink(node_->first);
    node_->value = node_->store->Copy(text);
}

std::string XmlElement::ChildText(std::string_view name, std::string_view fallback) const {
    XmlElement c = FindChild(name);
    return c ? c.Text() : std::string(fallback);
}

XmlElement XmlElement::SetChildText(std::string_view name, std::string_view text) {
    XmlElement c = FindChild(name);
    if (!c) c = AppendChild(name);
    c.SetText(text);
    return c;
}

int XmlElement::ChildCount() const {
    int n = 0;
    for (XmlElement c = FirstChild(); c; c = c.NextSibling()) ++n;
    return n;
}

XmlElement XmlElement::Child(int index) const {
    if (index < 0) return {};
    for (XmlElement c = FirstChild(); c; c = c.NextSibling())
        if (index-- == 0) return c;
    return {};
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    for (XmlElement c = FirstChild(); c; c = c.NextSibling()) out.push_back(c);
    return out;
}

XmlElement XmlElement::FirstChild() const {
    return XmlElement(node_ ? FirstElement(node_) : nullptr);
}

XmlElement XmlElement::LastChild() const {
    if (!node_) return {};
    XmlNode* c = node_->last;
    while (c && c->kind != XmlNode::Element) c = c->prev;
    return XmlElement(c);
}

XmlElement XmlElement::NextSibling() const {
    return XmlElement(node_ ? NextElement(node_) : nullptr);
}

XmlElement XmlElement::PreviousSibling() const {
    return XmlElement(node_ ? PreviousElement(node_) : nullptr);
}

XmlElement XmlElement::FindChild(std::string_view name) const {
    for (XmlElement c = FirstChild(); c; c = c.NextSibling())
        if (c.node_->text == name) return c;
    return {};
}

XmlElement XmlElement::FindChildNoCase(std::string_view name) const {
    for (XmlElement c = FirstChild(); c; c = c.NextSibling())
        if (EqualNoCase(c.node_->text, name)) return c;
    return {};
}

std::vector<XmlElement> XmlElement::FindChildren(std::string_view name) const {
    std::vector<XmlElement> out;
    for (XmlElement c = FirstChild(); c; c = c.NextSibling())
        if (c.node_->text == name) out.push_back(c);
    return out;
}

XmlElement XmlElement::AppendChild(std::string_view name) {
    CheckName(name, "element");
    if (!node_) return {};
    XmlNode* e = NewElement(node_, name);
    Link(node_, e, nullptr);
    return XmlElement(e);
}

XmlElement XmlElement::PrependChild(std::string_view name) {
    CheckName(name, "element");
    if (!node_) return {};
    XmlNode* e = NewElement(node_, name);
    Link(node_, e, node_->first);
    return XmlElement(e);
}

XmlElement XmlElement::InsertChildAt(int index, std::string_view name) {
    XmlElement at = Child(index < 0 ? 0 : index);
    return at ? InsertChildBefore(name, at) : AppendChild(name);
}

XmlElement XmlElement::InsertChildBefore(std::string_view name, XmlElement before) {
    CheckName(name, "element");
    if (!node_ || !IsChildOf(before, node_)) throw std::invalid_argument("InsertChildBefore: not a child");
    XmlNode* e = NewElement(node_, name);
    Link(node_, e, before.node_);
    return XmlElement(e);
}

XmlElement XmlElement::InsertChildAfter(std::string_view name, XmlElement after) {
    CheckName(name, "element");
    if (!node_ || !IsChildOf(after, node_)) throw std::invalid_argument("InsertChildAfter: not a child");
    XmlNode* e = NewElement(node_, name);
    Link(node_, e, after.node_->next);
    return XmlElement(e);
}

XmlElement XmlElement::AppendCopy(XmlElement source) {
    if (!source) throw std::invalid_argument("AppendCopy: null element");
    if (!node_) return {};
    for (const XmlNode* p = node_; p; p = p->parent)
        if (p == source.node_) throw std::invalid_argument("AppendCopy: copy into itself");
    DropBlankText(node_);
    Store& store = *node_->store;
    auto copy = [&store](const XmlNode* from) {
        XmlNode* n = NewNode(store, from->kind, store.Exact(from->text));
        n->value = store.Exact(from->value);
        XmlAttr* last = nullptr;
        for (const XmlAttr* a = from->attrs; a; a = a->next)
            last = AddAttr(n, last, store.Exact(a->name), store.Exact(a->value));
        return n;
    };
    // Iterative, as deep as the source is.
    const XmlNode* top = source.node_;
    XmlNode* made = copy(top);
    Link(node_, made, nullptr);
    XmlNode* parent = made;
    for (const XmlNode* s = top->first; s;) {
        XmlNode* n = copy(s);
        Link(parent, n, nullptr);
        if (s->first) {
            parent = n;
            s = s->first;
            continue;
        }
        while (s != top && !s->next) {
            s = s->parent;
            parent = parent->parent;
        }
        if (s == top) break;
        s = s->next;
    }
    return XmlElement(made);
}

bool XmlElement::RemoveChild(XmlElement child) {
    if (!node_ || !IsChildOf(child, node_)) return false;
    Unlink(child.node_);
    return true;
}

void XmlElement::RemoveChildren() {
    if (!node_) return;
    while (node_->first) Unlink(node_->first);
    node_->value = {};
}

// ---- XmlDocument

XmlDocument::XmlDocument(Encoding encoding) : doc_(std::make_unique<Impl>()), encoding_(encoding) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::LoadFile(const std::string& path) {
    // The bytes read are parsed where they are; when that fails (having
    // changed them), the file is read again and parsed from a copy, which
    // gives the failure's place.
    FileBytes file = ReadWholeFile(path);
    if (std::optional<XmlDocument> doc = Load(file.View(), path, &file.data))
        return std::move(*doc);
    return LoadBytes(ReadWholeFile(path).View(), path);
}

XmlDocument XmlDocument::LoadBytes(std::string_view bytes, const std::string& source) {
    return std::move(*Load(bytes, source, nullptr));
}

std::optional<XmlDocument> XmlDocument::Load(std::string_view bytes, const std::string& source,
                                             std::unique_ptr<char[]>* owned) {
    XmlDocument doc;
    // `utf8` is `bytes` or a part of them: in place when they are owned.
    auto parse = [&doc, &source, owned](std::string_view utf8) {
        if (!owned) {
            doc.doc_->root = Parse(doc.doc_->store, utf8, source, nullptr, true, &doc.doc_->parsed);
            return true;
        }
        char* at = owned->get() + (utf8.data() - owned->get());
        doc.doc_->root = Parse(doc.doc_->store, utf8, source, at, true, &doc.doc_->parsed);
        doc.doc_->store.Keep(std::move(*owned));
        return doc.doc_->root != nullptr;
    };
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        if (!parse(bytes)) return std::nullopt;
        return doc;
    }
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF" ||
        (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0')))
        throw XmlError({source + ": unsupported encoding (UTF-16 or UTF-32)",
                        source + "：不支持的编码（UTF-16或UTF-32）"});

    std::string declared = DeclaredEncoding(bytes);
    if (EqualNoCase(declared, "GB2312") || EqualNoCase(declared, "GBK")) {
        doc.encoding_ = Encoding::Gbk;
        if (text::AsciiPrefix(bytes) == bytes.size()) {  // the same in UTF-8
            if (!parse(bytes)) return std::nullopt;
            return doc;
        }
        std::string utf8;
        std::size_t bad = 0;
        if (!text::TryGbkToUtf8(bytes, utf8, bad)) {
            std::size_t lineStart = bytes.rfind('\n', bad == 0 ? 0 : bad - 1);
            lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
            std::string prefix;
            std::size_t ignored = 0;
            text::TryGbkToUtf8(bytes.substr(0, lineStart), prefix, ignored);
            std::string linePart;
            text::TryGbkToUtf8(bytes.substr(lineStart, bad - lineStart), linePart, ignored);
            prefix += linePart;
            Fail(source, Place(prefix, prefix.size()),
                 {"bytes that are not " + declared, "不符合" + declared + "编码的字节"});
        }
        doc.doc_->root = Parse(doc.doc_->store, utf8, source, nullptr, true, &doc.doc_->parsed);
        return doc;
    }
    if (!declared.empty() && !EqualNoCase(declared, "UTF-8") && !EqualNoCase(declared, "UTF8") &&
        !EqualNoCase(declared, "US-ASCII") && !EqualNoCase(declared, "ASCII"))
        throw XmlError({source + ": unsupported encoding \"" + declared + "\"",
                        source + "：不支持的编码“" + declared + "”"});
    if (!parse(bytes)) return std::nullopt;
    return doc;
}

XmlDocument XmlDocument::LoadString(std::string_view text, const std::string& source) {
    XmlDocument doc;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    doc.doc_->root = Parse(doc.doc_->store, text, source, nullptr, true, &doc.doc_->parsed);
    return doc;
}

int XmlDocument::LineOf(XmlElement element) const {
    if (!element) return 0;
    const std::string_view text = doc_->parsed;
    const char* name = element.NameView().data();
    if (text.empty() || name < text.data() || name >= text.data() + text.size()) return 0;
    return Place(text, static_cast<std::size_t>(name - text.data())).first;
}

void XmlDocument::Serialize(Encoding e, const std::function<void(std::string_view)>& put) const {
    if (!doc_->root)
        throw XmlError(
            {"cannot save a document without a root element", "无法保存没有根元素的文档"});
    auto convert = [&put, e](std::string_view utf8) {
        if (e == Encoding::Utf8 || text::AsciiPrefix(utf8) == utf8.size()) {
            put(utf8);
            return;
        }
        try {
            put(text::Utf8ToGbk(utf8, [](char32_t cp) {
                char ref[16];
                std::snprintf(ref, sizeof ref, "&#x%X;", static_cast<unsigned>(cp));
                return std::string(ref);
            }));
        } catch (const std::runtime_error& ex) {
            throw XmlError({std::string("cannot save as GB2312: ") + ex.what(),
                            "无法保存为GB2312：" + text::FailureText(ex, true)});
        }
    };
    std::string piece = std::string("<?xml version=\"1.0\" encoding=\"") + EncodingName(e) + "\"?>\r\n";
    piece.reserve(TreeWriter::kPiece + 4096);
    const std::function<void(std::string_view)> sink = convert;
    TreeWriter(piece, e == Encoding::Gbk, sink).Write(doc_->root);
}

std::string XmlDocument::SaveToBytes() const {
    std::string out;
    Serialize(encoding_, [&out](std::string_view piece) { out += piece; });
    return out;
}

std::string XmlDocument::ToString() const {
    std::string out;
    Serialize(Encoding::Utf8, [&out](std::string_view piece) { out += piece; });
    return out;
}

void XmlDocument::SaveFile(const std::string& path) const {
    std::optional<text::TextWriter> out;
    try {
        out.emplace(path);
    } catch (const text::Failure& e) {
        throw XmlError(e);  // names the file
    }
    try {
        Serialize(encoding_, [&out](std::string_view piece) { out->WriteRaw(piece); });
    } catch (const XmlError& e) {
        throw XmlError({path + ": " + e.what(), path + "：" + e.Text(true)});
    }
    try {
        out->Commit();
    } catch (const text::Failure& e) {
        throw XmlError(e);
    }
}

XmlElement XmlDocument::Root() const& { return XmlElement(doc_->root); }

XmlElement XmlDocument::CreateRoot(std::string_view name) & {
    CheckName(name, "element");
    doc_->root = NewNode(doc_->store, XmlNode::Element, doc_->store.Exact(name));
    return XmlElement(doc_->root);
}

}  // namespace platform::xml
