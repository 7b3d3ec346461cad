#include "platform/services/read_lease.h"

#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <mutex>

namespace platform {
namespace {

// A lease break is announced by SIGIO, whose default action would end the program the moment
// another program opens a file we are reading. The handler does nothing: the writer simply
// waits until the read is done.
void on_lease_break(int) {}

// Installed once, before the first lease. A handler rather than SIG_IGN, because an ignored
// signal stays ignored in the programs we start, while a handler is reset by exec. A
// disposition somebody else chose is left alone.
void quiet_lease_breaks() {
  struct sigaction current {};
  if (::sigaction(SIGIO, nullptr, &current) != 0) return;
  const bool is_default = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
  if (!is_default) return;
  struct sigaction quiet {};
  quiet.sa_handler = on_lease_break;
  quiet.sa_flags = SA_RESTART;
  sigemptyset(&quiet.sa_mask);
  ::sigaction(SIGIO, &quiet, nullptr);
}

}  // namespace

ReadLease::ReadLease(int fd) : fd_(fd), state_(State::unavailable) {
  static std::once_flag signal_ready;
  std::call_once(signal_ready, quiet_lease_breaks);
  if (::fcntl(fd_, F_SETLEASE, F_RDLCK) == 0) {
    state_ = State::held;
  } else if (errno == EAGAIN) {
    state_ = State::writer_present;
  }
}

ReadLease::~ReadLease() {
  if (held()) ::fcntl(fd_, F_SETLEASE, F_UNLCK);
}

}  // namespace platform
