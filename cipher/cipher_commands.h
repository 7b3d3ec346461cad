#pragma once
// The common body behind encrypt_buffer and decrypt_buffer.

#include <cstdint>

#include "cipher/file_cipher.h"

namespace cipher {

inline constexpr int kRc4Algorithm = 2;

// Chooses the algorithm (2 is RC4, every other value DES), frames or unframes the data under
// DES, and transforms a private working copy. Every failure gives the empty buffer.
ByteBuffer transform_buffer(const ByteBuffer& data, const char* password, int algorithm,
                            bool encrypt);

// Turns a working copy into the result: its `count` bytes from `offset` on, in place, so no
// third buffer is needed. A count of 0 or less gives the empty buffer and releases the copy.
ByteBuffer make_result_buffer(ByteBuffer&& work, std::int32_t offset, std::int32_t count);

}  // namespace cipher
