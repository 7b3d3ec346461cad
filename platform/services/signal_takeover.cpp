#include "platform/services/signal_takeover.h"

#include <signal.h>

namespace platform {

void handle_if_default(int number, void (*handler)(int)) {
  struct sigaction current {};
  if (::sigaction(number, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ours {};
  ours.sa_handler = handler;
  ours.sa_flags = SA_RESTART;
  sigemptyset(&ours.sa_mask);
  ::sigaction(number, &ours, nullptr);
}

}  // namespace platform
