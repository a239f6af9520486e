#include "platform/xml/xml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "platform/text/codepage.h"
#include "platform/text/text_writer.h"

namespace platform::xml {

namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

pugi::xml_node Node(pugi::xml_node_struct* n) { return pugi::xml_node(n); }
XmlElement Handle(pugi::xml_node n) {
    return n.type() == pugi::node_element ? XmlElement(n.internal_object()) : XmlElement();
}

bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
bool IsXmlName(std::string_view s) {
    if (s.empty() || !IsNameStart(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!IsNameChar(static_cast<unsigned char>(c))) return false;
    return true;
}
// A name as pugixml takes it, ended by a NUL; short names (all of the
// suite's) need no allocation.
class CName {
public:
    explicit CName(std::string_view name) {
        if (name.size() < sizeof small_) {
            std::memcpy(small_, name.data(), name.size());
            small_[name.size()] = '\0';
            text_ = small_;
        } else {
            large_.assign(name);
            text_ = large_.c_str();
        }
    }
    CName(const CName&) = delete;
    CName& operator=(const CName&) = delete;
    const char* c_str() const { return text_; }

private:
    char small_[64];
    std::string large_;
    const char* text_;
};

const char* CheckedName(const CName& cname, std::string_view name, const char* what) {
    if (!IsXmlName(name))
        throw std::invalid_argument(std::string("not an XML ") + what + " name: \"" +
                                    std::string(name) + "\"");
    return cname.c_str();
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

bool IsBlank(const char* s) {
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    return true;
}

// Whitespace-only text kept from `<a> </a>` is layout once the element gets
// child elements; dropping it keeps the saved indentation regular. The
// reader keeps such text only as an element's one child (and SetText makes
// one child), so only a lone first child needs a look.
void DropBlankText(pugi::xml_node n) {
    pugi::xml_node c = n.first_child();
    if (c && c.type() == pugi::node_pcdata && !c.next_sibling() && IsBlank(c.value()))
        n.remove_child(c);
}

// The text of everything below `n`, in document order; iterative, so no
// nesting can exhaust the stack.
void AppendText(pugi::xml_node n, std::string& out) {
    pugi::xml_node c = n.first_child();
    while (c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        if (c.type() == pugi::node_element && c.first_child()) {
            c = c.first_child();
            continue;
        }
        while (c != n && !c.next_sibling()) c = c.parent();
        if (c == n) break;
        c = c.next_sibling();
    }
}

bool IsChildOf(XmlElement child, pugi::xml_node parent) {
    return child && Node(child.internal()).parent() == parent;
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
                       const std::string& what) {
    throw XmlError(source + ": line " + std::to_string(place.first) + ", column " +
                       std::to_string(place.second) + ": " + what,
                   place.first, place.second);
}

const char* Describe(pugi::xml_parse_status s) {
    switch (s) {
        case pugi::status_file_not_found:
            return "file not found";
        case pugi::status_io_error:
            return "read error";
        case pugi::status_out_of_memory:
            return "out of memory";
        case pugi::status_unrecognized_tag:
            return "unrecognized tag";
        case pugi::status_bad_pi:
            return "malformed declaration or processing instruction";
        case pugi::status_bad_comment:
            return "malformed comment";
        case pugi::status_bad_cdata:
            return "malformed CDATA section";
        case pugi::status_bad_doctype:
            return "malformed document type declaration";
        case pugi::status_bad_pcdata:
            return "malformed text";
        case pugi::status_bad_start_element:
            return "malformed start tag";
        case pugi::status_bad_attribute:
            return "malformed attribute";
        case pugi::status_bad_end_element:
            return "malformed end tag";
        case pugi::status_end_element_mismatch:
            return "mismatched end tag";
        case pugi::status_no_document_element:
            return "no root element";
        default:
            return "malformed XML";
    }
}

pugi::xml_node FirstElement(pugi::xml_node n) {
    pugi::xml_node c = n.first_child();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return c;
}
pugi::xml_node NextElement(pugi::xml_node n) {
    pugi::xml_node c = n.next_sibling();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return c;
}

// The first element, in document order, that lies more than kMaxDepth
// levels deep (the root being level 1); null when none does.
pugi::xml_node TooDeep(pugi::xml_node root) {
    if (!root) return {};
    int depth = 1;
    pugi::xml_node c = root;
    for (;;) {
        if (pugi::xml_node child = FirstElement(c)) {
            c = child;
            if (++depth > kMaxDepth) return c;
            continue;
        }
        while (c != root) {
            if (pugi::xml_node sibling = NextElement(c)) {
                c = sibling;
                break;
            }
            c = c.parent();
            --depth;
        }
        if (c == root) return {};
    }
}

void Parse(pugi::xml_document& doc, std::string_view utf8, const std::string& source) {
    std::size_t valid = text::ValidUtf8Prefix(utf8);
    if (valid != utf8.size()) Fail(source, Place(utf8, valid), "text is not valid UTF-8");
    pugi::xml_parse_result r =
        doc.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
    if (!r) {
        auto offset = static_cast<std::size_t>(r.offset);
        // pugixml reports an element left open at the end as a mismatch too.
        if (r.status == pugi::status_end_element_mismatch &&
            (offset < 2 || utf8.substr(offset - 2, 2) != "</"))
            Fail(source, Place(utf8, utf8.size()),
                 "unexpected end of file: an element is not closed");
        Fail(source, Place(utf8, offset), Describe(r.status));
    }
    pugi::xml_node root = doc.document_element();
    if (pugi::xml_node deep = TooDeep(root)) {
        std::ptrdiff_t at = deep.offset_debug();
        Fail(source, Place(utf8, at > 0 ? static_cast<std::size_t>(at - 1) : 0),
             "elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    for (pugi::xml_node n = root.next_sibling(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        std::ptrdiff_t at = n.offset_debug();
        Fail(source, Place(utf8, at > 0 ? static_cast<std::size_t>(at - 1) : utf8.size()),
             "more than one root element");
    }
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

std::string ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw XmlError(path + ": cannot open: " + std::strerror(errno));
    struct stat st {};
    std::string data;
    // One allocation of the file's size; a file that grows meanwhile is read on.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    for (;;) {
        if (have == data.size()) data.resize(have + 65536 + have / 2);
        const ssize_t n = ::read(fd, data.data() + have, data.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw XmlError(path + ": cannot read: " + std::strerror(err));
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(have);
    return data;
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

    void Write(const pugi::xml_document& doc) {
        const pugi::xml_node top = doc;
        pugi::xml_node n = top.first_child();
        if (!n) return;
        int depth = 0;
        unsigned flags = kIndent;
        do {
            if (n.type() == pugi::node_pcdata) {
                Text(n.value());
                flags = 0;
            } else if (n.type() == pugi::node_cdata) {
                Cdata(n.value(), n.parent());
                flags = 0;
            } else if (n.type() == pugi::node_element) {
                if (out_.size() >= kPiece) Spill();
                if (flags & kNewline) out_ += "\r\n";
                if (flags & kIndent) out_.append(static_cast<std::size_t>(depth) * 2, ' ');
                flags = kNewline | kIndent;
                StartTag(n);
                if (n.first_child()) {
                    out_ += '>';
                    if (++depth >= kMaxDepth && FirstElement(n))
                        throw XmlError("elements nested deeper than " +
                                       std::to_string(kMaxDepth) + " levels cannot be saved");
                    n = n.first_child();
                    continue;
                }
                out_ += " />";
            }
            while (n != top) {
                if (n.next_sibling()) {
                    n = n.next_sibling();
                    break;
                }
                n = n.parent();
                if (n.type() == pugi::node_element) {
                    --depth;
                    if (flags & kNewline) out_ += "\r\n";
                    if (flags & kIndent) out_.append(static_cast<std::size_t>(depth) * 2, ' ');
                    out_ += "</";
                    out_ += n.name();
                    out_ += '>';
                    flags = kNewline | kIndent;
                }
            }
        } while (n != top);
        if (flags & kNewline) out_ += "\r\n";
        Spill();
    }

private:
    static constexpr unsigned kNewline = 1;
    static constexpr unsigned kIndent = 2;

    void Spill() {
        put_(out_);
        out_.clear();
    }

    void StartTag(pugi::xml_node n) {
        if (gbk_ && !text::FitsGbk(n.name()))
            throw XmlError(std::string("element name \"") + n.name() +
                           "\" cannot be written in GB2312");
        out_ += '<';
        out_ += n.name();
        for (pugi::xml_attribute a : n.attributes()) {
            if (gbk_ && !text::FitsGbk(a.name()))
                throw XmlError(std::string("attribute name \"") + a.name() +
                               "\" cannot be written in GB2312");
            out_ += ' ';
            out_ += a.name();
            out_ += "=\"";
            Attribute(a.value());
            out_ += '"';
        }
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
    void Escaped(const char* s, bool attribute) {
        for (const char* run = s;; ++s) {
            const auto c = static_cast<unsigned char>(*s);
            if (c >= 32 && c != '&' && c != '<' && c != (attribute ? '"' : '>')) continue;
            out_.append(run, static_cast<std::size_t>(s - run));
            run = s + 1;
            if (c == 0) return;
            if (c == '&') {
                out_ += "&amp;";
            } else if (c == '<') {
                out_ += "&lt;";
            } else if (c == '>') {
                out_ += "&gt;";
            } else if (c == '"') {
                out_ += "&quot;";
            } else if (c == '\n' && !attribute) {
                out_ += "\r\n";
            } else if (c == '\t' && !attribute) {
                out_ += '\t';
            } else {
                Reference(c);
            }
        }
    }
    void Text(const char* s) { Escaped(s, false); }
    void Attribute(const char* s) { Escaped(s, true); }

    // CDATA cannot carry references: "]]>" is split across two sections and
    // the text must fit GB2312 as it stands. (Only the reader makes CDATA,
    // and it has turned every line end into LF.)
    void Cdata(const char* s, pugi::xml_node parent) {
        std::string_view v(s);
        if (gbk_ && !text::FitsGbk(v))
            throw XmlError(std::string("text in <") + parent.name() +
                           "> cannot be written in GB2312");
        out_ += "<![CDATA[";
        for (char c : v) {
            if (c == '\n') out_ += '\r';
            out_ += c;
            if (c == '>' && out_.ends_with("]]>")) {
                out_.insert(out_.size() - 1, "]]><![CDATA[");
            }
        }
        out_ += "]]>";
    }

    std::string& out_;
    bool gbk_;
    const std::function<void(std::string_view)>& put_;
};

}  // namespace

const char* EncodingName(Encoding e) { return e == Encoding::Gbk ? "GB2312" : "UTF-8"; }

// ---- XmlElement

std::string XmlElement::Name() const { return node_ ? Node(node_).name() : std::string(); }

XmlElement XmlElement::Parent() const {
    return node_ ? Handle(Node(node_).parent()) : XmlElement();
}

std::string_view XmlElement::NameView() const {
    return node_ ? std::string_view(Node(node_).name()) : std::string_view();
}

std::string_view XmlElement::AttributeView(std::string_view name) const {
    if (node_)
        if (pugi::xml_attribute a = Node(node_).attribute(CName(name).c_str())) return a.value();
    return {};
}

bool XmlElement::HasAttribute(std::string_view name) const {
    return node_ && Node(node_).attribute(CName(name).c_str());
}

std::string XmlElement::Attribute(std::string_view name, std::string_view fallback) const {
    if (node_)
        if (pugi::xml_attribute a = Node(node_).attribute(CName(name).c_str())) return a.value();
    return std::string(fallback);
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value) {
    const CName cname(name);
    const char* n = CheckedName(cname, name, "attribute");
    pugi::xml_node node = Node(node_);
    pugi::xml_attribute a = node.attribute(n);
    if (!a) a = node.append_attribute(n);
    a.set_value(value.data(), value.size());
}

bool XmlElement::RemoveAttribute(std::string_view name) {
    return node_ && Node(node_).remove_attribute(CName(name).c_str());
}

std::vector<std::pair<std::string, std::string>> XmlElement::Attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (node_)
        for (pugi::xml_attribute a : Node(node_).attributes())
            out.emplace_back(a.name(), a.value());
    return out;
}

std::string XmlElement::Text() const {
    std::string out;
    if (node_) AppendText(Node(node_), out);
    return out;
}

void XmlElement::SetText(std::string_view text) {
    pugi::xml_node node = Node(node_);
    node.remove_children();
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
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
    if (node_)
        for (pugi::xml_node c : Node(node_).children())
            if (c.type() == pugi::node_element) ++n;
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
    if (!node_) return {};
    pugi::xml_node c = Node(node_).first_child();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return Handle(c);
}

XmlElement XmlElement::LastChild() const {
    if (!node_) return {};
    pugi::xml_node c = Node(node_).last_child();
    while (c && c.type() != pugi::node_element) c = c.previous_sibling();
    return Handle(c);
}

XmlElement XmlElement::NextSibling() const {
    if (!node_) return {};
    pugi::xml_node c = Node(node_).next_sibling();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return Handle(c);
}

XmlElement XmlElement::PreviousSibling() const {
    if (!node_) return {};
    pugi::xml_node c = Node(node_).previous_sibling();
    while (c && c.type() != pugi::node_element) c = c.previous_sibling();
    return Handle(c);
}

XmlElement XmlElement::FindChild(std::string_view name) const {
    for (XmlElement c = FirstChild(); c; c = c.NextSibling())
        if (Node(c.node_).name() == name) return c;
    return {};
}

XmlElement XmlElement::FindChildNoCase(std::string_view name) const {
    for (XmlElement c = FirstChild(); c; c = c.NextSibling())
        if (EqualNoCase(Node(c.node_).name(), name)) return c;
    return {};
}

std::vector<XmlElement> XmlElement::FindChildren(std::string_view name) const {
    std::vector<XmlElement> out;
    for (XmlElement c = FirstChild(); c; c = c.NextSibling())
        if (Node(c.node_).name() == name) out.push_back(c);
    return out;
}

XmlElement XmlElement::AppendChild(std::string_view name) {
    const CName cname(name);
    const char* n = CheckedName(cname, name, "element");
    pugi::xml_node node = Node(node_);
    DropBlankText(node);
    return Handle(node.append_child(n));
}

XmlElement XmlElement::PrependChild(std::string_view name) {
    const CName cname(name);
    const char* n = CheckedName(cname, name, "element");
    pugi::xml_node node = Node(node_);
    DropBlankText(node);
    return Handle(node.prepend_child(n));
}

XmlElement XmlElement::InsertChildAt(int index, std::string_view name) {
    XmlElement at = Child(index < 0 ? 0 : index);
    return at ? InsertChildBefore(name, at) : AppendChild(name);
}

XmlElement XmlElement::InsertChildBefore(std::string_view name, XmlElement before) {
    const CName cname(name);
    const char* n = CheckedName(cname, name, "element");
    pugi::xml_node node = Node(node_);
    if (!IsChildOf(before, node)) throw std::invalid_argument("InsertChildBefore: not a child");
    DropBlankText(node);
    return Handle(node.insert_child_before(n, Node(before.node_)));
}

XmlElement XmlElement::InsertChildAfter(std::string_view name, XmlElement after) {
    const CName cname(name);
    const char* n = CheckedName(cname, name, "element");
    pugi::xml_node node = Node(node_);
    if (!IsChildOf(after, node)) throw std::invalid_argument("InsertChildAfter: not a child");
    DropBlankText(node);
    return Handle(node.insert_child_after(n, Node(after.node_)));
}

XmlElement XmlElement::AppendCopy(XmlElement source) {
    if (!source) throw std::invalid_argument("AppendCopy: null element");
    pugi::xml_node node = Node(node_);
    for (pugi::xml_node p = node; p; p = p.parent())
        if (p == Node(source.node_)) throw std::invalid_argument("AppendCopy: copy into itself");
    DropBlankText(node);
    return Handle(node.append_copy(Node(source.node_)));
}

bool XmlElement::RemoveChild(XmlElement child) {
    pugi::xml_node node = Node(node_);
    return node_ && IsChildOf(child, node) && node.remove_child(Node(child.node_));
}

void XmlElement::RemoveChildren() {
    if (node_) Node(node_).remove_children();
}

// ---- XmlDocument

XmlDocument::XmlDocument(Encoding encoding)
    : doc_(std::make_unique<pugi::xml_document>()), encoding_(encoding) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::LoadFile(const std::string& path) {
    return LoadBytes(ReadWholeFile(path), path);
}

XmlDocument XmlDocument::LoadBytes(std::string_view bytes, const std::string& source) {
    XmlDocument doc;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        Parse(*doc.doc_, bytes, source);
        return doc;
    }
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF" ||
        (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0')))
        throw XmlError(source + ": unsupported encoding (UTF-16 or UTF-32)");

    std::string declared = DeclaredEncoding(bytes);
    if (EqualNoCase(declared, "GB2312") || EqualNoCase(declared, "GBK")) {
        doc.encoding_ = Encoding::Gbk;
        if (text::AsciiPrefix(bytes) == bytes.size()) {  // the same in UTF-8
            Parse(*doc.doc_, bytes, source);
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
            Fail(source, Place(prefix, prefix.size()), "bytes that are not " + declared);
        }
        Parse(*doc.doc_, utf8, source);
        return doc;
    }
    if (!declared.empty() && !EqualNoCase(declared, "UTF-8") && !EqualNoCase(declared, "UTF8") &&
        !EqualNoCase(declared, "US-ASCII") && !EqualNoCase(declared, "ASCII"))
        throw XmlError(source + ": unsupported encoding \"" + declared + "\"");
    Parse(*doc.doc_, bytes, source);
    return doc;
}

XmlDocument XmlDocument::LoadString(std::string_view text, const std::string& source) {
    XmlDocument doc;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Parse(*doc.doc_, text, source);
    return doc;
}

void XmlDocument::Serialize(Encoding e, const std::function<void(std::string_view)>& put) const {
    if (!Root()) throw XmlError("cannot save a document without a root element");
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
            throw XmlError(std::string("cannot save as GB2312: ") + ex.what());
        }
    };
    std::string piece = std::string("<?xml version=\"1.0\" encoding=\"") + EncodingName(e) + "\"?>\r\n";
    piece.reserve(TreeWriter::kPiece + 4096);
    const std::function<void(std::string_view)> sink = convert;
    TreeWriter(piece, e == Encoding::Gbk, sink).Write(*doc_);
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
    } catch (const std::runtime_error& e) {
        throw XmlError(e.what());  // names the file
    }
    try {
        Serialize(encoding_, [&out](std::string_view piece) { out->WriteRaw(piece); });
    } catch (const XmlError& e) {
        throw XmlError(path + ": " + e.what());
    }
    try {
        out->Commit();
    } catch (const std::runtime_error& e) {
        throw XmlError(e.what());
    }
}

XmlElement XmlDocument::Root() const& { return Handle(doc_->document_element()); }

XmlElement XmlDocument::CreateRoot(std::string_view name) & {
    const CName cname(name);
    const char* n = CheckedName(cname, name, "element");
    doc_->remove_children();
    return Handle(doc_->append_child(n));
}

}  // namespace platform::xml
