#pragma once
// Texts cross the platform interface as UTF-8; Qt holds them as QString. A path may hold bytes
// that are not UTF-8, so both directions go through the lossless byte mapping of byte_text.h:
// for valid UTF-8 it is plain UTF-8.

#include <QString>
#include <string>
#include <string_view>

#include "platform/services/byte_text.h"

namespace platform {

inline QString from_utf8(std::string_view text) { return text_from_bytes(text); }

inline std::string to_utf8(const QString& text) { return bytes_from_text(text); }

// The program's texts break lines with "\r\n"; Qt's text widgets and boxes break them with "\n".
inline QString qt_line_breaks(const QString& text) {
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace platform
