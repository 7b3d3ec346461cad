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

}  // namespace platform
