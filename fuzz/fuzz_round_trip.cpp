// Encrypts arbitrary data under an arbitrary password and decrypts it again: the data must come
// back byte for byte, in a file of the format's size.
#include <cstdlib>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const fuzz::CipherInput input = fuzz::split_input(bytes, size);
  const char* password = input.password.c_str();
  const cipher::ByteBuffer file = cipher::encrypt_buffer(input.data, password, input.algorithm);
  const std::size_t n = input.data.size();
  const std::size_t expected_size = n == 0 ? 0 : input.algorithm == 2 ? n : (n + 4 + 7) / 8 * 8;
  if (file.size() != expected_size) std::abort();
  if (cipher::decrypt_buffer(file, password, input.algorithm) != input.data) std::abort();
  return 0;
}
