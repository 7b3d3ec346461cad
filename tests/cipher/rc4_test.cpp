#include "cipher/rc4.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "tests/cipher/hex.h"

namespace cipher {
namespace {

using test::from_hex;
using test::to_hex;

ByteBuffer keystream(const ByteBuffer& key, std::size_t length) {
  Rc4State state;
  rc4_init(key.data(), static_cast<std::int32_t>(key.size()), state);
  ByteBuffer stream(length, 0);
  rc4_apply(stream.data(), static_cast<std::int32_t>(length), state);
  return stream;
}

struct Rc4Vector {
  const char* key;
  std::size_t offset;
  const char* stream;  // 16 keystream bytes from `offset`
};

// clang-format off
// Keystream rows of RFC 6229, among them keys with bytes of 128 and above.
const Rc4Vector kRfc6229[] = {
    {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
    {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
    {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
    {"0102030405", 1008, "45129048e6a0ed0b56b490338f078da5"},
    {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
    {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
    {"0102030405060708090a0b0c0d0e0f10", 3072, "c05d88abd50357f935a63c59ee537623"},
    {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 0,
     "eaa6bd25880bf93d3f5d1e4ca2611d91"},
    {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 4080,
     "a13a7c79c7e119b5ab0296ab28c300b9"},
    {"833222772a", 0, "80ad97bdc973df8a2e879e92a497efda"},
    {"833222772a", 2048, "785b60fd7ec4e9fcb6545f350d660fab"},
};
// clang-format on

TEST(Rc4, KeystreamMatchesRfc6229) {
  for (const Rc4Vector& v : kRfc6229) {
    const ByteBuffer stream = keystream(from_hex(v.key), v.offset + 16);
    EXPECT_EQ(to_hex(stream.data() + v.offset, 16), v.stream) << v.key << " @" << v.offset;
  }
}

TEST(Rc4, EmptyOrNegativeKeyLengthLeavesIdentityAndDoesNotReadKey) {
  for (std::int32_t length : {0, -1, -256}) {
    Rc4State state;
    state.i = state.j = 7;
    state.S.fill(9);
    rc4_init(nullptr, length, state);
    Rc4State identity;
    std::iota(identity.S.begin(), identity.S.end(), 0);
    EXPECT_EQ(state.S, identity.S);
    EXPECT_EQ(state.i, 0);
    EXPECT_EQ(state.j, 0);
    // The generator run from the identity permutation: 2, 5, 7, 13, ...
    ByteBuffer data(4, 0);
    rc4_apply(data.data(), 4, state);
    EXPECT_EQ(to_hex(data), "0205070d");
  }
}

TEST(Rc4, KeyBytesAfterThe256thAreNotRead) {
  ByteBuffer key(256);
  std::iota(key.begin(), key.end(), 1);
  ByteBuffer longer = key;
  longer.insert(longer.end(), {0xAA, 0xBB, 0xCC});
  EXPECT_EQ(keystream(key, 64), keystream(longer, 64));
  longer[255] ^= 1;
  EXPECT_NE(keystream(key, 64), keystream(longer, 64));
}

TEST(Rc4, PiecesContinueOneKeystream) {
  const ByteBuffer key = from_hex("6b6579");
  const ByteBuffer whole = keystream(key, 5000);
  Rc4State state;
  rc4_init(key.data(), 3, state);
  ByteBuffer pieces(5000, 0);
  std::size_t at = 0;
  for (std::int32_t piece : {1, 0, 255, 1000, 3744}) {
    rc4_apply(pieces.data() + at, piece, state);
    at += static_cast<std::size_t>(piece);
  }
  EXPECT_EQ(pieces, whole);
}

TEST(Rc4, ZeroOrNegativeLengthTouchesNothing) {
  Rc4State state;
  const ByteBuffer key = from_hex("01");
  rc4_init(key.data(), 1, state);
  const Rc4State before = state;
  rc4_apply(nullptr, 0, state);
  rc4_apply(nullptr, -5, state);
  EXPECT_EQ(state.S, before.S);
  EXPECT_EQ(state.i, before.i);
  EXPECT_EQ(state.j, before.j);
}

}  // namespace
}  // namespace cipher
