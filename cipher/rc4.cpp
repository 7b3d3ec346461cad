#include "cipher/rc4.h"

#include <cstddef>

namespace cipher {

void rc4_init(const std::uint8_t* key, std::int32_t key_length, Rc4State& state) {
  for (unsigned n = 0; n < 256; ++n) state.S[n] = static_cast<std::uint8_t>(n);
  state.i = 0;
  state.j = 0;
  if (key_length <= 0) return;
  std::uint8_t m = 0;
  std::int32_t k = 0;
  for (unsigned n = 0; n < 256; ++n) {
    m = static_cast<std::uint8_t>(m + state.S[n] + key[k]);
    swap_bytes(state.S[n], state.S[m]);
    k = k + 1 == key_length ? 0 : k + 1;
  }
}

namespace {

// The keystream runs over a copy of S widened to 32-bit entries, which the processor loads and
// stores without merging bytes.
using WideEntry = std::uint32_t;

// Steps unrolled with fixed places in S: a power of two that divides 256. Longer runs than this
// gained nothing, and a whole cycle of 256 outgrew the processor's decoded-instruction cache.
constexpr std::size_t kRun = 32;

// One keystream step whose entry S[i] sits at `at_i` and is already in hand as `si`. On return
// `si` holds the entry at `at_next` (S at the next step's i), loaded before this step's stores
// and corrected when j lands on it, so no step's loads wait on the stores just before it.
[[gnu::always_inline]] inline std::uint8_t rc4_step(WideEntry* S, WideEntry* at_i,
                                                    const WideEntry* at_next, std::uint8_t& j,
                                                    unsigned& si) {
  j = static_cast<std::uint8_t>(j + si);
  WideEntry* const at_j = S + j;
  const unsigned sj = *at_j;
  unsigned next_si = *at_next;
  *at_i = sj;
  *at_j = si;
  if (at_j == at_next) [[unlikely]] {
    next_si = si;
    // A branch, not a conditional move: a move would put the comparison on the path from one
    // step's j to the next, and the branch is taken only once in 256 steps.
    asm volatile("");
  }
  const auto key = static_cast<std::uint8_t>(S[(si + sj) & 0xFF]);
  si = next_si;
  return key;
}

}  // namespace

void rc4_apply(std::uint8_t* data, std::int32_t length, Rc4State& state) {
  rc4_apply(data, data, length, state);
}

void rc4_apply(const std::uint8_t* source, std::uint8_t* destination, std::int32_t length,
               Rc4State& state) {
  if (length <= 0) return;
  WideEntry S[256];
  for (unsigned n = 0; n < 256; ++n) S[n] = state.S[n];
  std::size_t i = state.i;
  std::uint8_t j = state.j;
  unsigned si = S[(i + 1) & 0xFF];
  const auto count = static_cast<std::size_t>(length);
  std::size_t p = 0;
  const auto single_step = [&] {
    i = (i + 1) & 0xFF;
    const std::uint8_t key = rc4_step(S, S + i, S + ((i + 1) & 0xFF), j, si);
    destination[p] = static_cast<std::uint8_t>(source[p] ^ key);
    ++p;
  };
  // Single steps until the next kRun values of i are one run of S that does not wrap, then kRun
  // steps at a time at fixed places within that run. Only the run's last step looks past it.
  while (p < count && ((i + 1) & (kRun - 1)) != 0) single_step();
  for (; p + kRun <= count; p += kRun) {
    WideEntry* const run = S + ((i + 1) & 0xFF);
    i = (i + kRun) & 0xFF;
#pragma GCC unroll 32
    for (std::size_t b = 0; b < kRun - 1; ++b) {
      const std::uint8_t key = rc4_step(S, run + b, run + b + 1, j, si);
      destination[p + b] = static_cast<std::uint8_t>(source[p + b] ^ key);
    }
    const std::uint8_t key = rc4_step(S, run + kRun - 1, S + ((i + 1) & 0xFF), j, si);
    destination[p + kRun - 1] = static_cast<std::uint8_t>(source[p + kRun - 1] ^ key);
  }
  while (p < count) single_step();
  for (unsigned n = 0; n < 256; ++n) state.S[n] = static_cast<std::uint8_t>(S[n]);
  state.i = static_cast<std::uint8_t>(i);
  state.j = j;
}

}  // namespace cipher
