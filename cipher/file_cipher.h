#pragma once
// The file cipher: whole buffers encrypted and decrypted under a password with DES or RC4,
// in the stored file format.

#include "cipher/byte_buffer.h"

namespace cipher {

// `password` is the zero-terminated password in the ANSI code page (GBK). `algorithm` 2 selects
// RC4; every other value selects DES. Every failure gives the empty buffer.
ByteBuffer encrypt_buffer(const ByteBuffer& data, const char* password, int algorithm = 1);
ByteBuffer decrypt_buffer(const ByteBuffer& data, const char* password, int algorithm = 1);

}  // namespace cipher
