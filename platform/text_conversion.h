#pragma once
// Texts cross the platform interface as UTF-8; Qt holds them as QString.

#include <QString>
#include <string>
#include <string_view>

namespace platform {

inline QString from_utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string to_utf8(const QString& text) { return text.toUtf8().toStdString(); }

// The program's texts break lines with "\r\n"; Qt's text widgets and boxes break them with "\n".
inline QString qt_line_breaks(const QString& text) {
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace platform
