#include "platform/services/ansi_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {
namespace {

constexpr const char* kAnsiCodePage = "GBK";

}  // namespace

std::optional<QByteArray> to_ansi_bytes(const QString& text) {
  const QString composed = text.normalized(QString::NormalizationForm_C);
  QStringEncoder encoder(kAnsiCodePage);
  if (!encoder.isValid()) return std::nullopt;
  QByteArray bytes = encoder(composed);
  if (encoder.hasError()) return std::nullopt;

  // A converter may map a character it lacks to a look-alike without flagging it: only bytes
  // that decode back to the very same text are accepted.
  QStringDecoder decoder(kAnsiCodePage);
  const QString back = decoder(bytes);
  if (decoder.hasError() || back != composed) return std::nullopt;
  return bytes;
}

}  // namespace platform
