#include "platform/services/png_image.h"

#include <png.h>

namespace platform {
namespace {

// Frees what libpng holds for `image` on every way out; freeing twice is harmless.
class ImageReader {
 public:
  ImageReader() { image_.version = PNG_IMAGE_VERSION; }
  ~ImageReader() { png_image_free(&image_); }
  ImageReader(const ImageReader&) = delete;
  ImageReader& operator=(const ImageReader&) = delete;

  png_image& image() { return image_; }

 private:
  png_image image_{};
};

// A warning counts as a failure too: the picture may not be what its file meant.
bool is_sound(const png_image& image) {
  return (image.warning_or_error & (PNG_IMAGE_WARNING | PNG_IMAGE_ERROR)) == 0;
}

bool has_acceptable_size(const png_image& image) {
  return image.width > 0 && image.height > 0 && image.width <= kMaxPictureSide &&
         image.height <= kMaxPictureSide;
}

}  // namespace

QImage decode_png(const QByteArray& png_bytes) {
  if (png_bytes.isEmpty()) return {};
  ImageReader reader;
  png_image& image = reader.image();
  if (!png_image_begin_read_from_memory(&image, png_bytes.constData(),
                                        static_cast<png_size_t>(png_bytes.size())) ||
      !is_sound(image) || !has_acceptable_size(image)) {
    return {};
  }

  image.format = PNG_FORMAT_RGBA;
  QImage pixels(static_cast<int>(image.width), static_cast<int>(image.height),
                QImage::Format_RGBA8888);
  const auto row_stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (pixels.isNull() || pixels.bytesPerLine() != row_stride ||
      static_cast<std::size_t>(pixels.sizeInBytes()) != PNG_IMAGE_SIZE(image)) {
    return {};
  }
  if (!png_image_finish_read(&image, nullptr, pixels.bits(), row_stride, nullptr) ||
      !is_sound(image)) {
    return {};
  }
  return pixels;
}

}  // namespace platform
