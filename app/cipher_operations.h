#pragma once
// The encrypt and decrypt operations: check the input, read the chosen file, run the cipher,
// ask where to save and write the result, narrating each step in the log box.

#include "app/program_state.h"

namespace app {

void on_encrypt(ProgramState& state);
void on_decrypt(ProgramState& state);

}  // namespace app
