// Decrypts arbitrary bytes under arbitrary passwords with both algorithms: nothing may crash or
// read outside its buffers, and a DES result is never longer than its input.
#include <cstdlib>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const fuzz::CipherInput input = fuzz::split_input(bytes, size);
  const cipher::ByteBuffer out =
      cipher::decrypt_buffer(input.data, input.password.c_str(), input.algorithm);
  const bool rc4 = input.algorithm == 2;
  if (rc4 && out.size() != input.data.size()) std::abort();
  if (!rc4 && !out.empty() && (out.size() + 4 > input.data.size() || input.data.size() % 8 != 0)) {
    std::abort();
  }
  return 0;
}
