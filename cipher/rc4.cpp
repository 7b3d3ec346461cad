#include "cipher/rc4.h"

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

// One keystream step. On entry `si` holds S at this step's i, read before the step before it
// stored its exchange; in the one case where that step's j was this i, that step has put the
// stored value in instead. On return `si` holds S at the next step's i, read before this step's
// stores and corrected the same way. So no step's loads wait on the stores just before it.
[[gnu::always_inline]] inline std::uint8_t rc4_step(std::uint8_t* S, unsigned& i, unsigned& j,
                                                    unsigned& si) {
  i = (i + 1) & 0xFF;
  j = (j + si) & 0xFF;
  const unsigned sj = S[j];
  const unsigned next_i = (i + 1) & 0xFF;
  unsigned next_si = S[next_i];
  // The exchange of S[i] and S[j], with both values already in hand.
  S[i] = static_cast<std::uint8_t>(sj);
  S[j] = static_cast<std::uint8_t>(si);
  if (j == next_i) [[unlikely]] {
    next_si = si;
    // A branch, not a conditional move: a move would put the comparison on the path from one
    // step's j to the next, and the branch is taken only once in 256 steps.
    asm volatile("");
  }
  const std::uint8_t key = S[(si + sj) & 0xFF];
  si = next_si;
  return key;
}

}  // namespace

void rc4_apply(std::uint8_t* data, std::int32_t length, Rc4State& state) {
  if (length <= 0) return;
  std::uint8_t* const S = state.S.data();
  unsigned i = state.i;
  unsigned j = state.j;
  unsigned si = S[(i + 1) & 0xFF];
  for (std::int32_t p = 0; p < length; ++p) data[p] ^= rc4_step(S, i, j, si);
  state.i = static_cast<std::uint8_t>(i);
  state.j = static_cast<std::uint8_t>(j);
}

}  // namespace cipher
