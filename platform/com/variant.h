#pragma once
// The value that late-bound calls pass: empty, 16- or 32-bit integer,
// Boolean, UTF-16 string, object reference, or a reference to another
// Variant (for out, in/out and var parameters).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/unknown.h"

namespace platform::com {

class IDispatch;

enum class VarType : uint16_t {
    Empty = 0,
    I2 = 2,
    I4 = 3,
    String = 8,
    Dispatch = 9,
    Bool = 11,
    ByRef = 0x4000,  // refers to another Variant
};

class Variant {
public:
    Variant() = default;
    Variant(const Variant& o);
    Variant(Variant&& o) noexcept;
    Variant& operator=(const Variant& o);
    Variant& operator=(Variant&& o) noexcept;
    ~Variant();

    static Variant I2(int16_t v);
    static Variant I4(int32_t v);
    // True is sent as -1.
    static Variant Bool(bool v);
    // A Boolean as it arrived, for callers that pass other non-zero values.
    static Variant RawBool(int16_t v);
    static Variant String(std::u16string v);
    // Adds a reference to `object` (which may be null).
    static Variant Object(IDispatch* object);
    // Refers to `target`, which must outlive this Variant's use.
    static Variant Ref(Variant* target);

    VarType Type() const { return type_; }
    bool IsEmpty() const { return type_ == VarType::Empty; }
    bool IsRef() const { return type_ == VarType::ByRef; }

    // The value of the stored type; the caller checks Type() first.
    int16_t AsI2() const { return i2_; }
    int32_t AsI4() const { return i4_; }
    int16_t AsBoolRaw() const { return i2_; }
    const std::u16string& AsString() const { return str_; }
    IDispatch* AsObject() const { return obj_; }
    Variant* AsRef() const { return ref_; }

    // The Variant a reference leads to (itself when it is none).
    const Variant& Deref() const;
    Variant& Deref();

    // Readable form for messages and tests: "I4 12", "BSTR \"x\"", ...
    std::string Describe() const;

    friend bool operator==(const Variant& a, const Variant& b);

private:
    void Clear();
    void CopyFrom(const Variant& o);
    void CopyPayload(const Variant& o);
    void TakePayload(Variant& o);

    VarType type_ = VarType::Empty;
    union {
        int16_t i2_;
        int32_t i4_ = 0;
        IDispatch* obj_;
        Variant* ref_;
    };
    std::u16string str_;
};

// Coercions of an argument to the type a parameter declares. Each follows
// references, treats Empty as 0, '' or False, and returns S_OK or
// DISP_E_TYPEMISMATCH.
// - Numbers from I2, I4, Bool (-1 or 0) and numeric strings (blanks around,
//   an optional sign, a decimal fraction rounded half to even); out of range
//   is a mismatch.
// - Booleans: an integer or Boolean is True when its low 16 bits are not 0;
//   strings "True"/"False" (case ignored) or numeric.
// - Strings from strings, integers (decimal) and Booleans ("True"/"False").
HRESULT ToInt32(const Variant& v, int32_t& out);
HRESULT ToInt16(const Variant& v, int16_t& out);
HRESULT ToUInt32(const Variant& v, uint32_t& out);  // colours: I4 bits as they are
HRESULT ToBool(const Variant& v, bool& out);
HRESULT ToString(const Variant& v, std::u16string& out);
// An object or Empty (null). Adds no reference.
HRESULT ToObject(const Variant& v, IDispatch*& out);

// ASCII-only case folding of UTF-16 names, as late-bound name lookup does.
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// UTF-8 <-> UTF-16 for messages and tests. Invalid input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace platform::com
