#pragma once
// A small DOM for the suite's XML files: the editor's project file,
// config.xml and the report's XML exchange. Strings are UTF-8.
//
// Files are read and written in the encoding their declaration names:
// GB2312 or GBK (decoded as GBK) or UTF-8 (also when there is none). Saving
// replaces the target atomically and writes CR LF line ends with two-space
// indentation; a carriage return inside a value is written as a character
// reference so that it survives the line-end handling of the reader. No DTD
// is processed: only the five predefined entities and character references
// are expanded. A document that is not well-formed is refused with the
// place of the fault: an entity other than those, named (one a document
// type declares is said to be declared but not read), a bare "&", a
// reference to NUL or to no character, an attribute given twice, "<" in
// an attribute value, a control character, text outside the root element,
// "--" in a comment, "]]>" in text, a declaration anywhere but at the
// start. (A reference to a control character other than NUL reads: the
// suite writes them.) Documents in the plain form the suite writes are read
// straight into the tree; pugixml parses any other, its references expanded
// by the same rules. The tree is our own, its nodes and strings kept in
// blocks owned by the document (the text read stays as it was parsed and
// the tree points into it), so building, walking and saving a large tree
// needs few allocations and no copies of what was read.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/failure.h"

namespace platform::xml {

struct XmlNode;

// Deepest nesting of elements read or saved (the root is level 1): far above
// anything the suite writes. Deeper documents are refused with an XmlError
// naming the place, never walked by recursion.
inline constexpr int kMaxDepth = 1000;

// A file that cannot be read, parsed, encoded or written, said in both
// languages (what() is the English). line() and column() (1-based) are 0
// when the failure has no place in the text.
class XmlError : public text::Failure {
public:
    explicit XmlError(const text::Bilingual& message, int line = 0, int column = 0)
        : text::Failure(message), line_(line), column_(column) {}
    // The failure of reading or writing the file, as it said it.
    explicit XmlError(const text::Failure& cause) : text::Failure(cause), line_(0), column_(0) {}
    int line() const { return line_; }
    int column() const { return column_; }

private:
    int line_;
    int column_;
};

enum class Encoding {
    Utf8,  // declared "UTF-8"
    Gbk,   // declared "GB2312" (or "GBK" when read)
};

// The name written in the declaration: "UTF-8" or "GB2312".
const char* EncodingName(Encoding e);

// A handle to an element of an XmlDocument: cheap to copy, null when default
// constructed or when a lookup finds nothing. Valid while its document lives
// (a removed element stays readable, outside the tree). Children are
// elements only; text is read and written through Text()/SetText().
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(XmlNode* node) : node_(node) {}

    bool IsNull() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }
    friend bool operator==(XmlElement a, XmlElement b) { return a.node_ == b.node_; }

    std::string Name() const;
    // Views of the element's strings, without a copy: valid until the element
    // changes or its document dies.
    std::string_view NameView() const;
    // Empty when there is no such attribute.
    std::string_view AttributeView(std::string_view name) const;
    // Null for the root element.
    XmlElement Parent() const;

    bool HasAttribute(std::string_view name) const;
    // `fallback` when there is no such attribute.
    std::string Attribute(std::string_view name, std::string_view fallback = {}) const;
    // Sets or adds (at the end) the attribute.
    void SetAttribute(std::string_view name, std::string_view value);
    bool RemoveAttribute(std::string_view name);
    // (name, value) in document order.
    std::vector<std::pair<std::string, std::string>> Attributes() const;

    // All text inside the element, child elements' text included, in order.
    std::string Text() const;
    // Replaces everything inside the element (child elements too) by `text`.
    void SetText(std::string_view text);
    // Text() of the first child called `name`, or `fallback` when none is.
    std::string ChildText(std::string_view name, std::string_view fallback = {}) const;
    // Sets the text of the first child called `name`, appending it if missing.
    XmlElement SetChildText(std::string_view name, std::string_view text);

    int ChildCount() const;
    // Null when `index` is out of range.
    XmlElement Child(int index) const;
    std::vector<XmlElement> Children() const;
    XmlElement FirstChild() const;
    XmlElement LastChild() const;
    XmlElement NextSibling() const;
    XmlElement PreviousSibling() const;
    // First child with exactly this name, or null.
    XmlElement FindChild(std::string_view name) const;
    // First child whose name matches ignoring ASCII letter case, or null.
    XmlElement FindChildNoCase(std::string_view name) const;
    // Children with exactly this name, in order.
    std::vector<XmlElement> FindChildren(std::string_view name) const;

    // New child elements. Throw std::invalid_argument for a name that is not
    // an XML name, or a `before`/`after` that is not a child of this element;
    // an index past the end appends.
    XmlElement AppendChild(std::string_view name);
    XmlElement PrependChild(std::string_view name);
    XmlElement InsertChildAt(int index, std::string_view name);
    XmlElement InsertChildBefore(std::string_view name, XmlElement before);
    XmlElement InsertChildAfter(std::string_view name, XmlElement after);
    // Appends a deep copy of `source`, which may belong to another document.
    XmlElement AppendCopy(XmlElement source);
    // False when `child` is not a child of this element.
    bool RemoveChild(XmlElement child);
    void RemoveChildren();

    XmlNode* internal() const { return node_; }

