// Throughput of the DES pass and of RC4 over one 16 MiB buffer, each beside OpenSSL's same work,
// and of encrypt_buffer (and the DES decrypt_buffer) end to end beside its bare pass.
#include <benchmark/benchmark.h>
#include <openssl/des.h>
#include <openssl/rc4.h>

#include <cstring>

#include "cipher/des_block.h"
#include "cipher/file_cipher.h"
#include "cipher/rc4.h"

namespace {

constexpr std::size_t kBufferSize = 16u << 20;
constexpr char kPassword[] = "benchmark password";

cipher::ByteBuffer& buffer() {
  static cipher::ByteBuffer bytes = [] {
    cipher::ByteBuffer b(kBufferSize);
    for (std::size_t k = 0; k < b.size(); ++k)
      b[k] = static_cast<std::uint8_t>(k * 2654435761u >> 13);
    return b;
  }();
  return bytes;
}

void count_bytes(benchmark::State& state, std::size_t per_iteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * per_iteration));
}

// The pass encrypt_buffer runs, the schedule keyed from the password and then every block, here
// in place as OpenSSL's below.
void DesPass(benchmark::State& state) {
  cipher::ByteBuffer& b = buffer();
  for (auto _ : state) {
    cipher::des_key_pass(kPassword, 1);
    cipher::des_transform_blocks(b.data(), b.data(), b.size() / 8);
    benchmark::ClobberMemory();
  }
  count_bytes(state, kBufferSize);
}

void OpenSslDes(benchmark::State& state) {
  cipher::ByteBuffer& b = buffer();
  DES_cblock key = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
  for (auto _ : state) {
    DES_key_schedule schedule;
    DES_set_key_unchecked(&key, &schedule);
    for (std::size_t k = 0; k < b.size(); k += 8) {
      auto* block = reinterpret_cast<DES_cblock*>(b.data() + k);
      DES_ecb_encrypt(block, block, &schedule, DES_ENCRYPT);
    }
    benchmark::ClobberMemory();
  }
  count_bytes(state, kBufferSize);
}

void Rc4(benchmark::State& state) {
  cipher::ByteBuffer& b = buffer();
  for (auto _ : state) {
    cipher::Rc4State rc4;
    cipher::rc4_init(reinterpret_cast<const std::uint8_t*>(kPassword), sizeof kPassword - 1, rc4);
    cipher::rc4_apply(b.data(), static_cast<std::int32_t>(b.size()), rc4);
    benchmark::ClobberMemory();
  }
  count_bytes(state, kBufferSize);
}

void OpenSslRc4(benchmark::State& state) {
  cipher::ByteBuffer& b = buffer();
  for (auto _ : state) {
    RC4_KEY key;
    RC4_set_key(&key, sizeof kPassword - 1, reinterpret_cast<const unsigned char*>(kPassword));
    RC4(&key, b.size(), b.data(), b.data());
    benchmark::ClobberMemory();
  }
  count_bytes(state, kBufferSize);
}

// The data is 4 bytes short of the buffer, so the frame is exactly the bare pass's 16 MiB.
void EncryptBufferDes(benchmark::State& state) {
  const cipher::ByteBuffer data(buffer().begin(), buffer().end() - 4);
  for (auto _ : state) {
    cipher::ByteBuffer file = cipher::encrypt_buffer(data, kPassword, 1);
    benchmark::DoNotOptimize(file.data());
  }
  count_bytes(state, kBufferSize);
}

// The file of the data above: its single decrypting pass beside the bare pass.
void DecryptBufferDes(benchmark::State& state) {
  const cipher::ByteBuffer file = cipher::encrypt_buffer(
      cipher::ByteBuffer(buffer().begin(), buffer().end() - 4), kPassword, 1);
  for (auto _ : state) {
    cipher::ByteBuffer data = cipher::decrypt_buffer(file, kPassword, 1);
    benchmark::DoNotOptimize(data.data());
  }
  count_bytes(state, kBufferSize);
}

void EncryptBufferRc4(benchmark::State& state) {
  const cipher::ByteBuffer& data = buffer();
  for (auto _ : state) {
    cipher::ByteBuffer file = cipher::encrypt_buffer(data, kPassword, 2);
    benchmark::DoNotOptimize(file.data());
  }
  count_bytes(state, kBufferSize);
}

BENCHMARK(DesPass)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenSslDes)->Unit(benchmark::kMillisecond);
BENCHMARK(EncryptBufferDes)->Unit(benchmark::kMillisecond);
BENCHMARK(DecryptBufferDes)->Unit(benchmark::kMillisecond);
BENCHMARK(Rc4)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenSslRc4)->Unit(benchmark::kMillisecond);
BENCHMARK(EncryptBufferRc4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
