#pragma once
// Sizes the stored format can hold: every length is a signed 32-bit count.

#include <cstdint>
#include <limits>

namespace cipher {

// The longest data any operation accepts: DES frames it as a 4-byte header, the data and up to
// 7 zero bytes, and that framed size must still fit a signed 32-bit count.
inline constexpr std::int64_t kMaxFramedSize = std::numeric_limits<std::int32_t>::max() / 8 * 8;
inline constexpr std::int64_t kMaxDataLength = kMaxFramedSize - 4;

}  // namespace cipher
