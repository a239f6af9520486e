#pragma once
// Windows metafiles (.wmf, placeable or standard, and .emf) drawn into an
// image: the stand-in for the platform's picture service on metafiles, which
// Qt does not read.
#include <QImage>
#include <string_view>

namespace platform::picture {

// Largest side of a metafile's picture by default; larger pictures are
// drawn smaller, keeping their shape.
constexpr int kMetafileSide = 2048;

// The picture the metafile draws, on white, at 96 pixels an inch (its
// longer side at most `maxSide`). A null image when the bytes are not a
// well-formed metafile: bad header, records running past the end, absurd
// sizes or counts. Records it does not know are skipped.
QImage ReadMetafile(std::string_view bytes, int maxSide = kMetafileSide);

}  // namespace platform::picture
