#include "cipher/file_cipher.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "cipher/cipher_commands.h"
#include "cipher/des_frame.h"
#include "tests/cipher/des_pass.h"
#include "tests/cipher/hex.h"

namespace cipher {
namespace {

using test::des_pass;
using test::from_hex;
using test::to_hex;

ByteBuffer sample(std::size_t length, unsigned seed = 1) {
  ByteBuffer data(length);
  for (std::size_t k = 0; k < length; ++k) data[k] = static_cast<std::uint8_t>(k * 131 + seed * 7);
  return data;
}

TEST(FileCipher, FileSizes) {
  const std::pair<std::size_t, std::size_t> sizes[] = {{1, 8},   {4, 8},   {5, 16}, {11, 16},
                                                       {12, 16}, {13, 24}, {20, 24}};
  for (auto [n, framed] : sizes) {
    EXPECT_EQ(encrypt_buffer(sample(n), "pw").size(), framed) << n;
    EXPECT_EQ(encrypt_buffer(sample(n), "pw", 2).size(), n) << n;
  }
  for (int algorithm : {1, 2}) {
    EXPECT_TRUE(encrypt_buffer({}, "pw", algorithm).empty());
    EXPECT_TRUE(decrypt_buffer({}, "pw", algorithm).empty());
  }
}

TEST(FileCipher, LengthLimitsOfTheFormat) {
  EXPECT_EQ(des_framed_size(0), std::nullopt);
  EXPECT_EQ(des_framed_size(1), 8);
  EXPECT_EQ(des_framed_size(2'147'483'636), 2'147'483'640);
  EXPECT_EQ(des_framed_size(2'147'483'637), std::nullopt);
  EXPECT_EQ(des_framed_size(SIZE_MAX), std::nullopt);
  EXPECT_EQ(signed_count(INT32_MAX), INT32_MAX);
  EXPECT_EQ(signed_count(std::size_t{INT32_MAX} + 1), std::nullopt);
  EXPECT_EQ(signed_count(SIZE_MAX), std::nullopt);
}

TEST(FileCipher, FrameLayoutPlacesTheDataInBlocks) {
  struct Case {
    std::size_t n, blocks, whole_blocks, tail;
  };
  for (const Case c :
       {Case{1, 1, 0, 0}, Case{4, 1, 0, 0}, Case{5, 2, 0, 1}, Case{11, 2, 0, 7}, Case{12, 2, 1, 0},
        Case{13, 3, 1, 1}, Case{20, 3, 2, 0}, Case{301, 39, 37, 1}}) {
    const DesFrameLayout layout = des_frame_layout(c.n);
    EXPECT_EQ(layout.blocks, c.blocks) << c.n;
    EXPECT_EQ(layout.whole_blocks, c.whole_blocks) << c.n;
    EXPECT_EQ(layout.tail, c.tail) << c.n;
    EXPECT_EQ(8 * layout.blocks, static_cast<std::size_t>(*des_framed_size(c.n))) << c.n;
  }
}

// The deciphered first block of a DES file.
std::string first_frame_block(const ByteBuffer& file, const char* password) {
  return to_hex(des_pass(file, password, 0).data(), 8);
}

// Leaves freed heap blocks of `size` bytes full of 0xFF, where the next allocation of that size
// is likely to land: bytes the cipher does not write itself then show.
void dirty_heap(std::size_t size) { std::vector<ByteBuffer> blocks(8, ByteBuffer(size, 0xFF)); }

TEST(FileCipher, FrameIsLengthDataAndZeroFill) {
  dirty_heap(8);
  EXPECT_EQ(first_frame_block(encrypt_buffer({0x41}, "pw"), "pw"), "0100000041000000");
  EXPECT_EQ(first_frame_block(encrypt_buffer({1, 2, 3, 4}, "pw"), "pw"), "0400000001020304");
  dirty_heap(312);
  const ByteBuffer file = encrypt_buffer(sample(301), "pw");
  ASSERT_EQ(file.size(), 312u);
  const ByteBuffer frame = des_pass(file, "pw", 0);
  EXPECT_EQ(to_hex(frame.data(), 4), "2d010000");
  EXPECT_EQ(ByteBuffer(frame.begin() + 4, frame.begin() + 305), sample(301));
  EXPECT_EQ(to_hex(frame.data() + 305, 7), "00000000000000");
}

// A DES file whose deciphered frame holds `header` and then bytes 1, 2, 3, ...
ByteBuffer file_with_header(std::int32_t header, std::size_t framed_size) {
  ByteBuffer frame(framed_size);
  for (std::size_t k = 4; k < framed_size; ++k) frame[k] = static_cast<std::uint8_t>(k - 3);
  std::memcpy(frame.data(), &header, 4);  // this machine is little-endian, as the format
  return des_pass(frame, "pw", 1);
}

TEST(FileCipher, DecryptAcceptsExactlyTheLengthsOfItsFrameSize) {
  struct Window {
    std::size_t framed_size;
    std::int32_t first, last;
  };
  for (const Window w : {Window{8, 1, 4}, Window{16, 5, 12}, Window{24, 13, 20}}) {
    for (std::int32_t h : {INT32_MIN, -1, 0, 1, 2, 3, 4, 5, 8, 11, 12, 13, 16, 20, 21, 24,
                           INT32_MAX - 11, INT32_MAX}) {
      const ByteBuffer out = decrypt_buffer(file_with_header(h, w.framed_size), "pw");
      if (h >= w.first && h <= w.last) {
        ASSERT_EQ(out.size(), static_cast<std::size_t>(h)) << w.framed_size << " " << h;
        for (std::int32_t k = 0; k < h; ++k) EXPECT_EQ(out[k], k + 1);
      } else {
        EXPECT_TRUE(out.empty()) << w.framed_size << " " << h;
      }
    }
  }
}

TEST(FileCipher, RefusedInputsLeaveTheKeyMaterialAlone) {
  const ByteBuffer file = encrypt_buffer(sample(20), "first");
  const DesRoundKeys keys = current_des_round_keys();
  for (std::size_t n : {1, 7, 9, 15, 17, 23}) {
    EXPECT_TRUE(decrypt_buffer(sample(n), "second").empty()) << n;
  }
  EXPECT_TRUE(decrypt_buffer({}, "second").empty());
  EXPECT_TRUE(encrypt_buffer({}, "second").empty());
  EXPECT_EQ(encrypt_buffer(sample(16), "second", 2).size(), 16u);
  EXPECT_EQ(current_des_round_keys(), keys);
  EXPECT_EQ(decrypt_buffer(file, "first"), sample(20));
}

TEST(FileCipher, RoundTripsEveryLengthUnderBothAlgorithms) {
  std::vector<std::size_t> lengths;
  for (std::size_t n = 1; n <= 80; ++n) lengths.push_back(n);
  for (std::size_t n : {255, 256, 1000, 4093, 65539}) lengths.push_back(n);
  const char* passwords[] = {"", "a", "password", "long password over eight", "\xC3\xDC\xC2\xEB"};
  for (int algorithm : {1, 2}) {
    for (std::size_t n : lengths) {
      const char* password = passwords[n % 5];
      const ByteBuffer data = sample(n, static_cast<unsigned>(n));
      const ByteBuffer file = encrypt_buffer(data, password, algorithm);
      ASSERT_NE(file, data) << n;
      // The same file again: the first call left the data alone.
      EXPECT_EQ(encrypt_buffer(data, password, algorithm), file) << n;
      ByteBuffer input = file;
      EXPECT_EQ(decrypt_buffer(input, password, algorithm), data) << algorithm << " " << n;
      EXPECT_EQ(input, file) << "decryption changed its input " << algorithm << " " << n;
    }
  }
}

TEST(FileCipher, OnlyAlgorithmTwoIsRc4) {
  const ByteBuffer data = sample(29);
  const ByteBuffer des = encrypt_buffer(data, "pw");
  for (int algorithm : {0, 1, 3, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(encrypt_buffer(data, "pw", algorithm), des) << algorithm;
    EXPECT_EQ(decrypt_buffer(des, "pw", algorithm), data) << algorithm;
  }
  const ByteBuffer rc4 = encrypt_buffer(data, "pw", 2);
  EXPECT_EQ(rc4.size(), data.size());
  EXPECT_EQ(decrypt_buffer(data, "pw", 2), rc4);  // one and the same transformation
}

TEST(FileCipher, WrongPasswordOrAlgorithmGivesEmptyDesResult) {
  const ByteBuffer data = sample(100);
  EXPECT_TRUE(decrypt_buffer(encrypt_buffer(data, "right"), "wrong").empty());
  EXPECT_TRUE(decrypt_buffer(encrypt_buffer(sample(64), "right", 2), "right").empty());
  // A password that folds to the same key is the same password to DES.
  EXPECT_EQ(decrypt_buffer(encrypt_buffer(data, ""), "abcdefghabcdefgh"), data);
  EXPECT_EQ(decrypt_buffer(encrypt_buffer(data, "\xC1"), "A"), data);  // bit 7 is ignored
}

}  // namespace
}  // namespace cipher
