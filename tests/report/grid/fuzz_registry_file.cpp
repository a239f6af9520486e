// The component registry file is read from the user's folder: any bytes
// must parse or fail cleanly, and what parses must survive a rewrite.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/com/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::com;
    std::vector<ClassRecord> records, again;
    std::string error;
    if (!ParseRegistry(std::string_view(reinterpret_cast<const char*>(data), size), records, error))
        return 0;
    if (!ParseRegistry(FormatRegistry(records), again, error) || again != records) std::abort();
    return 0;
}
