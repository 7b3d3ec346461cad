#pragma once
// Sizes the stored format can hold: every length is a signed 32-bit count.

#include <cstdint>
#include <limits>

namespace cipher {

// The largest count the format holds: the longest RC4 file, and the longest data RC4 encrypts.
inline constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
// The longest DES file: a whole number of 8-byte blocks within that count.
inline constexpr std::int64_t kMaxFramedSize = kMaxCount / 8 * 8;
// The longest data DES encrypts: a 4-byte header, the data and up to 7 zero bytes make a frame
// that must still fit the count.
inline constexpr std::int64_t kMaxDataLength = kMaxFramedSize - 4;

}  // namespace cipher
