#pragma once
// Taking over a signal only where nobody has chosen an action for it.

namespace platform {

// Gives signal `number` the handler `handler`, interrupted system calls restarting, while its
// action is still the default one. A signal that is ignored (SIGHUP under nohup) or handled by
// something else is left as it is.
void handle_if_default(int number, void (*handler)(int));

}  // namespace platform
