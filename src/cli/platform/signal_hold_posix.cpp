#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

#include "cli/platform/signal_hold.h"

#if defined(__linux__)
#include <sys/syscall.h>
#endif

namespace kravo {

namespace {

// The signals as the kernel counts them: bit n - 1 stands for signal n.
using SignalBits = std::uint64_t;

constexpr int kHighestSignal = 64;

bool has(SignalBits bits, int signal) { return ((bits >> (signal - 1)) & 1U) != 0; }

#if defined(__linux__)
// The C library's own mask calls leave out the two real-time signals it keeps for its threads
// (32 and 33), which would then end the run unheld: the kernel's call holds all of them. The
// kernel's set is 64 bits wide on every Linux this builds for.
constexpr long kKernelSetSize = sizeof(SignalBits);

bool setMask(int how, const SignalBits* set, SignalBits* previous) {
  return ::syscall(SYS_rt_sigprocmask, how, set, previous, kKernelSetSize) == 0;
}

SignalBits pendingSignals() {
  SignalBits pending = 0;
  if (::syscall(SYS_rt_sigpending, &pending, kKernelSetSize) != 0) {
    return 0;
  }
  return pending;
}
#else
SignalBits bitsOf(const sigset_t& set) {
  SignalBits bits = 0;
  for (int signal = 1; signal < NSIG && signal <= kHighestSignal; ++signal) {
    if (sigismember(&set, signal) == 1) {
      bits |= SignalBits{1} << (signal - 1);
    }
  }
  return bits;
}

sigset_t setOf(SignalBits bits) {
  sigset_t set;
  sigemptyset(&set);
  for (int signal = 1; signal < NSIG && signal <= kHighestSignal; ++signal) {
    if (has(bits, signal)) {
      sigaddset(&set, signal);
    }
  }
  return set;
}

bool setMask(int how, const SignalBits* set, SignalBits* previous) {
  const sigset_t wanted = setOf(*set);
  sigset_t before;
  sigemptyset(&before);
  if (::sigprocmask(how, &wanted, &before) != 0) {
    return false;
  }
  if (previous != nullptr) {
    *previous = bitsOf(before);
  }
  return true;
}

SignalBits pendingSignals() {
  sigset_t pending;
  sigemptyset(&pending);
  return ::sigpending(&pending) == 0 ? bitsOf(pending) : 0;
}
#endif

SignalBits maskBeforeHolding = 0;
bool held = false;

// Signals whose default is to be ignored, or to stop rather than end the program.
bool neverEnds(int signal) {
  return signal == SIGCHLD || signal == SIGCONT || signal == SIGURG || signal == SIGWINCH ||
         signal == SIGTSTP || signal == SIGTTIN || signal == SIGTTOU || signal == SIGSTOP;
}

// Whether a signal that came would end the program: not ignored. The C library answers nothing
// for the signals it keeps for itself; their default is to end the program, and nothing here
// catches them.
bool wouldEnd(int signal) {
  if (neverEnds(signal)) {
    return false;
  }
  struct sigaction action {};
  if (::sigaction(signal, nullptr, &action) != 0) {
    return errno == EINVAL;
  }
  return action.sa_handler != SIG_IGN;
}

}  // namespace

void holdEndingSignals() {
  if (held) {
    return;
  }
  // The kernel never holds SIGKILL and SIGSTOP, nor a fault of the program's own (SIGSEGV, ...)
  // that it raises itself; abort() lets its signal through by itself.
  const SignalBits all = ~SignalBits{0};
  held = setMask(SIG_BLOCK, &all, &maskBeforeHolding);
}

bool endingSignalCame() {
  const SignalBits came = pendingSignals() & ~maskBeforeHolding;
  // Nothing waits, the common case, in one comparison.
  if (came == 0) {
    return false;
  }
  for (int signal = 1; signal <= kHighestSignal; ++signal) {
    if (has(came, signal) && wouldEnd(signal)) {
      return true;
    }
  }
  return false;
}

void releaseEndingSignals(std::string_view lastWords) {
  if (!held) {
    return;
  }
  if (!lastWords.empty() && endingSignalCame()) {
    // One write, unbuffered: the program may end as soon as the mask is given back.
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, lastWords.data(), lastWords.size());
  }
  held = false;
  setMask(SIG_SETMASK, &maskBeforeHolding, nullptr);
}

}  // namespace kravo
