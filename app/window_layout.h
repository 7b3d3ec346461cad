#pragma once
// Binding tables: which handler each unit's event runs, kept as data and turned into the
// layout the platform builds a window from.

#include <span>
#include <string>
#include <string_view>

#include "app/platform.h"
#include "app/program_state.h"

namespace app {

using BoundHandler = void (*)(ProgramState& state, const std::string& argument);

struct BindingRow {
  std::string_view unit;
  Event event;
  BoundHandler handler;
};

// Adapts a handler that takes no event argument to a binding row.
template <void (*handler)(ProgramState&)>
void without_argument(ProgramState& state, const std::string& /*argument*/) {
  handler(state);
}

// The layout `name` with every row bound to `state`.
WindowLayout make_layout(std::string_view name, std::span<const BindingRow> rows,
                         ProgramState& state);

}  // namespace app
