#pragma once
// The two algorithms as the radio buttons offer them, with the longest file each one takes.

#include <cstdint>
#include <string_view>

#include "app/control_names.h"
#include "cipher/format_limits.h"

namespace app {

struct AlgorithmChoice {
  std::string_view radio_button;
  int algorithm;
  std::int64_t largest_plain_file;      // the longest file it encrypts
  std::int64_t largest_encrypted_file;  // the longest file it decrypts
};

inline constexpr AlgorithmChoice kAlgorithmChoices[] = {
    {names::kDesButton, 1, cipher::kMaxDataLength, cipher::kMaxFramedSize},
    {names::kRc4Button, 2, cipher::kMaxCount, cipher::kMaxCount},
};

}  // namespace app
