#pragma once
// The DES pass as the cipher runs it, over a whole buffer: the schedule keyed from the password,
// then every 8-byte block from the buffer into a new one.

#include "cipher/byte_buffer.h"
#include "cipher/des_block.h"

namespace cipher::test {

// `encrypt` 1 encrypts, 0 decrypts. Bytes after the last whole block are dropped.
inline ByteBuffer des_pass(const ByteBuffer& bytes, const char* password, int encrypt) {
  ByteBuffer out(bytes.size() / 8 * 8);
  des_key_pass(password, encrypt);
  des_transform_blocks(bytes.data(), out.data(), out.size() / 8);
  return out;
}

}  // namespace cipher::test
