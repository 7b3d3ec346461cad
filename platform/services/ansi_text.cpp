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

// The length in UTF-16 units of the character at `at`; a lone surrogate counts as one.
qsizetype char_length(const QString& text, qsizetype at) {
  const bool pair =
      text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
  return pair ? 2 : 1;
}

bool is_combining_mark(const QString& text, qsizetype at) {
  const char32_t code = char_length(text, at) == 2 ? QChar::surrogateToUcs4(text[at], text[at + 1])
                                                   : text[at].unicode();
  switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
      return true;
    default:
      return false;
  }
}

// Where the cluster that starts at `from` ends: its first character and the marks after it.
qsizetype cluster_end(const QString& text, qsizetype from) {
  qsizetype end = from + char_length(text, from);
  while (end < text.size() && is_combining_mark(text, end)) end += char_length(text, end);
  return end;
}

// `text` as typed, except each cluster GBK cannot encode so, which is composed to NFC: composing
// the whole text would also rewrite characters that GBK holds as they stand (the CJK
// compatibility ideographs), which the systems that wrote the files encode as typed.
QString composed_where_needed(const QString& text) {
  QString taken;
  for (qsizetype from = 0; from < text.size();) {
    const qsizetype end = cluster_end(text, from);
    const QString cluster = text.mid(from, end - from);
    taken += encode_exactly(cluster) ? cluster : cluster.normalized(QString::NormalizationForm_C);
    from = end;
  }
  return taken;
}

}  // namespace

std::optional<QByteArray> to_ansi_bytes(const QString& text) {
  return encode_exactly(composed_where_needed(text));
}

}  // namespace platform
