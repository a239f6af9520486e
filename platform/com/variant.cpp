/*
 * Stores a tagged value, converts it to the types a callee asks for, and translates text between
 * UTF-8 and UTF-16. The tag decides which union member is live, while string text sits in a
 * separate member, so copies and moves handle the two apart. An object value owns one reference; a
 * by-reference value points at another Variant and owns nothing. The coercions follow references
 * first and then branch on the tag; the numeric and Boolean ones share one parser for text. The
 * call by name resolves a name to an id and invokes it with such values.
 */
#include "platform/com/variant.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/com/dispatch.h"

namespace platform::com {

Variant::Variant(const Variant& o) { CopyFrom(o); }

// TakePayload covers only the tag and the union, so the string is moved here. No AddRef is needed,
// because the source ends up Empty.
Variant::Variant(Variant&& o) noexcept : str_(std::move(o.str_)) {
    TakePayload(o);
}

Variant& Variant::operator=(const Variant& o) {
    if (this != &o) {
        // The copy is finished before the old value goes: if copying the string throws, this
        // Variant is unchanged, and an object held by both sides gains its new reference before
        // the old one is released.
        Variant copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& o) noexcept {
    if (this != &o) {
        // The held object must be released before TakePayload overwrites its pointer. Without the
        // self-check, this would empty the source too.
        Clear();
        str_ = std::move(o.str_);
        TakePayload(o);
    }
    return *this;
}

Variant::~Variant() { Clear(); }

void Variant::Clear() {
    // The tag is tested before obj_ is read, since the union may hold an integer or a ByRef
    // pointer instead.
    if (type_ == VarType::Dispatch && obj_) obj_->Release();
    type_ = VarType::Empty;
    i4_ = 0;
    str_.clear();
}

// Expects a Variant that holds no object, since the old pointer is overwritten without a Release.
// The string is copied first: if that throws, no reference has been added that could leak.
void Variant::CopyFrom(const Variant& o) {
    str_ = o.str_;
    CopyPayload(o);
    if (type_ == VarType::Dispatch && obj_) obj_->AddRef();
}

// Copies the tag and the union member it selects; reference counts and str_ are left to the
// caller. Empty and String keep the zero put in i4_.
void Variant::CopyPayload(const Variant& o) {
    type_ = o.type_;
    i4_ = 0;
    switch (type_) {
        case VarType::I2:
        case VarType::Bool: i2_ = o.i2_; break;
        case VarType::I4: i4_ = o.i4_; break;
        case VarType::Dispatch: obj_ = o.obj_; break;
        case VarType::ByRef: ref_ = o.ref_; break;
        default: break;
    }
}

void Variant::TakePayload(Variant& o) {
    CopyPayload(o);  // an object's reference moves with it
    // Once the source is Empty, its destructor cannot release the reference that has moved away.
    o.type_ = VarType::Empty;
    o.i4_ = 0;
}

Variant Variant::I2(int16_t v) {
    Variant r;
    r.type_ = VarType::I2;
    r.i2_ = v;
    return r;
}

Variant Variant::I4(int32_t v) {
    Variant r;
    r.type_ = VarType::I4;
    r.i4_ = v;
    return r;
}

Variant Variant::Bool(bool v) { return RawBool(v ? -1 : 0); }

Variant Variant::RawBool(int16_t v) {
    Variant r;
    r.type_ = VarType::Bool;
    r.i2_ = v;
    return r;
}

Variant Variant::String(std::u16string v) {
    Variant r;
    r.type_ = VarType::String;
    r.str_ = std::move(v);
    return r;
}

Variant Variant::Object(IDispatch* object) {
    Variant r;
    r.type_ = VarType::Dispatch;
    r.obj_ = object;
    if (object) object->AddRef();
    return r;
}

Variant Variant::Ref(Variant* target) {
    Variant r;
    r.type_ = VarType::ByRef;
    r.ref_ = target;
    return r;
}

// A null reference comes back still tagged ByRef, which the coercions below answer with
// DISP_E_TYPEMISMATCH.
const Variant& Variant::Deref() const {
    const Variant* v = this;
    // A chain of references is followed to its end; a null one stops there.
    while (v->type_ == VarType::ByRef && v->ref_) v = v->ref_;
    return *v;
}

Variant& Variant::Deref() {
    return const_cast<Variant&>(static_cast<const Variant*>(this)->Deref());
}

std::string Variant::Describe() const {
    switch (type_) {
        case VarType::Empty: return "Empty";
        case VarType::I2: return "I2 " + std::to_string(i2_);
        case VarType::I4: return "I4 " + std::to_string(i4_);
        case VarType::Bool: return "BOOL " + std::to_string(i2_);
        case VarType::String: return "BSTR \"" + Utf16ToUtf8(str_) + "\"";
        case VarType::Dispatch: return obj_ ? "DISPATCH" : "DISPATCH null";
        // Recurses, so a reference to an I4 of 12 reads "REF I4 12".
        case VarType::ByRef: return ref_ ? "REF " + ref_->Describe() : "REF null";
    }
    return "?";
}

// Compares without coercion: I2 1 and I4 1 differ, and so do Bool(true), stored as -1, and
// RawBool(1). Objects and references are compared by address.
bool operator==(const Variant& a, const Variant& b) {
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
        case VarType::Empty: return true;
        case VarType::I2:
        case VarType::Bool: return a.i2_ == b.i2_;
        case VarType::I4: return a.i4_ == b.i4_;
        case VarType::String: return a.str_ == b.str_;
        case VarType::Dispatch: return a.obj_ == b.obj_;
        case VarType::ByRef: return a.ref_ == b.ref_;
    }
    return false;
}

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal number: optional sign, digits with an optional fraction, an
// optional exponent. Only ASCII; nothing else around it but blanks.
bool ParseNumber(std::u16string_view text, double& value) {
    text = Trim(text);
    // The length is taken after trimming, so outer blanks do not count towards the 64. Refusing
    // empty text also lets the sign test read text[0].
    if (text.empty() || text.size() > 64) return false;
    std::string ascii;
    size_t i = 0;
    bool digits = false;
    if (text[i] == u'+' || text[i] == u'-') ascii += static_cast<char>(text[i++]);
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        ascii += static_cast<char>(text[i++]);
        digits = true;
    }
    if (i < text.size() && text[i] == u'.') {
        ascii += text[i++];
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            ascii += static_cast<char>(text[i++]);
            digits = true;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "+" fail.
    if (!digits) return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ascii += static_cast<char>(text[i++]);
        bool expDigits = false;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            ascii += static_cast<char>(text[i++]);
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    if (i != text.size()) return false;
    const char* begin = ascii.data();
    // std::from_chars accepts a leading minus but not a plus.
    if (*begin == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    // Well-formed text can still fail here: "1e999" does not fit a double.
    return ec == std::errc() && end == ascii.data() + ascii.size() && std::isfinite(value);
}

template <class Int>
HRESULT ToInteger(const Variant& in, Int& out) {
    const Variant& v = in.Deref();
    switch (v.Type()) {
        case VarType::Empty: out = 0; return S_OK;
        case VarType::I2:
        case VarType::Bool: out = static_cast<Int>(v.AsI2()); return S_OK;
        case VarType::I4:
            // An I4 that does not fit is refused, not truncated: 40000 is a mismatch for int16_t.
            if (v.AsI4() < std::numeric_limits<Int>::min() ||
                v.AsI4() > std::numeric_limits<Int>::max())
                return DISP_E_TYPEMISMATCH;
            out = static_cast<Int>(v.AsI4());
            return S_OK;
        case VarType::String: {
            double d;
            if (!ParseNumber(v.AsString(), d)) return DISP_E_TYPEMISMATCH;
            d = std::nearbyint(d);  // the default rounding: half to even
            // The range is checked after rounding: for int16_t, "32767.4" becomes 32767 and fits,
            // while "32767.5" becomes 32768 and is a mismatch. The check must precede the cast,
            // which is undefined for a double out of range.
            if (d < std::numeric_limits<Int>::min() || d > std::numeric_limits<Int>::max())
                return DISP_E_TYPEMISMATCH;
            out = static_cast<Int>(d);
            return S_OK;
        }
        default: return DISP_E_TYPEMISMATCH;
    }
}

}  // namespace

HRESULT ToInt32(const Variant& v, int32_t& out) { return ToInteger(v, out); }

HRESULT ToInt16(const Variant& v, int16_t& out) { return ToInteger(v, out); }

HRESULT ToUInt32(const Variant& v, uint32_t& out) {
    const Variant& d = v.Deref();
    // Strings do not go through ToInt32, so that the upper half of the unsigned range is accepted:
    // "4294967295" and "-1" both give 0xFFFFFFFF.
    if (d.Type() == VarType::String) {
        double n;
        if (!ParseNumber(d.AsString(), n)) return DISP_E_TYPEMISMATCH;
        n = std::nearbyint(n);
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<uint32_t>::max())
            return DISP_E_TYPEMISMATCH;
        // Casting a negative double straight to an unsigned type is undefined; int32_t in between
        // yields the wrapped bits.
        out = n < 0 ? static_cast<uint32_t>(static_cast<int32_t>(n)) : static_cast<uint32_t>(n);
        return S_OK;
    }
    int32_t i;
    HRESULT hr = ToInt32(d, i);
    if (hr == S_OK) out = static_cast<uint32_t>(i);
    return hr;
}