private:
    XmlNode* node_ = nullptr;
};

// Owns a document: one root element and the encoding it is saved in.
class XmlDocument {
public:
    // An empty document (no root) saved in `encoding`.
    explicit XmlDocument(Encoding encoding = Encoding::Utf8);
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Reads a file in the encoding its declaration names. Throws XmlError
    // for a missing or unreadable file, an unsupported encoding, bytes that
    // are not in that encoding and malformed XML; the message starts with
    // `path` and names the line.
    static XmlDocument LoadFile(const std::string& path);
    // Like LoadFile, on bytes already in memory; `source` names them in errors.
    static XmlDocument LoadBytes(std::string_view bytes, const std::string& source = "XML");
    // Parses UTF-8 text. A declaration in it is ignored; the document is UTF-8.
    static XmlDocument LoadString(std::string_view text, const std::string& source = "XML text");

    // Writes the declaration and the elements in the document's encoding,
    // through a temporary file in the same folder renamed over `path`: on any
    // failure the old file is left as it was. Throws XmlError. In GB2312, a
    // character GBK cannot hold is written as a character reference; one in
    // an element or attribute name cannot be written at all.
    void SaveFile(const std::string& path) const;
    // The bytes SaveFile writes.
    std::string SaveToBytes() const;
    // UTF-8 text as SaveFile lays it out, its declaration saying UTF-8.
    std::string ToString() const;

    // The 1-based line of the element's start tag in the text it was read
    // from; 0 for an element made or renamed since.
    int LineOf(XmlElement element) const;

    Encoding encoding() const { return encoding_; }
    void SetEncoding(Encoding e) { encoding_ = e; }

    // Null when the document has no root yet. Not on a temporary document,
    // whose elements would die with it.
    XmlElement Root() const&;
    XmlElement Root() && = delete;
    // Replaces any root by a new, empty element called `name`.
    XmlElement CreateRoot(std::string_view name) &;

private:
    // LoadBytes; with `owned` (holding `bytes`), parsed in place and nothing
    // when that fails (the bytes then changed).
    static std::optional<XmlDocument> Load(std::string_view bytes, const std::string& source,
                                           std::unique_ptr<char[]>* owned);
    // The saved text in `e`, handed to `put` piece by piece.
    void Serialize(Encoding e, const std::function<void(std::string_view)>& put) const;

    struct Impl;
    std::unique_ptr<Impl> doc_;
    Encoding encoding_;
};

// How the reader's direct path for plain documents fares on UTF-8 text
// against the full parse (for the tests and the fuzz harness): Declined when
// it leaves the text to the full parse, else whether both read the same tree.
enum class FastRead { Declined, Agrees, Differs };
FastRead CompareFastRead(std::string_view utf8);

}  // namespace platform::xml
