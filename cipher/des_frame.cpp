#include "cipher/des_frame.h"

#include <limits>

#include "cipher/format_limits.h"

namespace cipher {

std::optional<std::int32_t> signed_count(std::size_t n) {
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

std::optional<std::int32_t> des_framed_size(std::size_t n) {
  if (n == 0 || n > static_cast<std::size_t>(kMaxDataLength)) return std::nullopt;
  return static_cast<std::int32_t>((n + 4 + 7) / 8 * 8);
}

DesFrameLayout des_frame_layout(std::size_t n) {
  if (n <= 4) return {1, 0, 0};
  const std::size_t whole_blocks = (n - 4) / 8;
  const std::size_t tail = (n - 4) % 8;
  return {1 + whole_blocks + (tail != 0 ? 1 : 0), whole_blocks, tail};
}

void des_write_length(std::uint8_t* frame, std::int32_t n) {
  const auto bits = static_cast<std::uint32_t>(n);
  for (int k = 0; k < 4; ++k) frame[k] = static_cast<std::uint8_t>(bits >> (8 * k));
}

std::optional<std::int32_t> des_read_length(const std::uint8_t* frame, std::int32_t framed_size) {
  std::uint32_t bits = 0;
  for (int k = 0; k < 4; ++k) bits |= std::uint32_t{frame[k]} << (8 * k);
  const auto h = static_cast<std::int32_t>(bits);
  // h + 12 is taken in 64 bits: a header near the top of the range must not overflow.
  if (h <= 0) return std::nullopt;
  if (framed_size >= std::int64_t{h} + 12) return std::nullopt;
  if (h > framed_size - 4) return std::nullopt;
  return h;
}

}  // namespace cipher
