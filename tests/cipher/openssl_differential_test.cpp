// The cipher against OpenSSL's libcrypto on random data and passwords: DES-ECB under the folded
// key with each byte's bits reversed, and RC4 keyed with the password's bytes.
#include <gtest/gtest.h>
#include <openssl/des.h>
#include <openssl/rc4.h>

#include <cstring>
#include <random>
#include <string>

#include "cipher/des_key_schedule.h"
#include "cipher/file_cipher.h"
#include "tests/cipher/hex.h"

namespace cipher {
namespace {

std::string random_password(std::mt19937& rng) {
  std::string password(std::uniform_int_distribution<int>(0, 40)(rng), ' ');
  for (char& c : password) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng));
  return password;
}

ByteBuffer random_data(std::mt19937& rng) {
  ByteBuffer data(std::uniform_int_distribution<std::size_t>(1, 3000)(rng));
  for (std::uint8_t& byte : data) byte = static_cast<std::uint8_t>(rng());
  return data;
}

ByteBuffer openssl_des_file(const ByteBuffer& data, const std::string& password) {
  fold_password_key(password.c_str());
  DES_cblock key;
  for (int k = 0; k < 8; ++k) key[k] = test::reverse_bits(current_des_key()[k]);
  DES_key_schedule schedule;
  DES_set_key_unchecked(&key, &schedule);
  ByteBuffer frame((data.size() + 4 + 7) / 8 * 8, 0);
  const auto n = static_cast<std::uint32_t>(data.size());
  for (int k = 0; k < 4; ++k) frame[k] = static_cast<std::uint8_t>(n >> (8 * k));
  std::memcpy(frame.data() + 4, data.data(), data.size());
  for (std::size_t k = 0; k < frame.size(); k += 8) {
    auto* block = reinterpret_cast<DES_cblock*>(frame.data() + k);
    DES_ecb_encrypt(block, block, &schedule, DES_ENCRYPT);
  }
  return frame;
}

ByteBuffer openssl_rc4(const ByteBuffer& data, const std::string& password) {
  ByteBuffer out(data.size());
  RC4_KEY key;
  RC4_set_key(&key, static_cast<int>(password.size()),
              reinterpret_cast<const unsigned char*>(password.data()));
  RC4(&key, data.size(), data.data(), out.data());
  return out;
}

TEST(OpenSslDifferential, DesFilesMatchAndDecrypt) {
  std::mt19937 rng(20240601);
  for (int round = 0; round < 300; ++round) {
    const std::string password = random_password(rng);
    const ByteBuffer data = random_data(rng);
    const ByteBuffer expected = openssl_des_file(data, password);
    ASSERT_EQ(encrypt_buffer(data, password.c_str(), 1), expected) << round;
    ASSERT_EQ(decrypt_buffer(expected, password.c_str(), 1), data) << round;
  }
}

TEST(OpenSslDifferential, Rc4MatchesForNonEmptyPasswords) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    std::string password = random_password(rng);
    if (password.empty()) password.push_back('x');  // OpenSSL has no empty RC4 key
    const ByteBuffer data = random_data(rng);
    ASSERT_EQ(encrypt_buffer(data, password.c_str(), 2), openssl_rc4(data, password)) << round;
  }
}

}  // namespace
}  // namespace cipher
