#pragma once
// PNG pictures decoded from memory with libpng's simplified reader.

#include <QByteArray>
#include <QImage>

namespace platform {

// The largest width and height accepted, so that a header cannot ask for gigabytes.
inline constexpr int kMaxPictureSide = 4096;

// The picture in `png_bytes` as 32-bit RGBA pixels (QImage::Format_RGBA8888, not
// premultiplied) that the image owns; a null image for anything that is not a sound PNG.
QImage decode_png(const QByteArray& png_bytes);

}  // namespace platform
