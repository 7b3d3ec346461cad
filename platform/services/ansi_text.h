#pragma once
// The password's bytes in the code page of the systems that wrote the files this tool reads.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// `text` in Unicode NFC, encoded as GBK; nullopt when GBK cannot encode every character (no
// character is ever replaced by another).
std::optional<QByteArray> to_ansi_bytes(const QString& text);

}  // namespace platform
