#pragma once
// The DES block transform (FIPS 46-3) and the ECB pass over a buffer under a password.

#include <array>
#include <cstddef>
#include <cstdint>

#include "cipher/des_key_schedule.h"

namespace cipher {

// A block as two big-endian words: [0] is bytes 0..3, [1] bytes 4..7.
using DesBlockWords = std::array<std::uint32_t, 2>;

// The first half of a pass: keys the process-wide schedule from `password` (zero-terminated)
// for encrypting (`encrypt` non-zero) or decrypting (0).
void des_key_pass(const char* password, int encrypt);

// The second half: `blocks` 8-byte blocks from `source` into `destination` under the current
// round keys, each on its own. The two are the same bytes or do not overlap.
void des_transform_blocks(const std::uint8_t* source, std::uint8_t* destination,
                          std::size_t blocks);

// One block under the current round keys; `source` and `destination` may be the same bytes.
void des_process_block(const std::uint8_t* source, std::uint8_t* destination);

void des_pack_block(const std::uint8_t* bytes, DesBlockWords& words);
void des_unpack_block(const DesBlockWords& words, std::uint8_t* bytes);

// The cipher proper on one block: initial permutation, sixteen rounds, final permutation.
void des_rounds(DesBlockWords& words, const DesRoundKeys& round_keys);

}  // namespace cipher
