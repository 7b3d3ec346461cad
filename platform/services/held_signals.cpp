#include "platform/services/held_signals.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <mutex>

#include "platform/services/signal_takeover.h"

namespace platform {
namespace {

constexpr int kHeld[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// One word for the whole state, so the handler (in whatever thread the kernel picked) and the
// end of a save can never miss each other: bit 0 is set while a save runs, the bits above it
// hold the number of the held signal that came first during it (0 while none has). Each of
// them ends the program, so the first is the only one that ever acts.
constexpr unsigned kSaving = 1;
constexpr int kSignalShift = 1;
std::atomic<unsigned> state{0};
static_assert(std::atomic<unsigned>::is_always_lock_free,
              "a signal handler may only touch a lock-free atomic");

// Ends the process by signal `number` exactly as if no handler had been there.
void end_by(int number) {
  ::signal(number, SIG_DFL);
  ::raise(number);
}

void on_signal(int number) {
  const int saved_errno = errno;
  unsigned seen = state.load();
  for (;;) {
    if ((seen & kSaving) == 0) {
      end_by(number);  // blocked while its handler runs, so it acts once this returns
      break;
    }
    if ((seen >> kSignalShift) != 0) break;  // an earlier one is waiting already
    if (state.compare_exchange_weak(seen, seen | static_cast<unsigned>(number) << kSignalShift))
      break;
  }
  errno = saved_errno;
}

// Takes over each held signal whose action is still the default one; Qt's own threads carry
// on with whatever the signal interrupted.
void install_handler() {
  for (const int number : kHeld) handle_if_default(number, on_signal);
}

}  // namespace

HeldSignals::HeldSignals() {
  static std::once_flag installed;
  std::call_once(installed, install_handler);
  state.fetch_or(kSaving);
}

HeldSignals::~HeldSignals() {
  const int first = static_cast<int>(state.exchange(0) >> kSignalShift);
  if (first != 0) end_by(first);
}

}  // namespace platform
