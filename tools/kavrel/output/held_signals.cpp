/*
 * Blocks a fixed set of signals for the lifetime of an object and looks at those pending
 * meanwhile. Arrived only looks, while IgnoreFromNowOn also consumes them and changes their
 * disposition for the process, which outlasts the object.
 */
#include "output/held_signals.h"

#include <csignal>
#include <initializer_list>

namespace kavrel::tool {
namespace {

constexpr std::initializer_list<int> kHeld{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

HeldSignals::HeldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : kHeld) {
    sigaddset(&held, signal);
  }
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

HeldSignals::~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

bool HeldSignals::Arrived() const {
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  for (int signal : kHeld) {
    // A blocked signal is kept pending even when it is ignored (nohup ignores SIGHUP).
    struct sigaction action {};
    if (sigismember(&pending, signal) == 1 && sigaction(signal, nullptr, &action) == 0 &&
        action.sa_handler != SIG_IGN) {
      return true;
    }
  }
  return false;
}

bool HeldSignals::IgnoreFromNowOn() const {
  // Asked first, because the loop below empties the pending set that Arrived reads.
  const bool arrived = Arrived();
  const struct timespec now {};
  for (int signal : kHeld) {
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    // The zero timeout makes this a poll: it fails at once when the signal is not pending.
    while (sigtimedwait(&one, nullptr, &now) == signal) {
    }
    std::signal(signal, SIG_IGN);
  }
  return arrived;
}

}  // namespace kavrel::tool
