#include "cipher/des_key_schedule.h"

#include "cipher/des_fips_tables.h"

namespace cipher {
namespace {

// The key material of the last DES pass; zero until the first one.
DesKey des_key{};
DesRoundKeys des_round_keys{};

// clang-format off

// Mask of bit l mod 8 within a key byte. Bits are numbered from the least significant one,
// where the standard numbers them from the most significant: every stored file depends on it.
constexpr std::array<std::uint16_t, 8> kByteMask = {
    0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80,
};

// Mask of position j (0..23) of a PC-2 entry within its half of the raw round key.
constexpr std::array<std::uint32_t, 24> kWordMask = {
    0x800000, 0x400000, 0x200000, 0x100000, 0x080000, 0x040000, 0x020000, 0x010000,
    0x008000, 0x004000, 0x002000, 0x001000, 0x000800, 0x000400, 0x000200, 0x000100,
    0x000080, 0x000040, 0x000020, 0x000010, 0x000008, 0x000004, 0x000002, 0x000001,
};

// clang-format on

// C0 (bits 0..27) and D0 (bits 28..55), one bit per entry.
using KeyBits = std::array<std::uint8_t, 56>;

// PC-1: picks the 56 key bits that reach the round keys.
KeyBits select_key_bits(const DesKey& key) {
  KeyBits selected{};
  for (std::size_t j = 0; j < selected.size(); ++j) {
    const unsigned l = fips::kPc1[j];
    selected[j] = (key[l / 8] & kByteMask[l % 8]) != 0 ? 1 : 0;
  }
  return selected;
}

// Rotates C and D left by `count` positions each (28 gives them back unchanged).
KeyBits rotate_halves(const KeyBits& selected, unsigned count) {
  KeyBits rotated{};
  for (unsigned j = 0; j < 28; ++j) {
    const unsigned from = j + count;
    rotated[j] = selected[from < 28 ? from : from - 28];
  }
  for (unsigned j = 28; j < 56; ++j) {
    const unsigned from = j + count;
    rotated[j] = selected[from < 56 ? from : from - 28];
  }
  return rotated;
}

// PC-2: one round key as two raw words, groups 1-4 in the first and 5-8 in the second.
void set_raw_pair(const KeyBits& rotated, std::uint32_t& first, std::uint32_t& second) {
  first = 0;
  second = 0;
  for (std::size_t j = 0; j < 24; ++j) {
    if (rotated[fips::kPc2[j]]) first |= kWordMask[j];
    if (rotated[fips::kPc2[j + 24]]) second |= kWordMask[j];
  }
}

}  // namespace

const DesKey& current_des_key() { return des_key; }

const DesRoundKeys& current_des_round_keys() { return des_round_keys; }

void fold_password_key(const char* password) {
  des_key.fill(0);
  for (std::size_t n = 0; password[n] != '\0'; ++n) {
    des_key[n % 8] ^= static_cast<std::uint8_t>(password[n]);
  }
}

void des_set_key(const DesKey& key, int direction) {
  const KeyBits selected = select_key_bits(key);
  DesRawRoundKeys raw{};
  for (unsigned round = 1; round <= 16; ++round) {
    const KeyBits rotated = rotate_halves(selected, fips::kTotalRotation[round - 1]);
    const unsigned pair = direction == kDesDecryptOrder ? 16 - round : round - 1;
    set_raw_pair(rotated, raw[2 * pair], raw[2 * pair + 1]);
  }
  des_cook_key(raw);
}

void des_cook_key(const DesRawRoundKeys& raw) {
  DesRoundKeys cooked{};
  for (std::size_t r = 0; r < 16; ++r) {
    const std::uint32_t r0 = raw[2 * r];
    const std::uint32_t r1 = raw[2 * r + 1];
    cooked[2 * r] = ((r0 & 0x00FC0000u) << 6) | ((r0 & 0x00000FC0u) << 10) |
                    ((r1 & 0x00FC0000u) >> 10) | ((r1 & 0x00000FC0u) >> 6);
    cooked[2 * r + 1] = ((r0 & 0x0003F000u) << 12) | ((r0 & 0x0000003Fu) << 16) |
                        ((r1 & 0x0003F000u) >> 4) | (r1 & 0x0000003Fu);
  }
  des_load_key(cooked);
}

void des_load_key(const DesRoundKeys& cooked) { des_round_keys = cooked; }

}  // namespace cipher
