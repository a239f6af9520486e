#include "report/content/script_engine.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "platform/com/variant.h"
#include "report/content/js_engine.h"
#include "report/content/vbscript_engine.h"

namespace tabulon {

using namespace platform::com;

namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

std::mutex g_registryMutex;

// The engines built in, by language.
std::map<std::string, TScriptEngineFactory>& Registry() {
    static std::map<std::string, TScriptEngineFactory> registry{
        {"JAVASCRIPT", &MakeJsEngine}, {"VBSCRIPT", &MakeVbScriptEngine}};
    return registry;
}

}  // namespace

std::unique_ptr<IScriptEngine> MakeScriptEngine(std::string_view language,
                                                const TScriptServices& services) {
    TScriptEngineFactory factory = nullptr;
    {
        std::lock_guard lock(g_registryMutex);
        auto it = Registry().find(Upper(language));
        if (it != Registry().end()) factory = it->second;
    }
    return factory ? factory(services) : nullptr;
}

TScriptEngineFactory RegisterScriptEngine(std::string_view language, TScriptEngineFactory factory) {
    std::lock_guard lock(g_registryMutex);
    const std::string key = Upper(language);
    auto it = Registry().find(key);
    TScriptEngineFactory previous = it == Registry().end() ? nullptr : it->second;
    if (factory)
        Registry()[key] = factory;
    else if (it != Registry().end())
        Registry().erase(it);
    return previous;
}

std::u16string ScriptCallErrorText(HRESULT result) {
    switch (result) {
        case DISP_E_BADPARAMCOUNT:
            return u"参数个数不正确";
        case DISP_E_TYPEMISMATCH:
            return u"类型不匹配";
        case DISP_E_MEMBERNOTFOUND:
        case DISP_E_UNKNOWNNAME:
            return u"对象不支持此属性或方法";
        case E_NOTIMPL:
            return u"未实现";
        case E_INVALIDARG:
            return u"参数无效";
        default: {
            char code[32];
            std::snprintf(code, sizeof code, "调用失败（0x%08X）", static_cast<unsigned>(result));
            return Utf8ToUtf16(code);
        }
    }
}

}  // namespace tabulon
