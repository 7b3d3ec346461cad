#include "cipher/des_key_schedule.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/cipher/hex.h"

namespace cipher {
namespace {

using test::from_hex;
using test::reverse_bits;
using test::to_hex;

std::string folded(const std::string& password) {
  fold_password_key(password.c_str());
  return to_hex(current_des_key().data(), 8);
}

TEST(DesKeySchedule, PasswordFoldsByXorIntoEightBytes) {
  struct Case {
    std::string password;
    const char* key;
  };
  const Case cases[] = {
      {"", "0000000000000000"},
      {"abc", "6162630000000000"},
      {"12345678", "3132333435363738"},
      {"123456789", "0832333435363738"},          // '1' ^ '9'
      {"abcdefghabcdefgh", "0000000000000000"},   // the second half cancels the first
      {"\xC4\xE3\xBA\xC3", "c4e3bac300000000"},   // GBK bytes are taken unsigned
      {"abcdefghijklmnopq", "7908080808080818"},  // byte 0 folds three bytes
  };
  for (const Case& c : cases) EXPECT_EQ(folded(c.password), c.key) << c.password;
  // Positions n and n + 8 are interchangeable.
  EXPECT_EQ(folded("abcdefghABCDEFGH"), folded("AbcdefghaBCDEFGH"));
}

// The round keys K1..K16 of the standard, groups B1..B8 in order, for key 133457799BBCDFF1.
// clang-format off
const std::uint8_t kRoundKeys133457799BBCDFF1[16][8] = {
    {0b000110, 0b110000, 0b001011, 0b101111, 0b111111, 0b000111, 0b000001, 0b110010},
    {0b011110, 0b011010, 0b111011, 0b011001, 0b110110, 0b111100, 0b100111, 0b100101},
    {0b010101, 0b011111, 0b110010, 0b001010, 0b010000, 0b101100, 0b111110, 0b011001},
    {0b011100, 0b101010, 0b110111, 0b010110, 0b110110, 0b110011, 0b010100, 0b011101},
    {0b011111, 0b001110, 0b110000, 0b000111, 0b111010, 0b110101, 0b001110, 0b101000},
    {0b011000, 0b111010, 0b010100, 0b111110, 0b010100, 0b000111, 0b101100, 0b101111},
    {0b111011, 0b001000, 0b010010, 0b110111, 0b111101, 0b100001, 0b100010, 0b111100},
    {0b111101, 0b111000, 0b101000, 0b111010, 0b110000, 0b010011, 0b101111, 0b111011},
    {0b111000, 0b001101, 0b101111, 0b101011, 0b111011, 0b011110, 0b011110, 0b000001},
    {0b101100, 0b011111, 0b001101, 0b000111, 0b101110, 0b100100, 0b011001, 0b001111},
    {0b001000, 0b010101, 0b111111, 0b010011, 0b110111, 0b101101, 0b001110, 0b000110},
    {0b011101, 0b010111, 0b000111, 0b110101, 0b100101, 0b000110, 0b011111, 0b101001},
    {0b100101, 0b111100, 0b010111, 0b010001, 0b111110, 0b101011, 0b101001, 0b000001},
    {0b010111, 0b110100, 0b001110, 0b110111, 0b111100, 0b101110, 0b011100, 0b111010},
    {0b101111, 0b111001, 0b000110, 0b001101, 0b001111, 0b010011, 0b111100, 0b001010},
    {0b110010, 0b110011, 0b110110, 0b001011, 0b000011, 0b100001, 0b011111, 0b110101},
};
// clang-format on

// Group n (1..8) of the round key in pair `pair` of the round-key layout.
unsigned group(const DesRoundKeys& keys, int pair, int n) {
  const std::uint32_t word = keys[2 * pair + (n % 2 == 0 ? 1 : 0)];
  const int field = (n - 1) / 2;  // 0 is bits 29..24
  return (word >> (24 - 8 * field)) & 0x3F;
}

DesKey bit_reversed(const ByteBuffer& standard_key) {
  DesKey key;
  for (int k = 0; k < 8; ++k) key[k] = reverse_bits(standard_key[k]);
  return key;
}

TEST(DesKeySchedule, RoundKeysAreTheStandardsThroughTheBitReversedKey) {
  const DesKey key = bit_reversed(from_hex("133457799BBCDFF1"));
  for (int direction : {kDesEncryptOrder, kDesDecryptOrder}) {
    des_set_key(key, direction);
    const DesRoundKeys& keys = current_des_round_keys();
    for (int pair = 0; pair < 16; ++pair) {
      const int round = direction == kDesEncryptOrder ? pair : 15 - pair;
      for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(group(keys, pair, n), kRoundKeys133457799BBCDFF1[round][n - 1])
            << "direction " << direction << " pair " << pair << " group " << n;
      }
      EXPECT_EQ(keys[2 * pair] & 0xC0C0C0C0u, 0u);
      EXPECT_EQ(keys[2 * pair + 1] & 0xC0C0C0C0u, 0u);
    }
  }
}

TEST(DesKeySchedule, EveryDirectionButOneGivesTheEncryptionOrder) {
  const DesKey key = bit_reversed(from_hex("133457799BBCDFF1"));
  des_set_key(key, kDesEncryptOrder);
  const DesRoundKeys encrypt_order = current_des_round_keys();
  for (int direction : {2, -1, 1000}) {
    des_set_key(key, direction);
    EXPECT_EQ(current_des_round_keys(), encrypt_order) << direction;
  }
}

TEST(DesKeySchedule, OnlyTheTopBitOfEachKeyByteIsIgnored) {
  const DesKey base = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
  des_set_key(base, kDesEncryptOrder);
  const DesRoundKeys expected = current_des_round_keys();
  for (int byte = 0; byte < 8; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      DesKey flipped = base;
      flipped[byte] ^= static_cast<std::uint8_t>(1u << bit);
      des_set_key(flipped, kDesEncryptOrder);
      if (bit == 7) {
        EXPECT_EQ(current_des_round_keys(), expected) << byte;
      } else {
        EXPECT_NE(current_des_round_keys(), expected) << byte << "." << bit;
      }
    }
  }
}

TEST(DesKeySchedule, EmptyPasswordGivesAllZeroRoundKeys) {
  for (int direction : {kDesEncryptOrder, kDesDecryptOrder}) {
    des_set_key(DesKey{0xFF}, direction);  // leave something behind first
    fold_password_key("");
    des_set_key(current_des_key(), direction);
    EXPECT_EQ(current_des_round_keys(), DesRoundKeys{});
  }
}

}  // namespace
}  // namespace cipher
