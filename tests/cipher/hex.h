#pragma once
// Hex text to bytes and back, for known-answer tables.

#include <cstdint>
#include <string>
#include <string_view>

#include "cipher/file_cipher.h"

namespace cipher::test {

inline ByteBuffer from_hex(std::string_view hex) {
  ByteBuffer bytes;
  for (std::size_t k = 0; k + 1 < hex.size(); k += 2) {
    bytes.push_back(
        static_cast<std::uint8_t>(std::stoul(std::string(hex.substr(k, 2)), nullptr, 16)));
  }
  return bytes;
}

inline std::string to_hex(const std::uint8_t* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t k = 0; k < count; ++k) {
    hex += kDigits[bytes[k] >> 4];
    hex += kDigits[bytes[k] & 15];
  }
  return hex;
}

inline std::string to_hex(const ByteBuffer& bytes) { return to_hex(bytes.data(), bytes.size()); }

// A byte with its bit order reversed (bit 0 with bit 7, 1 with 6, ...).
inline std::uint8_t reverse_bits(std::uint8_t byte) {
  std::uint8_t reversed = 0;
  for (int bit = 0; bit < 8; ++bit) reversed |= ((byte >> bit) & 1) << (7 - bit);
  return reversed;
}

}  // namespace cipher::test
