#include "platform/services/ansi_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {
namespace {

constexpr const char* kAnsiCodePage = "GBK";

// `text` in GBK exactly; nullopt when GBK lacks a character of it. A converter may map a
// character it lacks to a look-alike without flagging it: only bytes that decode back to the
// very same text are taken.
std::optional<QByteArray> encode_exactly(const QString& text) {
  QStringEncoder encoder(kAnsiCodePage);
  if (!encoder.isValid()) return std::nullopt;
  QByteArray bytes = encoder(text);
  if (encoder.hasError()) return std::nullopt;
  QStringDecoder decoder(kAnsiCodePage);
  const QString back = decoder(bytes);
  if (decoder.hasError() || back != text) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<QByteArray> to_ansi_bytes(const QString& text) {
  // As typed first, as the systems that wrote the files encode it: NFC would also rewrite
  // characters that GBK holds as they stand (the CJK compatibility ideographs).
  if (std::optional<QByteArray> bytes = encode_exactly(text)) return bytes;
  return encode_exactly(text.normalized(QString::NormalizationForm_C));
}

}  // namespace platform
