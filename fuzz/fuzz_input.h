#pragma once
// Splits a fuzzer's input into an algorithm number, a password and the data.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "cipher/file_cipher.h"

namespace fuzz {

struct CipherInput {
  int algorithm = 1;
  std::string password;  // up to its first zero byte, as the cipher reads it
  cipher::ByteBuffer data;
};

// Byte 0 picks the algorithm number (odd: 2, RC4; even: byte / 2 - 64, so -64 to 63, nearly all
// DES), byte 1 the password length, then the password, then the data.
inline CipherInput split_input(const std::uint8_t* bytes, std::size_t size) {
  CipherInput input;
  if (size < 2) return input;
  input.algorithm = (bytes[0] & 1) != 0 ? 2 : static_cast<int>(bytes[0] >> 1) - 64;
  const std::size_t password_length = bytes[1] < size - 2 ? bytes[1] : size - 2;
  input.password.assign(reinterpret_cast<const char*>(bytes + 2), password_length);
  input.password.resize(std::strlen(input.password.c_str()));
  input.data.assign(bytes + 2 + password_length, bytes + size);
  return input;
}

}  // namespace fuzz
