#pragma once
// The password's bytes in the code page of the systems that wrote the files this tool reads.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// `text` encoded as GBK as it stands, except each character GBK cannot encode so (a letter typed
// with a combining accent), which is taken with its combining marks in Unicode NFC; nullopt when
// GBK cannot encode every character either way (no character is ever replaced by another).
std::optional<QByteArray> to_ansi_bytes(const QString& text);

}  // namespace platform
