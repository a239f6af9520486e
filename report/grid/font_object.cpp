#include "report/grid/font_object.h"

#include <atomic>

#include "report/grid/gbk_text.h"
#include "report/grid/module.h"

namespace tabulon {

using namespace platform::com;

namespace {

struct FontProperty {
    const char16_t* name;
    int32_t dispid;
};
// The dispatch identifiers of the platform's font object.
constexpr FontProperty kProperties[] = {{u"Name", 0},      {u"Size", 2},      {u"Bold", 3},
                                        {u"Italic", 4},    {u"Underline", 5}, {u"Strikethrough", 6},
                                        {u"Charset", 8}};

class FontObject final : public IDispatch {
public:
    explicit FontObject(const TFormFont& font) : font_(font) { ModuleObjectCreated(); }

    HRESULT QueryInterface(const Guid& iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override {
        uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT GetTypeInfoCount(uint32_t& count) override {
        count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t, void** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(std::span<const std::u16string_view> names, int32_t* dispids) override {
        HRESULT hr = S_OK;
        for (size_t i = 0; i < names.size(); ++i) {
            dispids[i] = DISPID_UNKNOWN;
            for (const FontProperty& p : kProperties)
                if (i == 0 && EqualsIgnoringAsciiCase(names[i], p.name)) dispids[i] = p.dispid;
            if (dispids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT Invoke(int32_t dispid, uint16_t flags, std::span<Variant> args, Variant* result,
                   ExcepInfo* excep, uint32_t* argError) override {
        if (result) *result = Variant();
        bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
        if (!put && !(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))) return DISP_E_MEMBERNOTFOUND;
        if (args.size() != (put ? 1u : 0u)) return DISP_E_BADPARAMCOUNT;
        HRESULT hr = S_OK;
        switch (dispid) {
            case 0:
                if (put) {
                    std::u16string name;
                    if ((hr = ToString(args[0], name)) == S_OK) {
                        try {
                            CheckFitsGbk(name);
                        } catch (const std::exception& e) {
                            if (excep) excep->description = Utf8ToUtf16(e.what());
                            return E_INVALIDARG;
                        }
                        font_.Name = name;
                    }
                } else if (result) {
                    *result = Variant::String(font_.Name);
                }
                break;
            case 2: hr = Access(put, args, result, font_.Size); break;
            case 3: hr = Access(put, args, result, font_.Bold); break;
            case 4: hr = Access(put, args, result, font_.Italic); break;
            case 5: hr = Access(put, args, result, font_.Underline); break;
            case 6: hr = Access(put, args, result, font_.Strikethrough); break;
            case 8: hr = Access(put, args, result, font_.Charset); break;
            default: return DISP_E_MEMBERNOTFOUND;
        }
        if (hr == DISP_E_TYPEMISMATCH && argError) *argError = 0;
        return hr;
    }

private:
    ~FontObject() { ModuleObjectDestroyed(); }

    static HRESULT Access(bool put, std::span<Variant> args, Variant* result, int32_t& field) {
        if (put) return ToInt32(args[0], field);
        if (result) *result = Variant::I4(field);
        return S_OK;
    }
    static HRESULT Access(bool put, std::span<Variant> args, Variant* result, int16_t& field) {
        if (put) return ToInt16(args[0], field);
        if (result) *result = Variant::I2(field);
        return S_OK;
    }
    static HRESULT Access(bool put, std::span<Variant> args, Variant* result, bool& field) {
        if (put) return ToBool(args[0], field);
        if (result) *result = Variant::Bool(field);
        return S_OK;
    }

    std::atomic<uint32_t> refs_{1};
    TFormFont font_;
};

}  // namespace

ComPtr<IDispatch> MakeFontObject(const TFormFont& font) {
    return ComPtr<IDispatch>::Adopt(new FontObject(font));
}

void ReadFontObject(IDispatch& object, TFormFont& font) {
    TFormFont read = font;
    auto get = [&](const char16_t* name, Variant& value) {
        return InvokeByName(object, name, DISPATCH_PROPERTYGET, {}, &value) == S_OK;
    };
    Variant v;
    std::u16string name;
    if (get(u"Name", v) && ToString(v, name) == S_OK) {
        CheckFitsGbk(name);
        read.Name = name;
    }
    int32_t size;
    if (get(u"Size", v) && ToInt32(v, size) == S_OK) read.Size = size;
    bool flag;
    if (get(u"Bold", v) && ToBool(v, flag) == S_OK) read.Bold = flag;
    if (get(u"Italic", v) && ToBool(v, flag) == S_OK) read.Italic = flag;
    if (get(u"Underline", v) && ToBool(v, flag) == S_OK) read.Underline = flag;
    if (get(u"Strikethrough", v) && ToBool(v, flag) == S_OK) read.Strikethrough = flag;
    int16_t charset;
    if (get(u"Charset", v) && ToInt16(v, charset) == S_OK) read.Charset = charset;
    font = read;
}

}  // namespace tabulon
