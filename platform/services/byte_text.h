#pragma once
// File names on Linux are strings of bytes, not always valid UTF-8 (a Latin-1 name, a GBK name
// unpacked from an archive). A text that may hold such bytes travels in a QString through one
// lossless mapping: valid UTF-8 decodes as usual, and each byte that is not part of valid UTF-8
// becomes the lone surrogate U+DC00 + byte (U+DC80 to U+DCFF), which the way back turns into the
// same byte again. A name in valid UTF-8 therefore maps to itself.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes as a text; never fails and never merges two byte strings into one text.
QString text_from_bytes(std::string_view bytes);

// The bytes a text stands for: UTF-8, with each escaped byte given back. A lone surrogate that
// stands for no byte (it cannot come from text_from_bytes) becomes U+FFFD.
std::string bytes_from_text(const QString& text);

// The bytes of a path for the system's calls; nullopt for a path holding a zero byte, which
// would end it early and so name another file.
std::optional<std::string> path_bytes(const QString& path);

}  // namespace platform
