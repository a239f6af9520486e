// Simulation input is read by the input checker (and its command idf_check)
// from any file: any bytes parse and are judged without fault, and every
// finding points into its object.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "launcher/idd.h"
#include "support/idf_checker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const solwick::Idd idd =
        solwick::Idd::LoadFile(SOLWICK_SOURCE_DIR "/data/V7-2-0-Energy+.idd");
    static const idfcheck::Checker checker(idd);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<idfcheck::IdfObject> objects = idfcheck::ParseIdf(text);
    for (const idfcheck::Finding& f : checker.CheckObjects(objects)) {
        if (f.ToString().empty()) std::abort();
        // A field past the object's end is one the dictionary lists.
        const solwick::IddObject* d = idd.Find(f.type);
        if (f.field >= 0 && (!d || !d->Field(static_cast<size_t>(f.field)))) std::abort();
    }
    return 0;
}
