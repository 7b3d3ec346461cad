#pragma once
// Termination signals held back while a save runs. A shutdown, a logout, a closed terminal or a
// Ctrl+C that comes in the middle of rewriting a file would otherwise end the program with the
// file half old and half new; held, it ends the program as soon as the save is over, by the
// same signal, so nothing else about how the program ends changes.

namespace platform {

// While one of these lives (saves run one at a time, on one thread), SIGTERM, SIGHUP, SIGINT and
// SIGQUIT wait in every thread of the process; when it goes, the one that came first is raised
// again. A signal the program ignores, or that something else already handles, is left alone.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
};

}  // namespace platform
