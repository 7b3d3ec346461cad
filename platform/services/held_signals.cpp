#include "platform/services/held_signals.h"

#include <signal.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <iterator>
#include <mutex>

#include "platform/services/signal_takeover.h"

namespace platform {
namespace {

constexpr int kHeld[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// One word for both halves, so the handler (in whatever thread the kernel picked) and the end
// of a save can never miss each other: the low byte counts the saves running, each bit above
// it stands for a held signal that came during them.
constexpr unsigned kSavesMask = 0xff;
std::atomic<unsigned> state{0};
static_assert(std::atomic<unsigned>::is_always_lock_free,
              "a signal handler may only touch a lock-free atomic");

constexpr unsigned bit_of(int index) { return 0x100u << index; }

// Ends the process by signal `number` exactly as if no handler had been there.
void end_by(int number) {
  ::signal(number, SIG_DFL);
  ::raise(number);
}

void on_signal(int number) {
  const int saved_errno = errno;
  int index = 0;
  while (kHeld[index] != number) ++index;
  unsigned seen = state.load();
  for (;;) {
    if ((seen & kSavesMask) == 0) {
      end_by(number);  // blocked while its handler runs, so it acts once this returns
      break;
    }
    if (state.compare_exchange_weak(seen, seen | bit_of(index))) break;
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
  // Saves run on one thread and do not nest; should one ever run inside another, the signals
  // wait for the outer one.
  [[maybe_unused]] const unsigned before = state.fetch_add(1);
  assert((before & kSavesMask) < kSavesMask);
}

HeldSignals::~HeldSignals() {
  unsigned seen = state.load();
  unsigned next;
  do {
    next = (seen & kSavesMask) > 1 ? seen - 1 : 0;
  } while (!state.compare_exchange_weak(seen, next));
  if (next != 0) return;  // an outer save still runs
  for (int index = 0; index < static_cast<int>(std::size(kHeld)); ++index) {
    if ((seen & bit_of(index)) != 0) end_by(kHeld[index]);
  }
}

}  // namespace platform
