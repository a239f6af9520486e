#include "report/content/vbscript/value.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "platform/com/dispatch.h"
#include "report/content/vbscript/convert.h"

namespace tabulon::vbscript {

using platform::com::IDispatch;

void Fail(int32_t number, std::u16string_view name) {
    throw Fault{number, std::u16string(name), {}, {}};
}

void MemoryBudget::Take(size_t bytes) {
    if (bytes > limit - used) Fail(7);
    used += bytes;
}

Value Value::String(MemoryBudget& budget, std::u16string_view text) {
    if (text.size() > MemoryBudget::kMaxStringLength) Fail(7);
    const size_t bytes = sizeof(StrRep) + text.size() * sizeof(char16_t);
    budget.Take(bytes);
    void* block = std::malloc(bytes);
    if (!block) {
        budget.Give(bytes);
        Fail(7);
    }
    StrRep* rep = new (block) StrRep{1, static_cast<uint32_t>(text.size()), &budget};
    if (!text.empty()) std::memcpy(rep->Data(), text.data(), text.size() * sizeof(char16_t));
    Value r(Sub::String);
    r.s_ = rep;
    return r;
}

Value Value::String(MemoryBudget& budget, std::string_view ascii) {
    std::u16string wide(ascii.begin(), ascii.end());
    return String(budget, wide);
}

Value Value::Object(IDispatch* object) {
    Value r(Sub::Object);
    r.o_ = object;
    if (object) object->AddRef();
    return r;
}

size_t ElementCount(const std::vector<int32_t>& upper) {
    size_t count = 1;
    for (int32_t u : upper) {
        if (u < -1) Fail(9);
        const size_t n = static_cast<size_t>(u) + 1;
        if (n != 0 && count > MemoryBudget::kMaxArrayElements / n) Fail(7);
        count *= n;
    }
    if (count > MemoryBudget::kMaxArrayElements) Fail(7);
    return count;
}

Value Value::NewArray(MemoryBudget& budget, const std::vector<int32_t>& upper) {
    // No dimensions at all: a dynamic array not sized yet (Dim a()).
    const size_t count = upper.empty() ? 0 : ElementCount(upper);
    const size_t bytes = sizeof(ArrRep) + count * sizeof(Value);
    budget.Take(bytes);
    std::unique_ptr<ArrRep> rep;
    try {
        rep = std::make_unique<ArrRep>();
        rep->upper = upper;
        rep->items.resize(count);
    } catch (const std::bad_alloc&) {
        budget.Give(bytes);
        Fail(7);
    }
    rep->budget = &budget;
    Value r(Sub::Array);
    r.a_ = rep.release();
    return r;
}

namespace {

size_t ArrayBytes(const ArrRep& a) { return sizeof(ArrRep) + a.items.size() * sizeof(Value); }

}  // namespace

ArrRep& Value::MutableArray() {
    if (a_->refs > 1) {
        const size_t bytes = ArrayBytes(*a_);
        a_->budget->Take(bytes);
        ArrRep* copy = new ArrRep(*a_);
        copy->refs = 1;
        --a_->refs;
        a_ = copy;
    }
    return *a_;
}

void Value::AddRef() noexcept {
    switch (type_) {
        case Sub::String:
            ++s_->refs;
            break;
        case Sub::Array:
            ++a_->refs;
            break;
        case Sub::Object:
            if (o_) o_->AddRef();
            break;
        default:
            break;
    }
}

void Value::Release() noexcept {
    switch (type_) {
        case Sub::String:
            if (--s_->refs == 0) {
                s_->budget->Give(sizeof(StrRep) + s_->size * sizeof(char16_t));
                std::free(s_);
            }
            break;
        case Sub::Array:
            if (--a_->refs == 0) {
                a_->budget->Give(ArrayBytes(*a_));
                delete a_;
            }
            break;
        case Sub::Object:
            if (o_) o_->Release();
            break;
        default:
            break;
    }
    type_ = Sub::Empty;
}

double Value::Number() const {
    switch (type_) {
        case Sub::Integer:
            return i_;
        case Sub::Long:
            return l_;
        case Sub::Boolean:
            return b_ ? -1 : 0;
        case Sub::Double:
        case Sub::Date:
            return d_;
        default:
            return 0;
    }
}

size_t FlatIndex(const ArrRep& a, const Value* subscripts, size_t count) {
    if (count != a.upper.size() || a.upper.empty()) Fail(9);
    size_t index = 0, stride = 1;
    for (size_t d = 0; d < count; ++d) {
        const int32_t i = ToLongIndex(subscripts[d]);
        if (i < 0 || i > a.upper[d]) Fail(9);
        index += static_cast<size_t>(i) * stride;
        stride *= static_cast<size_t>(a.upper[d]) + 1;
    }
    return index;
}

void PutElement(ArrRep& a, size_t index, Value v) {
    if (v.IsArray()) {
        const uint32_t depth = v.Array().depth + 1;
        if (depth > ArrRep::kMaxDepth) Fail(28);
        a.depth = std::max(a.depth, depth);
    }
    a.items[index] = std::move(v);
}

std::string Value::Describe() const {
    switch (type_) {
        case Sub::Empty:
            return "Empty";
        case Sub::Null:
            return "Null";
        case Sub::Integer:
            return "Integer " + std::to_string(i_);
        case Sub::Long:
            return "Long " + std::to_string(l_);
        case Sub::Double:
            return "Double " + platform::com::Utf16ToUtf8(NumberText(d_));
        case Sub::Date:
            return "Date " + platform::com::Utf16ToUtf8(NumberText(d_));
        case Sub::Boolean:
            return b_ ? "Boolean True" : "Boolean False";
        case Sub::String:
            return "String \"" + platform::com::Utf16ToUtf8(s_->View()) + "\"";
        case Sub::Object:
            return o_ ? "Object" : "Nothing";
        case Sub::Array: {
            std::string out = "Array[";
            for (size_t i = 0; i < a_->items.size(); ++i) {
                if (i) out += ", ";
                out += a_->items[i].Describe();
            }
            return out + "]";
        }
        case Sub::Ref:
            return r_->Describe();
        case Sub::Missing:
            return "Missing";
    }
    return "?";
}

}  // namespace tabulon::vbscript
