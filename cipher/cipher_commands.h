#pragma once
// The common body behind encrypt_buffer and decrypt_buffer.

#include "cipher/file_cipher.h"

namespace cipher {

inline constexpr int kRc4Algorithm = 2;

// Chooses the algorithm (2 is RC4, every other value DES), frames or unframes the data under
// DES, and transforms it from the input straight into the result. Every failure gives the
// empty buffer.
ByteBuffer transform_buffer(const ByteBuffer& data, const char* password, int algorithm,
                            bool encrypt);

}  // namespace cipher
