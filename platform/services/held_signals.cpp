#include "platform/services/held_signals.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <iterator>
#include <mutex>

#include "platform/services/signal_takeover.h"

namespace platform {
namespace {

constexpr int kHeld[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kHeldCount = static_cast<int>(std::size(kHeld));

// One word for the whole state, so the handler (in whatever thread the kernel picked) and the
// end of a save can never miss each other: bit 0 is set while a save runs, the next bits stand
// for the held signals that came during it, and the bits above them give the one that came
// first (its place in kHeld plus one; 0 while none has).
constexpr unsigned kSaving = 1;
constexpr unsigned kFirstShift = 1 + kHeldCount;
std::atomic<unsigned> state{0};
static_assert(std::atomic<unsigned>::is_always_lock_free,
              "a signal handler may only touch a lock-free atomic");

constexpr unsigned came_bit(int index) { return 2u << index; }

// Ends the process by signal `number` exactly as if no handler had been there.
void end_by(int number) {
  ::signal(number, SIG_DFL);
  ::raise(number);
}

int index_of(int number) {
  int index = 0;
  while (kHeld[index] != number) ++index;
  return index;
}

void on_signal(int number) {
  const int saved_errno = errno;
  const int index = index_of(number);
  unsigned seen = state.load();
  for (;;) {
    if ((seen & kSaving) == 0) {
      end_by(number);  // blocked while its handler runs, so it acts once this returns
      break;
    }
    unsigned next = seen | came_bit(index);
    if ((seen >> kFirstShift) == 0) next |= static_cast<unsigned>(index + 1) << kFirstShift;
    if (state.compare_exchange_weak(seen, next)) break;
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
  const unsigned came = state.exchange(0);
  const unsigned first = came >> kFirstShift;
  // The first signal ends the program; the others are only raised should it not.
  if (first != 0) end_by(kHeld[first - 1]);
  for (int index = 0; index < kHeldCount; ++index) {
    if ((came & came_bit(index)) != 0) end_by(kHeld[index]);
  }
}

}  // namespace platform
