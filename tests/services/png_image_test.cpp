// PNG decoding from memory: the same pixels as Qt's own reader for sound files, a null image
// for anything damaged or too large, and no crash on any input.

#include "platform/services/png_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <random>

namespace {

using platform::decode_png;

QByteArray contact_picture() {
  QFile file(VELMORA_CONTACT_PICTURE);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

QByteArray encode_png(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return png;
}

QImage read_with_qt(const QByteArray& png) {
  return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888);
}

// A small picture with every channel varying, alpha included.
QImage sample_picture() {
  QImage image(13, 7, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y, qRgba(x * 19, y * 37, (x * y * 11) % 256, 255 - x * 9 - y * 5));
    }
  }
  return image;
}

// Offset of the first chunk of `type` in a PNG file: its length field.
qsizetype chunk_offset(const QByteArray& png, const char* type) { return png.indexOf(type) - 4; }

TEST(DecodePng, ContactPictureIsOpaqueAndMatchesQtReader) {
  const QByteArray png = contact_picture();
  const QImage decoded = decode_png(png);
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(decoded.size(), QSize(77, 22));
  EXPECT_EQ(decoded.format(), QImage::Format_RGBA8888);
  EXPECT_EQ(decoded, read_with_qt(png));
  for (int y = 0; y < decoded.height(); ++y) {
    for (int x = 0; x < decoded.width(); ++x) ASSERT_EQ(qAlpha(decoded.pixel(x, y)), 255);
  }
}

TEST(DecodePng, EveryColourTypeGivesQtReaderPixels) {
  const QImage sample = sample_picture();
  const std::pair<const char*, QImage> cases[] = {
      {"RGB", sample.convertToFormat(QImage::Format_RGB888)},
      {"RGB with alpha", sample},
      {"grey", sample.convertToFormat(QImage::Format_Grayscale8)},
      {"palette", sample.convertToFormat(QImage::Format_Indexed8)},
      {"one bit", sample.convertToFormat(QImage::Format_Mono)},
  };
  for (const auto& [name, picture] : cases) {
    SCOPED_TRACE(name);
    const QByteArray png = encode_png(picture);
    const QImage decoded = decode_png(png);
    EXPECT_EQ(decoded, read_with_qt(png));
    // The pixels belong to the image, not to anything of the decoder's.
    EXPECT_TRUE(decoded.isDetached());
  }
}

TEST(DecodePng, SidesAreCappedAgainstHostileHeaders) {
  using platform::kMaxPictureSide;
  const std::pair<QSize, bool> cases[] = {
      {{kMaxPictureSide, 1}, true},
      {{1, kMaxPictureSide}, true},
      {{kMaxPictureSide + 1, 1}, false},
      {{1, kMaxPictureSide + 1}, false},
  };
  for (const auto& [size, accepted] : cases) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(Qt::cyan);
    EXPECT_EQ(decode_png(encode_png(picture)).isNull(), !accepted);
  }
}

TEST(DecodePng, TruncatedFilesGiveNullImage) {
  const QByteArray png = contact_picture();
  const qsizetype idat = chunk_offset(png, "IDAT");
  const qsizetype iend = chunk_offset(png, "IEND");
  ASSERT_GT(idat, 0);
  for (const qsizetype cut : {qsizetype{0}, qsizetype{4}, qsizetype{8}, qsizetype{20}, idat,
                              idat + 20, (idat + iend) / 2, iend - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_TRUE(decode_png(png.left(cut)).isNull());
  }
}

TEST(DecodePng, ChecksumFailureGivesNullImage) {
  const QByteArray png = contact_picture();
  const qsizetype ihdr = chunk_offset(png, "IHDR");
  const qsizetype idat = chunk_offset(png, "IDAT");
  // A byte of the width, the colour type, a compressed byte, and the stored checksums.
  for (const qsizetype at :
       {ihdr + 10, ihdr + 17, ihdr + 23, idat + 12, idat + 40, chunk_offset(png, "IEND") - 2}) {
    SCOPED_TRACE(at);
    QByteArray damaged = png;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    EXPECT_TRUE(decode_png(damaged).isNull());
  }
}

TEST(DecodePng, ArbitraryBytesNeverCrash) {
  std::mt19937 random(20240601);
  const QByteArray signature = contact_picture().left(8);
  for (int round = 0; round < 400; ++round) {
    QByteArray noise(static_cast<qsizetype>(random() % 300), '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    EXPECT_TRUE(decode_png(noise).isNull());
    EXPECT_TRUE(decode_png(signature + noise).isNull());
  }
  // Every single flipped bit of a sound file: whatever comes out must be safe to use.
  const QByteArray png = contact_picture();
  for (qsizetype at = 0; at < png.size(); ++at) {
    QByteArray damaged = png;
    damaged[at] = static_cast<char>(damaged[at] ^ (1 << (at % 8)));
    const QImage decoded = decode_png(damaged);
    if (!decoded.isNull()) {
      EXPECT_LE(decoded.sizeInBytes(), 4 * 4096 * 4096);
    }
  }
}

}  // namespace