HRESULT ToBool(const Variant& in, bool& out) {
    const Variant& v = in.Deref();
    switch (v.Type()) {
        case VarType::Empty: out = false; return S_OK;
        case VarType::I2:
        case VarType::Bool: out = v.AsI2() != 0; return S_OK;
        // 65536 has its low 16 bits clear and is therefore False.
        case VarType::I4: out = (v.AsI4() & 0xFFFF) != 0; return S_OK;
        case VarType::String: {
            std::u16string_view s = Trim(v.AsString());
            if (EqualsIgnoringAsciiCase(s, u"true")) {
                out = true;
                return S_OK;
            }
            if (EqualsIgnoringAsciiCase(s, u"false")) {
                out = false;
                return S_OK;
            }
            double d;
            // Other text counts as an integer: "0.5" rounds to 0 and is False, "1.5" rounds to 2
            // and is True.
            if (!ParseNumber(s, d)) return DISP_E_TYPEMISMATCH;
            d = std::nearbyint(d);
            if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
                return DISP_E_TYPEMISMATCH;
            out = (static_cast<int32_t>(d) & 0xFFFF) != 0;
            return S_OK;
        }
        default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT ToString(const Variant& in, std::u16string& out) {
    const Variant& v = in.Deref();
    switch (v.Type()) {
        case VarType::Empty: out.clear(); return S_OK;
        case VarType::String: out = v.AsString(); return S_OK;
        case VarType::I2: out = Utf8ToUtf16(std::to_string(v.AsI2())); return S_OK;
        case VarType::I4: out = Utf8ToUtf16(std::to_string(v.AsI4())); return S_OK;
        case VarType::Bool: out = v.AsI2() ? u"True" : u"False"; return S_OK;
        default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT ToObject(const Variant& in, IDispatch*& out) {
    const Variant& v = in.Deref();
    if (v.Type() == VarType::Empty) {
        out = nullptr;
        return S_OK;
    }
    if (v.Type() != VarType::Dispatch) return DISP_E_TYPEMISMATCH;
    // The pointer is borrowed and may be null despite S_OK; a caller that keeps it beyond the
    // Variant's life must add its own reference.
    out = v.AsObject();
    return S_OK;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    // Only A to Z are folded; accented letters must match exactly.
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // A UTF-8 byte yields at most one UTF-16 unit, so the output does not outgrow this.
    out.reserve(s.size());
    size_t i = 0;
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < s.size()) {
        unsigned char lead = b(i);
        char32_t cp;
        size_t len;
        if (lead < 0x80) {
            cp = lead;
            len = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            cp = lead & 0x1F;
            len = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            cp = lead & 0x0F;
            len = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            cp = lead & 0x07;
            len = 4;
        } else {
            // Stray continuation bytes, C0, C1 and F5 to FF cannot start a valid sequence.
            out += u'\uFFFD';
            ++i;
            continue;
        }
        bool ok = i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            ok = (b(i + k) & 0xC0) == 0x80;
            if (ok) cp = cp << 6 | (b(i + k) & 0x3F);
        }
        // Smallest code point for each length, indexed by len; it rejects overlong forms such as
        // E0 80 80.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += u'\uFFFD';
            // Skips one byte, not len, so a good character after a broken sequence survives: E2 82
            // 41 gives two U+FFFD and then "A".
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into D83D DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

HRESULT InvokeByName(IDispatch& target, std::u16string_view name, uint16_t flags,
                     std::span<Variant> args, Variant* result, ExcepInfo* excep) {
    int32_t dispid = DISPID_UNKNOWN;
    std::u16string_view names[1] = {name};
    HRESULT hr = target.GetIDsOfNames(names, &dispid);
    // A failed lookup returns before Invoke, so the call is not attempted with an unresolved id.
    if (Failed(hr)) return hr;
    return target.Invoke(dispid, flags, args, result, excep, nullptr);
}

}  // namespace platform::com
