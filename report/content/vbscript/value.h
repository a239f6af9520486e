#pragma once
// The value of the script language: a Variant whose subtype is Empty, Null,
// Boolean, Integer (16 bits), Long (32 bits), Double, Date (days since
// 1899-12-30), String (UTF-16), Object (a dispatch object or Nothing) or
// Array (of Variants). Strings and arrays are shared and counted; an array
// is copied before a change while another value still shares it, so
// assignment copies arrays as the language does. Every string and array
// counts against the memory budget of the engine that made it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::com {
class IDispatch;
}

namespace tabulon::vbscript {

// Subtypes, numbered as VarType answers (an array answers 8204).
enum class Sub : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Double = 5,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
    Array = 8204,
    Missing = 0xFFFE,  // inside the machine only: an argument left out
    Ref = 0xFFFF,      // inside the machine only: a reference to a variable
};

// A run-time error of the language: its number and, for the messages that
// name something, the name (`Fault(13, u"Foo")` reads "类型不匹配: 'Foo'").
struct Fault {
    int32_t number;
    std::u16string name;
    std::u16string description;  // when set, replaces the table's text
    std::u16string source;
};
[[noreturn]] void Fail(int32_t number, std::u16string_view name = {});

// What the live strings and arrays of one engine may take together, in
// bytes; a request past it, or a single string or array past its own cap,
// is error 7.
struct MemoryBudget {
    static constexpr size_t kMaxStringLength = 8 * 1024 * 1024;
    static constexpr size_t kMaxArrayElements = 4 * 1024 * 1024;
    size_t used = 0;
    size_t limit = 256 * 1024 * 1024;
    void Take(size_t bytes);
    void Give(size_t bytes) { used -= bytes; }
};

class Value;

struct StrRep {
    uint32_t refs;
    uint32_t size;
    MemoryBudget* budget;
    char16_t* Data() { return reinterpret_cast<char16_t*>(this + 1); }
    std::u16string_view View() { return {Data(), size}; }
};

struct ArrRep {
    // Arrays inside arrays nest at most this deep (error 28 past it), so
    // freeing one never recurses far.
    static constexpr uint32_t kMaxDepth = 64;
    uint32_t refs = 1;
    uint32_t depth = 1;  // the deepest nesting of arrays in it so far
    MemoryBudget* budget = nullptr;
    std::vector<int32_t> upper;  // upper bound per dimension (lower bounds are 0)
    std::vector<Value> items;    // first index fastest
};

class Value {
public:
    Value() noexcept : type_(Sub::Empty), bits_(0) {}
    Value(const Value& o) noexcept : type_(o.type_), bits_(o.bits_) { AddRef(); }
    Value(Value&& o) noexcept : type_(o.type_), bits_(o.bits_) { o.type_ = Sub::Empty; }
    Value& operator=(const Value& o) noexcept {
        if (this != &o) {
            Value copy(o);
            Swap(copy);
        }
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (this != &o) {
            Release();
            type_ = o.type_;
            bits_ = o.bits_;
            o.type_ = Sub::Empty;
        }
        return *this;
    }
    ~Value() { Release(); }
    void Swap(Value& o) noexcept {
        std::swap(type_, o.type_);
        std::swap(bits_, o.bits_);
    }

    static Value Null() { return Value(Sub::Null); }
    static Value Integer(int16_t v) {
        Value r(Sub::Integer);
        r.i_ = v;
        return r;
    }
    static Value Long(int32_t v) {
        Value r(Sub::Long);
        r.l_ = v;
        return r;
    }
    static Value Double(double v) {
        Value r(Sub::Double);
        r.d_ = v;
        return r;
    }
    static Value Date(double v) {
        Value r(Sub::Date);
        r.d_ = v;
        return r;
    }
    static Value Boolean(bool v) {
        Value r(Sub::Boolean);
        r.b_ = v;
        return r;
    }
    // Error 7 when the budget or the string cap does not allow it.
    static Value String(MemoryBudget& budget, std::u16string_view text);
    static Value String(MemoryBudget& budget, std::string_view ascii);
    // Adds a reference; a null object is Nothing.
    static Value Object(platform::com::IDispatch* object);
    // A new array of Empty elements with these upper bounds (-1 gives an
    // empty dimension); error 7 past the caps.
    static Value NewArray(MemoryBudget& budget, const std::vector<int32_t>& upper);
    static Value Missing() { return Value(Sub::Missing); }
    static Value Ref(Value* target) {
        Value r(Sub::Ref);
        r.r_ = target;
        return r;
    }

    Sub Type() const { return type_; }
    bool IsEmpty() const { return type_ == Sub::Empty; }
    bool IsNull() const { return type_ == Sub::Null; }
    bool IsString() const { return type_ == Sub::String; }
    bool IsObject() const { return type_ == Sub::Object; }
    bool IsArray() const { return type_ == Sub::Array; }
    bool IsRef() const { return type_ == Sub::Ref; }
    bool IsMissing() const { return type_ == Sub::Missing; }
    bool IsNumeric() const {
        return type_ == Sub::Integer || type_ == Sub::Long || type_ == Sub::Double ||
               type_ == Sub::Boolean || type_ == Sub::Date;
    }

    int16_t AsInteger() const { return i_; }
    int32_t AsLong() const { return l_; }
    double AsDouble() const { return d_; }  // Double and Date
    bool AsBoolean() const { return b_; }
    std::u16string_view AsString() const { return s_->View(); }
    platform::com::IDispatch* AsObject() const { return o_; }
    Value* AsRef() const { return r_; }
    // The array, shared: read only.
    const ArrRep& Array() const { return *a_; }
    // The array for a change: copied first when another value shares it.
    ArrRep& MutableArray();

    // The number of Integer, Long, Double, Date or Boolean (True is -1).
    double Number() const;

    const Value& Deref() const { return type_ == Sub::Ref ? *r_ : *this; }
    Value& Deref() { return type_ == Sub::Ref ? *r_ : *this; }

    // Readable form for tests and messages: "Integer 3", "String \"a1\"",
    // "Array(2)", "Nothing".
    std::string Describe() const;

private:
    explicit Value(Sub t) : type_(t), bits_(0) {}
    void AddRef() noexcept;
    void Release() noexcept;

    Sub type_;
    union {
        uint64_t bits_;
        int16_t i_;
        int32_t l_;
        double d_;
        bool b_;
        StrRep* s_;
        ArrRep* a_;
        platform::com::IDispatch* o_;
        Value* r_;
    };
};

// Array helpers: the element count of a shape, the flat index of
// subscripts (error 9 out of range), and storing an element (error 28 when
// it would nest arrays too deep).
size_t ElementCount(const std::vector<int32_t>& upper);
size_t FlatIndex(const ArrRep& a, const Value* subscripts, size_t count);
void PutElement(ArrRep& a, size_t index, Value v);

}  // namespace tabulon::vbscript
