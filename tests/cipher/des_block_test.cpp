#include "cipher/des_block.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "cipher/des_fips_tables.h"
#include "cipher/des_sp_tables.h"
#include "tests/cipher/des_pass.h"
#include "tests/cipher/hex.h"

namespace cipher {
namespace {

using test::des_pass;
using test::from_hex;
using test::reverse_bits;
using test::to_hex;

TEST(DesSpTables, FirstEntriesAreTheKnownValues) {
  const std::uint32_t entry0[8] = {0x01010400, 0x80108020, 0x00000208, 0x00802001,
                                   0x00000100, 0x20000010, 0x00200000, 0x10001040};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(des_sp_tables[n][0], entry0[n]) << "table " << n + 1;
}

// Undoes the rotation and P of every entry and finds the S-box value again, in the S-box's own
// four positions.
TEST(DesSpTables, EveryEntryIsItsSBoxValueThroughP) {
  std::uint32_t covered = 0;
  for (int n = 1; n <= 8; ++n) {
    std::uint32_t table_bits = 0;
    for (unsigned v = 0; v < 64; ++v) {
      const std::uint32_t standard = std::rotr(des_sp_tables[n - 1][v], 1);
      table_bits |= des_sp_tables[n - 1][v];
      unsigned value = 0;
      for (int out = 1; out <= 32; ++out) {
        if (((standard >> (32 - out)) & 1u) == 0) continue;
        const int in = fips::kP[out - 1];
        ASSERT_TRUE(in >= 4 * n - 3 && in <= 4 * n) << "table " << n << " entry " << v;
        value |= 1u << (4 * n - in);
      }
      const unsigned row = (v & 0x20 ? 2 : 0) | (v & 1);
      const unsigned column = (v >> 1) & 0xF;
      EXPECT_EQ(value, fips::kSBoxes[n - 1][16 * row + column]) << "table " << n << " entry " << v;
    }
    EXPECT_EQ(std::popcount(table_bits), 4) << "table " << n;
    EXPECT_EQ(covered & table_bits, 0u) << "table " << n;
    covered |= table_bits;
  }
  EXPECT_EQ(covered, 0xFFFFFFFFu);
}

DesKey bit_reversed(const ByteBuffer& standard_key) {
  DesKey key;
  for (int k = 0; k < 8; ++k) key[k] = reverse_bits(standard_key[k]);
  return key;
}

struct KnownAnswer {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Published DES known answers (FIPS 46-3 worked example, NBS validation set, and others).
const KnownAnswer kKnownAnswers[] = {
    {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
    {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},
    {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"},
    {"8001010101010101", "0000000000000000", "95a8d72813daa94d"},
    {"0000000000000000", "0000000000000000", "8ca64de9c1b123a7"},
    {"7ca110454a1a6e57", "01a1d6d039776742", "690f5b0d9a26939b"},
    {"0131d9619dc1376e", "5cd54ca83def57da", "7a389d10354bd271"},
};

TEST(DesBlock, KnownAnswersBothWaysUnderTheBitReversedKey) {
  for (const KnownAnswer& v : kKnownAnswers) {
    const DesKey key = bit_reversed(from_hex(v.key));
    ByteBuffer block = from_hex(v.plain);
    des_set_key(key, kDesEncryptOrder);
    des_process_block(block.data(), block.data());
    EXPECT_EQ(to_hex(block), v.cipher) << v.key;
    des_set_key(key, kDesDecryptOrder);
    ByteBuffer back(8);
    des_process_block(block.data(), back.data());
    EXPECT_EQ(to_hex(back), v.plain) << v.key;
  }
}

TEST(DesBlock, PassKeysFromThePassword) {
  std::string password;
  for (std::uint8_t byte : from_hex("0123456789abcdef"))
    password += static_cast<char>(reverse_bits(byte));
  const ByteBuffer encrypted = des_pass(from_hex("4e6f772069732074"), password.c_str(), 1);
  EXPECT_EQ(to_hex(encrypted), "3fa40e8a984d4815");
  EXPECT_EQ(to_hex(des_pass(encrypted, password.c_str(), 0)), "4e6f772069732074");
}

// Fifteen blocks cover the blocks carried through the rounds together and the rest done one by
// one; two of them are equal. The pass writes its blocks and nothing after them.
TEST(DesPass, EveryBlockIsTheOneBlockTransform) {
  ByteBuffer plain(15 * 8);
  for (std::size_t k = 0; k < plain.size(); ++k) plain[k] = static_cast<std::uint8_t>(k * 37 + 11);
  std::copy_n(plain.begin() + 16, 8, plain.begin() + 96);  // block 12 equals block 2
  for (int encrypt : {1, 0}) {
    des_key_pass("pass", encrypt);
    ByteBuffer pass(plain.size() + 5, 0xA5);
    des_transform_blocks(plain.data(), pass.data(), 15);
    ByteBuffer expected = plain;
    for (std::size_t k = 0; k < expected.size(); k += 8) {
      des_process_block(expected.data() + k, expected.data() + k);
    }
    expected.resize(pass.size(), 0xA5);
    EXPECT_EQ(pass, expected);
    EXPECT_TRUE(std::equal(pass.begin() + 16, pass.begin() + 24, pass.begin() + 96));
    des_pass(plain, "other", 1);  // an unrelated pass in between
    EXPECT_EQ(des_pass(des_pass(plain, "pass", encrypt), "pass", encrypt == 0 ? 1 : 0), plain);
  }
}

}  // namespace
}  // namespace cipher
