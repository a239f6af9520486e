/*
 * Chooses between the EMF and WMF readers by the leading bytes, and turns a Malformed thrown by
 * the check or by either reader into a null image.
 */
#include "platform/picture/metafile.h"

#include "platform/picture/metafile_canvas.h"

namespace platform::picture {

namespace {

bool IsEmf(const detail::Bytes& b) { return b.U32(0) == 1 && b.U32(40) == 0x464D4520; }

bool IsWmf(const detail::Bytes& b) {
    if (b.U32(0) == 0x9AC6CDD7) return true;
    return (b.U16(0) == 1 || b.U16(0) == 2) && b.U16(2) == 9;
}

}  // namespace

QImage ReadMetafile(std::string_view bytes, int maxSide) {
    const detail::Bytes b(bytes);
    try {
        // IsEmf reads up to byte 44, so shorter input must skip it and not throw before the WMF
        // check.
        if (bytes.size() >= 44 && IsEmf(b)) return detail::ReadEmf(b, std::max(1, maxSide));
        if (IsWmf(b)) return detail::ReadWmf(b, std::max(1, maxSide));
    } catch (const detail::Malformed&) {
    }
    return {};
}

}  // namespace platform::picture
