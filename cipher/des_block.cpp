#include "cipher/des_block.h"

#include <bit>
#include <cstddef>

#include "cipher/des_sp_tables.h"

namespace cipher {
namespace {

// Blocks carried through the rounds together by the ECB pass. Each round of one block waits on
// the round before it; independent blocks side by side keep the processor busy meanwhile.
constexpr std::size_t kLanes = 4;

// One word per block, for `N` blocks transformed side by side.
template <std::size_t N>
using Lanes = std::array<std::uint32_t, N>;

// The SP tables indexed by a whole byte: entry v of a wide table is entry v mod 64 of its SP
// table, so the two bits above each 6-bit field need no mask.
using WideSpTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr WideSpTables make_wide_sp_tables() {
  WideSpTables wide{};
  for (std::size_t n = 0; n < 8; ++n) {
    for (std::size_t v = 0; v < 256; ++v) wide[n][v] = des_sp_tables[n][v & 0x3F];
  }
  return wide;
}

constexpr WideSpTables kWideSpTables = make_wide_sp_tables();

// Exchanges the bits of b selected by m with the bits of a selected by m << s.
[[gnu::always_inline]] inline void exchange(std::uint32_t& a, std::uint32_t& b, int s,
                                            std::uint32_t m) {
  const std::uint32_t t = ((a >> s) ^ b) & m;
  b ^= t;
  a ^= t << s;
}

// The lane loops below are unrolled by pragma: left as loops, GCC at -O2 turns them into vector
// code that moves every word in and out of vector registers around each table lookup.

// IP, leaving both halves rotated left by one bit.
template <std::size_t N>
[[gnu::always_inline]] inline void initial_permutation(Lanes<N>& l, Lanes<N>& r) {
#pragma GCC unroll 8
  for (std::size_t k = 0; k < N; ++k) {
    exchange(l[k], r[k], 4, 0x0F0F0F0Fu);
    exchange(l[k], r[k], 16, 0x0000FFFFu);
    exchange(r[k], l[k], 2, 0x33333333u);
    exchange(r[k], l[k], 8, 0x00FF00FFu);
    r[k] = std::rotl(r[k], 1);
    const std::uint32_t t = (l[k] ^ r[k]) & 0xAAAAAAAAu;
    l[k] = std::rotl(l[k] ^ t, 1);
    r[k] ^= t;
  }
}

// IP^-1 from the rotated halves.
template <std::size_t N>
[[gnu::always_inline]] inline void final_permutation(Lanes<N>& l, Lanes<N>& r) {
#pragma GCC unroll 8
  for (std::size_t k = 0; k < N; ++k) {
    r[k] = std::rotr(r[k], 1);
    const std::uint32_t t = (l[k] ^ r[k]) & 0xAAAAAAAAu;
    l[k] = std::rotr(l[k] ^ t, 1);
    r[k] ^= t;
    exchange(l[k], r[k], 8, 0x00FF00FFu);
    exchange(l[k], r[k], 2, 0x33333333u);
    exchange(r[k], l[k], 16, 0x0000FFFFu);
    exchange(r[k], l[k], 4, 0x0F0F0F0Fu);
  }
}

// f(half, round key) by eight SP lookups; each byte of a and b holds one S-box input in its low
// six bits.
[[gnu::always_inline]] inline std::uint32_t feistel(std::uint32_t half, std::uint32_t ka,
                                                    std::uint32_t kb) {
  const std::uint32_t a = std::rotr(half, 4) ^ ka;
  const std::uint32_t b = half ^ kb;
  const WideSpTables& sp = kWideSpTables;
  return sp[0][a >> 24] ^ sp[2][(a >> 16) & 0xFF] ^ sp[4][(a >> 8) & 0xFF] ^ sp[6][a & 0xFF] ^
         sp[1][b >> 24] ^ sp[3][(b >> 16) & 0xFF] ^ sp[5][(b >> 8) & 0xFF] ^ sp[7][b & 0xFF];
}

// IP, eight double rounds with the halves taking turns in place, IP^-1.
template <std::size_t N>
[[gnu::always_inline]] inline void rounds(Lanes<N>& l, Lanes<N>& r, const DesRoundKeys& keys) {
  initial_permutation(l, r);
#pragma GCC unroll 2
  for (std::size_t p = 0; p < 8; ++p) {
    const std::uint32_t* key = &keys[4 * p];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < N; ++k) l[k] ^= feistel(r[k], key[0], key[1]);
#pragma GCC unroll 8
    for (std::size_t k = 0; k < N; ++k) r[k] ^= feistel(l[k], key[2], key[3]);
  }
  final_permutation(l, r);
}

std::uint32_t load_big_endian(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

void store_big_endian(std::uint32_t word, std::uint8_t* bytes) {
  bytes[0] = static_cast<std::uint8_t>(word >> 24);
  bytes[1] = static_cast<std::uint8_t>(word >> 16);
  bytes[2] = static_cast<std::uint8_t>(word >> 8);
  bytes[3] = static_cast<std::uint8_t>(word);
}

// kLanes consecutive blocks: the same bytes as des_process_block on each. Every source byte is
// read before any destination byte is written.
void process_lanes(const std::uint8_t* source, std::uint8_t* destination,
                   const DesRoundKeys& keys) {
  Lanes<kLanes> l;
  Lanes<kLanes> r;
#pragma GCC unroll 8
  for (std::size_t k = 0; k < kLanes; ++k) {
    l[k] = load_big_endian(source + 8 * k);
    r[k] = load_big_endian(source + 8 * k + 4);
  }
  rounds(l, r, keys);
#pragma GCC unroll 8
  for (std::size_t k = 0; k < kLanes; ++k) {
    store_big_endian(r[k], destination + 8 * k);
    store_big_endian(l[k], destination + 8 * k + 4);
  }
}

}  // namespace

void des_pack_block(const std::uint8_t* bytes, DesBlockWords& words) {
  words[0] = load_big_endian(bytes);
  words[1] = load_big_endian(bytes + 4);
}

void des_unpack_block(const DesBlockWords& words, std::uint8_t* bytes) {
  store_big_endian(words[0], bytes);
  store_big_endian(words[1], bytes + 4);
}

void des_rounds(DesBlockWords& words, const DesRoundKeys& round_keys) {
  Lanes<1> l{words[0]};
  Lanes<1> r{words[1]};
  rounds(l, r, round_keys);
  // The output block is R16 L16: the halves change places.
  words = {r[0], l[0]};
}

void des_process_block(const std::uint8_t* source, std::uint8_t* destination) {
  DesBlockWords words;
  des_pack_block(source, words);
  des_rounds(words, current_des_round_keys());
  des_unpack_block(words, destination);
}

void des_key_pass(const char* password, int encrypt) {
  fold_password_key(password);
  des_set_key(current_des_key(), encrypt != 0 ? kDesEncryptOrder : kDesDecryptOrder);
}

void des_transform_blocks(const std::uint8_t* source, std::uint8_t* destination,
                          std::size_t blocks) {
  const DesRoundKeys& keys = current_des_round_keys();
  std::size_t k = 0;
  for (; k + kLanes <= blocks; k += kLanes) {
    process_lanes(source + 8 * k, destination + 8 * k, keys);
  }
  for (; k < blocks; ++k) des_process_block(source + 8 * k, destination + 8 * k);
}

}  // namespace cipher
