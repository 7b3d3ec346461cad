#pragma once
// The RC4 stream cipher: key setup and the keystream XORed over bytes in place.

#include <array>
#include <cstdint>

namespace cipher {

struct Rc4State {
  std::array<std::uint8_t, 256> S;
  std::uint8_t i;
  std::uint8_t j;
};

// Sets up `state` from the first `key_length` bytes of `key`. A length of 0 or less leaves the
// identity permutation and does not read the key.
void rc4_init(const std::uint8_t* key, std::int32_t key_length, Rc4State& state);

// XORs the next `length` keystream bytes into `data`; a further call continues the keystream.
void rc4_apply(std::uint8_t* data, std::int32_t length, Rc4State& state);

// The same from `source` into `destination` (`length` bytes each; they may be the same bytes).
void rc4_apply(const std::uint8_t* source, std::uint8_t* destination, std::int32_t length,
               Rc4State& state);

inline void swap_bytes(std::uint8_t& a, std::uint8_t& b) {
  const std::uint8_t t = a;
  a = b;
  b = t;
}

}  // namespace cipher
