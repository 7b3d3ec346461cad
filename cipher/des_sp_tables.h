#pragma once
// The combined S-box and permutation tables of the DES round function: entry v of table n is
// S-box n's output for the 6-bit input v, moved through the permutation P and rotated left by
// one bit, the form in which the rounds hold their halves. Built once, at compile time, from
// the FIPS 46-3 S-boxes and P.

#include <array>
#include <bit>
#include <cstdint>

#include "cipher/des_fips_tables.h"

namespace cipher {

using SpTable = std::array<std::uint32_t, 64>;
using SpTables = std::array<SpTable, 8>;  // [0] is table 1, for S-box 1

// One entry: `sbox` 1..8, `input` the S-box input with its first bit in bit 5 and its last in
// bit 0 (row from the outer bits, column from the inner four).
constexpr std::uint32_t des_sp_entry(int sbox, unsigned input) {
  const unsigned row = ((input >> 4) & 2u) | (input & 1u);
  const unsigned column = (input >> 1) & 15u;
  const std::uint32_t value = fips::kSBoxes[sbox - 1][16 * row + column];
  // Position k (1 = most significant) of a word is bit 32 - k.
  const std::uint32_t placed = value << (32 - 4 * sbox);
  std::uint32_t permuted = 0;
  for (int position = 1; position <= 32; ++position) {
    if ((placed >> (32 - fips::kP[position - 1])) & 1u) permuted |= 1u << (32 - position);
  }
  return std::rotl(permuted, 1);
}

constexpr SpTables make_des_sp_tables() {
  SpTables tables{};
  for (int sbox = 1; sbox <= 8; ++sbox) {
    for (unsigned input = 0; input < 64; ++input) {
      tables[sbox - 1][input] = des_sp_entry(sbox, input);
    }
  }
  return tables;
}

inline constexpr SpTables des_sp_tables = make_des_sp_tables();

}  // namespace cipher
