#pragma once
// DES key material: the password folded into an 8-byte key, and that key's sixteen round keys
// in the form the block transform reads. Both are process-wide, rebuilt by every DES pass.

#include <array>
#include <cstdint>

namespace cipher {

using DesKey = std::array<std::uint8_t, 8>;
// Two words per round, in the order the rounds are performed. Word 2r holds the 6-bit groups
// for S-boxes 1, 3, 5, 7 in bits 29..24, 21..16, 13..8, 5..0; word 2r + 1 those for S-boxes
// 2, 4, 6, 8 in the same places.
using DesRoundKeys = std::array<std::uint32_t, 32>;
// The schedule as PC-2 gives it: per round, groups 1-4 then 5-8, 24 bits each, first bit high.
using DesRawRoundKeys = std::array<std::uint32_t, 32>;

inline constexpr int kDesEncryptOrder = 0;
inline constexpr int kDesDecryptOrder = 1;

// Read access to the process-wide key material (`des_key`, `des_round_keys`).
const DesKey& current_des_key();
const DesRoundKeys& current_des_round_keys();

// Sets `des_key` to the XOR of the password bytes at positions k, k + 8, ... for each byte k;
// `password` is zero-terminated and never null.
void fold_password_key(const char* password);

// Rebuilds `des_round_keys` from `key`; `direction` 1 gives the decryption order, any other
// value the encryption order. Bit b of key byte k is key bit 8k + b + 1 of the standard.
void des_set_key(const DesKey& key, int direction);

// Moves each round's groups from the raw layout into the `des_round_keys` layout.
void des_cook_key(const DesRawRoundKeys& raw);

// Copies a finished schedule into `des_round_keys`.
void des_load_key(const DesRoundKeys& cooked);

}  // namespace cipher
