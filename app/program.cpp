#include "app/program.h"

#include <optional>
#include <utility>

#include "app/control_names.h"
#include "app/main_window.h"

namespace app {

void store_buffer(ByteBuffer& slot, ByteBuffer next) { slot = std::move(next); }

int program_main(Platform& platform) {
  // Static, so that the state lives on while the platform runs the exit routines.
  static std::optional<ProgramState> state;
  return run_program_on(state.emplace(platform));
}

int run_program_on(ProgramState& state) {
  Platform& platform = state.platform;
  platform.initialise_runtime();
  platform.add_exit_callback([&state] { release_buffers(state); });
  platform.load_start_window(main_window_layout(state));
  platform.run_message_loop();
  return 0;
}

void on_main_window_created(ProgramState& state) {
  Platform& platform = state.platform;
  const WindowHandle window = platform.get_window_handle(names::kMainWindow);
  platform.register_drop_target(names::kDropTarget, window);
  platform.write_control_property(names::kMainWindow, names::kDesButton, Property::checked, 1);
}

void release_buffers(ProgramState& state) {
  // Swapping with an empty buffer gives the storage back; a buffer never filled has none.
  ByteBuffer{}.swap(state.source_buffer);
  ByteBuffer{}.swap(state.result_buffer);
}

}  // namespace app
