#include "app/window_layout.h"

namespace app {

WindowLayout make_layout(std::string_view name, std::span<const BindingRow> rows,
                         ProgramState& state) {
  WindowLayout layout{std::string(name), {}};
  layout.bindings.reserve(rows.size());
  for (const BindingRow& row : rows) {
    BoundHandler handler = row.handler;
    layout.bindings.push_back(
        {std::string(row.unit), row.event,
         [handler, &state](const std::string& argument) { handler(state, argument); }});
  }
  return layout;
}

}  // namespace app
