// Metafiles: whatever the bytes, a picture no larger than asked for, or
// none.
#include "platform/picture/metafile.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "fuzz_support.h"

// Fontconfig keeps some of the patterns it matches for the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: what Qt keeps for the process stays reachable.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kSide = 256;
    const QImage image = platform::picture::ReadMetafile(fuzz::Bytes(data, size), kSide);
    if (!image.isNull() && (image.width() > kSide || image.height() > kSide))
        fuzz::Broken("a picture larger than asked for");
    return 0;
}
