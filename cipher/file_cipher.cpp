#include "cipher/file_cipher.h"

#include <algorithm>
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

// An empty working copy with room for `capacity` bytes, or none when that cannot be allocated.
// Filling it within that room allocates nothing more.
std::optional<ByteBuffer> allocate_working_copy(std::int32_t capacity) {
  try {
    ByteBuffer work;
    work.reserve(static_cast<std::size_t>(capacity));
    return work;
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

ByteBuffer rc4_transform(const ByteBuffer& data, const char* password) {
  const auto n = signed_count(data.size());
  if (!n) return {};
  Rc4State state;
  rc4_init(reinterpret_cast<const std::uint8_t*>(password), key_length(password), state);
  auto work = allocate_working_copy(*n);
  if (!work) return {};
  work->assign(data.begin(), data.end());
  rc4_apply(work->data(), *n, state);
  return make_result_buffer(std::move(*work), 0, *n);
}

ByteBuffer des_encrypt_frame(const ByteBuffer& data, const char* password) {
  const auto framed_size = des_framed_size(data.size());
  if (!framed_size) return {};
  auto work = allocate_working_copy(*framed_size);
  if (!work) return {};
  work->resize(4);
  des_write_length(work->data(), static_cast<std::int32_t>(data.size()));
  work->insert(work->end(), data.begin(), data.end());
  work->resize(static_cast<std::size_t>(*framed_size));  // the zero fill
  des_encrypt_blocks(work->data(), *framed_size, password);
  return make_result_buffer(std::move(*work), 0, *framed_size);
}

ByteBuffer des_decrypt_frame(const ByteBuffer& data, const char* password) {
  const auto n = signed_count(data.size());
  if (!n || *n % 8 != 0) return {};
  auto work = allocate_working_copy(*n);
  if (!work) return {};
  work->assign(data.begin(), data.end());
  des_decrypt_blocks(work->data(), *n, password);
  const auto length = des_read_length(work->data(), *n);
  if (!length) return {};
  return make_result_buffer(std::move(*work), 4, *length);
}

}  // namespace

ByteBuffer make_result_buffer(ByteBuffer&& work, std::int32_t offset, std::int32_t count) {
  if (count <= 0) return {};
  work.erase(work.begin(), work.begin() + offset);
  work.resize(static_cast<std::size_t>(count));
  return std::move(work);
}

ByteBuffer transform_buffer(const ByteBuffer& data, const char* password, int algorithm,
                            bool encrypt) {
  if (data.empty()) return {};
  if (algorithm == kRc4Algorithm) return rc4_transform(data, password);
  return encrypt ? des_encrypt_frame(data, password) : des_decrypt_frame(data, password);
}

ByteBuffer encrypt_buffer(const ByteBuffer& data, const char* password, int algorithm) {
  return transform_buffer(data, password, algorithm, true);
}

ByteBuffer decrypt_buffer(const ByteBuffer& data, const char* password, int algorithm) {
  return transform_buffer(data, password, algorithm, false);
}

}  // namespace cipher
