#include "platform/services/byte_text.h"

#include <cstdint>
#include <optional>

namespace platform {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // byte b (0x80 to 0xFF) travels as U+DC00 + b
constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t code_point;
  std::size_t length;
};

bool is_continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The code point that starts `bytes`, when they start with a well-formed UTF-8 sequence (no
// overlong form, no surrogate, nothing above U+10FFFF).
std::optional<Decoded> decode_one(std::string_view bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length;
  char32_t code_point;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code_point = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code_point = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code_point = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (bytes.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (!is_continuation(byte)) return std::nullopt;
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (code_point < smallest || surrogate || code_point > 0x10FFFF) return std::nullopt;
  return Decoded{code_point, length};
}

void append_utf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

void append_utf16(QString& text, char32_t code_point) {
  if (QChar::requiresSurrogates(code_point)) {
    text += QChar(QChar::highSurrogate(code_point));
    text += QChar(QChar::lowSurrogate(code_point));
  } else {
    text += QChar(static_cast<char16_t>(code_point));
  }
}

bool is_escaped_byte(char16_t unit) { return unit >= kEscapeBase + 0x80 && unit <= 0xDCFF; }

}  // namespace

QString text_from_bytes(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  while (!bytes.empty()) {
    const std::optional<Decoded> decoded = decode_one(bytes);
    if (decoded) {
      append_utf16(text, decoded->code_point);
      bytes.remove_prefix(decoded->length);
    } else {
      text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<std::uint8_t>(bytes[0])));
      bytes.remove_prefix(1);
    }
  }
  return text;
}

std::string bytes_from_text(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      append_utf8(bytes, QChar::surrogateToUcs4(unit, text[++i].unicode()));
    } else if (is_escaped_byte(unit)) {
      bytes += static_cast<char>(unit - kEscapeBase);
    } else {
      append_utf8(bytes, QChar::isSurrogate(unit) ? kReplacement : char32_t{unit});
    }
  }
  return bytes;
}

std::optional<std::string> path_bytes(const QString& path) {
  std::string bytes = bytes_from_text(path);
  if (bytes.find('\0') != std::string::npos) return std::nullopt;
  return bytes;
}

}  // namespace platform
