#include "cipher/file_cipher.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include "cipher/cipher_commands.h"
#include "cipher/des_block.h"
#include "cipher/des_frame.h"
#include "cipher/rc4.h"

namespace cipher {
namespace {

using Block = std::array<std::uint8_t, 8>;

// A result of `size` bytes (at least 1) whose bytes are still to be written, or none when it
// cannot be allocated.
std::optional<ByteBuffer> allocate_result(std::int32_t size) {
  try {
    return ByteBuffer(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

// The RC4 key length of a password: its bytes before the terminating zero. RC4 reads at most
// 256 of them, so a longer count loses nothing by being capped.
std::int32_t key_length(const char* password) {
  const std::size_t length = std::strlen(password);
  return static_cast<std::int32_t>(
      std::min<std::size_t>(length, std::numeric_limits<std::int32_t>::max()));
}

ByteBuffer rc4_buffer(const ByteBuffer& data, const char* password) {
  const auto n = signed_count(data.size());
  if (!n) return {};
  Rc4State state;
  rc4_init(reinterpret_cast<const std::uint8_t*>(password), key_length(password), state);
  auto result = allocate_result(*n);
  if (!result) return {};
  rc4_apply(data.data(), result->data(), *n, state);
  return std::move(*result);
}

// Enciphers the frame of the data straight into the file: the first block and a last partial
// block are put together on the side, every block between comes from the data as it stands.
ByteBuffer des_encrypt_frame(const ByteBuffer& data, const char* password) {
  const auto framed_size = des_framed_size(data.size());
  if (!framed_size) return {};
  auto file = allocate_result(*framed_size);
  if (!file) return {};
  const std::uint8_t* in = data.data();
  std::uint8_t* out = file->data();
  const DesFrameLayout layout = des_frame_layout(data.size());
  Block first{};  // the zero fill of a frame of 1 to 3 data bytes
  des_write_length(first.data(), static_cast<std::int32_t>(data.size()));
  std::memcpy(first.data() + 4, in, std::min<std::size_t>(data.size(), 4));
  des_key_pass(password, 1);
  des_transform_blocks(first.data(), out, 1);
  if (layout.whole_blocks != 0) des_transform_blocks(in + 4, out + 8, layout.whole_blocks);
  if (layout.tail != 0) {
    Block last{};  // the zero fill
    const std::size_t at = 4 + 8 * layout.whole_blocks;
    std::memcpy(last.data(), in + at, layout.tail);
    des_transform_blocks(last.data(), out + at + 4, 1);
  }
  return std::move(*file);
}

// Deciphers the first block on the side and tests its length header; only then is the result
// allocated, at the declared length, and every later block deciphered straight to its place in
// it, four bytes before its place in the file. The last block's bytes beyond the declared
// length (the zero fill) are dropped unexamined.
ByteBuffer des_decrypt_frame(const ByteBuffer& data, const char* password) {
  const auto n = signed_count(data.size());
  if (!n || *n % 8 != 0) return {};
  const std::uint8_t* in = data.data();
  des_key_pass(password, 0);
  Block first;
  des_transform_blocks(in, first.data(), 1);
  const auto length = des_read_length(first.data(), *n);
  if (!length) return {};
  auto result = allocate_result(*length);
  if (!result) return {};
  std::uint8_t* out = result->data();
  const DesFrameLayout layout = des_frame_layout(static_cast<std::size_t>(*length));
  std::memcpy(out, first.data() + 4, std::min<std::size_t>(static_cast<std::size_t>(*length), 4));
  if (layout.whole_blocks != 0) des_transform_blocks(in + 8, out + 4, layout.whole_blocks);
  if (layout.tail != 0) {
    Block last;
    const std::size_t at = 4 + 8 * layout.whole_blocks;
    des_transform_blocks(in + at + 4, last.data(), 1);
    std::memcpy(out + at, last.data(), layout.tail);
  }
  return std::move(*result);
}

}  // namespace

ByteBuffer transform_buffer(const ByteBuffer& data, const char* password, int algorithm,
                            bool encrypt) {
  if (data.empty()) return {};
  if (algorithm == kRc4Algorithm) return rc4_buffer(data, password);
  return encrypt ? des_encrypt_frame(data, password) : des_decrypt_frame(data, password);
}

ByteBuffer encrypt_buffer(const ByteBuffer& data, const char* password, int algorithm) {
  return transform_buffer(data, password, algorithm, true);
}

ByteBuffer decrypt_buffer(const ByteBuffer& data, const char* password, int algorithm) {
  return transform_buffer(data, password, algorithm, false);
}

}  // namespace cipher
