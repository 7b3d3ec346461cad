#include "platform/services/ansi_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>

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

// `text` as typed, except each character cluster (a character with the marks that go with it)
// that GBK cannot encode so, which is composed to NFC: composing
// the whole text would also rewrite characters that GBK holds as they stand (the CJK
// compatibility ideographs), which the systems that wrote the files encode as typed.
QString composed_where_needed(const QString& text) {
  QString taken;
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype from = 0, end = clusters.toNextBoundary(); end > from;
       from = end, end = clusters.toNextBoundary()) {
    const QString cluster = text.mid(from, end - from);
    taken += encode_exactly(cluster) ? cluster : cluster.normalized(QString::NormalizationForm_C);
  }
  return taken;
}

}  // namespace

std::optional<QByteArray> to_ansi_bytes(const QString& text) {
  return encode_exactly(composed_where_needed(text));
}

}  // namespace platform
