#include "platform/services/read_lease.h"

#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <mutex>

#include "platform/services/signal_takeover.h"

namespace platform {
namespace {

// A lease break is announced by SIGIO, whose default action would end the program the moment
// another program opens a file we are reading. The handler does nothing: the writer simply
// waits until the read is done.
void on_lease_break(int) {}

// Installed once, before the first lease. A handler rather than SIG_IGN, because an ignored
// signal stays ignored in the programs we start (the browser), while a handler is reset by exec.
// SIGXFSZ, which the program ignores from its start, is the one they inherit ignored.
void quiet_lease_breaks() { handle_if_default(SIGIO, on_lease_break); }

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
