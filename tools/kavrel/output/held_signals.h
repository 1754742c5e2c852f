// The interrupt, termination, hang-up and quit signals held back while a HeldSignals lives:
// a write that has begun ends whole before a signal ends the process. A long run of writes
// asks Arrived() between its steps, so that it can undo what it wrote and let the signal end
// the process when the HeldSignals goes.
#pragma once

#include <signal.h>

namespace kavrel::tool {

class HeldSignals {
 public:
  HeldSignals();
  // Restores the signal mask: a signal held back is delivered now (unless an enclosing
  // HeldSignals still holds it).
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // True when one of the signals is waiting and would end the process (it is not ignored).
  bool Arrived() const;
  // For work that is done and must not be reported as stopped: takes the waiting signals and
  // ignores any that come later, so that none ends the process; true when one had come (and
  // was not ignored already).
  bool IgnoreFromNowOn() const;

 private:
  sigset_t previous_{};
};

}  // namespace kavrel::tool
