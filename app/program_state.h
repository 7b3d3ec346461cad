#pragma once
// What the program keeps for the whole run: the platform it talks through and the two
// process-wide buffers, the bytes of the file read last and the cipher's last output.

#include "app/platform.h"

namespace app {

struct ProgramState {
  explicit ProgramState(Platform& platform_in) : platform(platform_in) {}

  Platform& platform;
  ByteBuffer source_buffer;  // empty and without storage until an operation reads a file
  ByteBuffer result_buffer;  // empty and without storage until the cipher has run
};

// Replaces the buffer in `slot`, releasing the one held before.
void store_buffer(ByteBuffer& slot, ByteBuffer next);

}  // namespace app
