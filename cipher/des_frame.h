#pragma once
// The DES frame of the stored format: a 4-byte little-endian signed length, the data, and zero
// bytes up to a multiple of 8. Every count in the format is a signed 32-bit number.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace cipher {

// n as a signed 32-bit count, or none when it does not fit.
std::optional<std::int32_t> signed_count(std::size_t n);

// The framed size of n data bytes (n + 4 raised to a multiple of 8), or none when n is 0 or the
// frame would not fit a signed 32-bit count.
std::optional<std::int32_t> des_framed_size(std::size_t n);

// Where n data bytes (at least 1) lie in the blocks of their frame. Block 0 holds the header
// and the first min(n, 4) data bytes; each of the `whole_blocks` blocks after it holds eight
// data bytes, block k the data bytes 8k - 4 to 8k + 3; when `tail` is not 0, one last block
// holds the remaining `tail` data bytes (1 to 7) and the zero fill.
struct DesFrameLayout {
  std::size_t blocks;
  std::size_t whole_blocks;
  std::size_t tail;
};
DesFrameLayout des_frame_layout(std::size_t n);

// Stores the length header at the start of a frame.
void des_write_length(std::uint8_t* frame, std::int32_t n);

// The data length that a deciphered frame of `framed_size` bytes (a multiple of 8, at least 8)
// declares, or none when the header is not the length of such a frame: it must lie between
// framed_size - 11 and framed_size - 4, and be at least 1.
std::optional<std::int32_t> des_read_length(const std::uint8_t* frame, std::int32_t framed_size);

}  // namespace cipher
