#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "cli/platform/console_keys.h"
#include "cli/platform/terminal.h"
#include "cli/platform/terminal_sequences.h"
#include "output/console_report.h"

namespace kravo {

namespace {

// What the program has changed on the terminal, so that the normal end, a fatal stop and a
// deadly signal can each give it back. The signal handlers read these, so they are plain flags
// and settings records that are complete before their flag is set.
volatile std::sig_atomic_t cursorHidden = 0;
volatile std::sig_atomic_t coloursSent = 0;
volatile std::sig_atomic_t keyWaitSettingsChanged = 0;
termios settingsBeforeKeyWait{};
termios keyWaitSettings{};

// The signals that end a program unless it catches them, and that the terminal must survive.
// The interrupt key is ignored during a run and read as a key during a key wait; a signal that
// was ignored when the program started (nohup) stays ignored. A fault of the program's own
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS) is left to whatever reports it.
constexpr int kDeadlySignals[] = {
    SIGTERM,   SIGHUP,  SIGQUIT,   SIGINT,  SIGUSR1, SIGUSR2, SIGALRM,
    SIGPIPE,   SIGXCPU, SIGVTALRM, SIGPROF, SIGXFSZ, SIGABRT,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// How long a key wait waits for the rest of a key that a terminal sends as several bytes, once
// its first byte has come: a terminal sends them together, but a remote one may send them in
// pieces. A lone Escape key ends the wait this much later.
constexpr int kRestOfKeyMilliseconds = 100;

// The most bytes one key sends (an escape sequence with parameters); what follows in the same
// read is type-ahead, which the wait drops.
constexpr std::size_t kLongestKey = 32;

// Waits until the descriptor takes more bytes; false when it cannot tell (then the write's
// own error stands).
bool waitUntilWritable(int fd) {
  pollfd wanted{fd, POLLOUT, 0};
  for (;;) {
    const int ready = ::poll(&wanted, 1, -1);
    if (ready > 0) {
      return true;
    }
    if (ready < 0 && errno != EINTR) {
      return false;
    }
  }
}

// Writes every byte; returns 0, or the error that stopped it. Async-signal-safe (poll and
// write): the signal handler gives the terminal back through it.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // A parent may hand out a non-blocking pipe (node.js does): a full pipe is then no
    // failure, only a reader that is slower than the program.
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int error = errno;
      if (waitUntilWritable(fd)) {
        continue;
      }
      return error;
    }
    if (written <= 0) {
      return written < 0 ? errno : EIO;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Only async-signal-safe calls: tcsetattr and write.
void giveTerminalBack() {
  if (keyWaitSettingsChanged != 0) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &settingsBeforeKeyWait);
    keyWaitSettingsChanged = 0;
  }
  if (coloursSent != 0) {
    writeAll(STDOUT_FILENO, kResetColours);
    coloursSent = 0;
  }
  if (cursorHidden != 0) {
    writeAll(STDOUT_FILENO, kShowCursor);
    cursorHidden = 0;
  }
}

// Gives the terminal back, then lets the same signal end the program the way it would have,
// so that the caller still sees what ended it.
void endBySignal(int signal) {
  giveTerminalBack();
  struct sigaction original {};
  original.sa_handler = SIG_DFL;
  sigemptyset(&original.sa_mask);
  ::sigaction(signal, &original, nullptr);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal);
  ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  (void)::raise(signal);
}

// Installs the handler on every signal that ends a program by default, the real-time ones
// included, unless it is ignored.
void catchDeadlySignals() {
  struct sigaction action {};
  action.sa_handler = endBySignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kDeadlySignals) {
    sigaddset(&action.sa_mask, signal);
  }
  const auto catchUnlessIgnored = [&action](int signal) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
      ::sigaction(signal, &action, nullptr);
    }
  };
  for (const int signal : kDeadlySignals) {
    catchUnlessIgnored(signal);
  }
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    catchUnlessIgnored(signal);
  }
#endif
}

// Whether the program's process group owns the terminal, so that changing its settings stops
// nobody: after `bg` it does not, and the wait's read stops the program until `fg`.
bool inForeground() { return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

// Ctrl-Z (or a TSTP signal) during a key wait: the shell gets the terminal as it was found,
// its own colours and the cursor shown, and the program stops; once continued, takeTerminalAgain
// has taken it back and this handler stands again. Only async-signal-safe calls.
void stopWithTerminalGivenBack(int signal) {
  const int savedErrno = errno;
  if (keyWaitSettingsChanged != 0) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &settingsBeforeKeyWait);
  }
  if (coloursSent != 0) {
    writeAll(STDOUT_FILENO, kResetColours);
  }
  if (cursorHidden != 0) {
    writeAll(STDOUT_FILENO, kShowCursor);
  }
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction handler {};
  ::sigaction(signal, &stop, &handler);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal);
  ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  (void)::raise(signal);
  // Continued: the handler's own return masks the signal again.
  ::sigaction(signal, &handler, nullptr);
  errno = savedErrno;
}

// fg (or a CONT signal, after any stop): the key wait's settings again, with what was typed
// meanwhile dropped, and the cursor hidden again where it was.
void takeTerminalAgain(int /*signal*/) {
  const int savedErrno = errno;
  if (inForeground()) {
    if (keyWaitSettingsChanged != 0) {
      ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &keyWaitSettings);
    }
    if (cursorHidden != 0) {
      writeAll(STDOUT_FILENO, kHideCursor);
    }
  }
  errno = savedErrno;
}

// The stop and continue handlers of a key wait, and what they replaced.
struct JobControl {
  struct sigaction stop {};
  struct sigaction resume {};
};

JobControl followJobControl() {
  JobControl previous;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  action.sa_handler = stopWithTerminalGivenBack;
  ::sigaction(SIGTSTP, nullptr, &previous.stop);
  // A shell without job control starts its programs with the stop keys ignored.
  if (previous.stop.sa_handler != SIG_IGN) {
    ::sigaction(SIGTSTP, &action, nullptr);
  }
  action.sa_handler = takeTerminalAgain;
  ::sigaction(SIGCONT, &action, &previous.resume);
  return previous;
}

void stopFollowingJobControl(const JobControl& previous) {
  ::sigaction(SIGTSTP, &previous.stop, nullptr);
  ::sigaction(SIGCONT, &previous.resume, nullptr);
}

// The key wait's settings: no line editing, no echo, every key as bytes (the interrupt and quit
// keys, Ctrl-V, Ctrl-S included), Ctrl-Z still the terminal's stop key.
termios keyWaitSettingsFrom(const termios& found) {
  termios raw = found;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
  raw.c_cc[VINTR] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

// Waits until standard input has bytes, however it was opened (a parent may leave it
// non-blocking); false when the terminal has gone. The timeout is in milliseconds, -1 for none;
// a timeout that passes is false as well.
bool inputArrives(int timeout) {
  for (;;) {
    pollfd wanted{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, timeout);
    if (ready > 0) {
      return (wanted.revents & POLLIN) != 0;
    }
    if (ready == 0 || errno != EINTR) {
      return false;
    }
    // A stop and continue, or another signal, came meanwhile: wait on.
  }
}

// Appends what standard input has now; false at its end or on an error.
bool readMore(std::string& bytes) {
  char piece[kLongestKey];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, piece, sizeof piece);
    if (got > 0) {
      bytes.append(piece, static_cast<std::size_t>(got));
      return true;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
      return true;
    }
    return false;
  }
}

// Reads one whole key: its first byte, then the rest of its sequence or character as long as
// more come soon.
void readOneKey() {
  std::string bytes;
  while (bytes.empty()) {
    if (!inputArrives(-1) || !readMore(bytes)) {
      return;
    }
  }
  while (terminalKeyLength(bytes) == 0 && bytes.size() < kLongestKey &&
         inputArrives(kRestOfKeyMilliseconds) && readMore(bytes)) {
  }
}

bool mentionsUtf8(const char* value) {
  const std::string text = value;
  for (const std::string_view name : {"UTF-8", "utf-8", "UTF8", "utf8"}) {
    if (text.find(name) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The character set the user's locale names, read the way the C library would pick it
// (LC_ALL, then LC_CTYPE, then LANG) without loading any locale data.
bool localeIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return mentionsUtf8(value);
    }
  }
  return false;
}

bool isSetAndNotEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// A terminal without a TERM, or one that says it is "dumb", takes no escape sequences at all.
bool terminalIsDumb() {
  const char* value = std::getenv("TERM");
  return value == nullptr || *value == '\0' || std::strcmp(value, "dumb") == 0;
}

}  // namespace

void catchOutputSignals() {
  // A write beyond the limit then fails with EFBIG ("File too large"), one into a pipe nobody
  // reads with EPIPE.
  (void)std::signal(SIGXFSZ, SIG_IGN);
  (void)std::signal(SIGPIPE, SIG_IGN);
}

void prepareStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
      if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
      }
    }
  }
  // Setting a disposition to ignore cannot fail for these signals.
  (void)std::signal(SIGINT, SIG_IGN);
  (void)std::signal(SIGPIPE, SIG_IGN);
}

StreamInfo probeStandardStreams() {
  StreamInfo info;
  info.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  info.inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  if (info.outputIsTerminal) {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
      info.columns = size.ws_col;
    }
    info.utf8Glyphs = localeIsUtf8();
    info.cursorControl = !terminalIsDumb();
    info.colours = info.cursorControl && !isSetAndNotEmpty("NO_COLOR");
  }
  return info;
}

bool standardOutputIs(const std::string& path) {
  struct stat output {};
  struct stat named {};
  return ::fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode) &&
         ::stat(path.c_str(), &named) == 0 && output.st_dev == named.st_dev &&
         output.st_ino == named.st_ino;
}

std::string writeStandardOutput(std::string_view bytes) {
  const int error = writeAll(STDOUT_FILENO, bytes);
  if (error == EPIPE) {
    return std::string(kReaderGone);
  }
  return error == 0 ? std::string() : std::strerror(error);
}

void writeErrorLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  writeAll(STDERR_FILENO, line);
}

void writeFixedErrorLine(std::string_view asciiText) {
  writeAll(STDERR_FILENO, asciiText);
  writeAll(STDERR_FILENO, "\n");
}

std::string writeReport(std::string_view report, const StreamInfo& streams) {
  if (!streams.outputIsTerminal) {
    return writeStandardOutput(report);
  }
  // A terminal that takes no UTF-8 shows nothing for the raw code 26, and the text after it
  // would move one column left; every terminal shows the one-column stand-in.
  const std::string_view arrow = streams.utf8Glyphs ? "\u2192" : ">";
  std::string shown;
  shown.reserve(report.size() + 64);
  for (std::size_t i = 0; i < report.size(); ++i) {
    const char c = report[i];
    if (c == kColourMark && i + 1 < report.size()) {
      const int colour = markColour(report[++i]);
      if (streams.colours) {
        shown += kColourSequences[colour & 15];
      }
    } else if (c == kArrow) {
      shown += arrow;
    } else {
      shown += c;
    }
  }
  return writeStandardOutput(shown);
}

void beginInteractiveOutput(const StreamInfo& streams) {
  if (!streams.outputIsTerminal || cursorHidden != 0 || coloursSent != 0) {
    return;
  }
  catchDeadlySignals();
  // Set before the first colour goes out, so that a signal right after it still resets.
  coloursSent = streams.colours ? 1 : 0;
  if (streams.cursorControl) {
    cursorHidden = 1;
    writeAll(STDOUT_FILENO, kHideCursor);
  }
}

void endInteractiveOutput() { giveTerminalBack(); }

void waitForKeyPress() {
  // A key wait can come before any other output (a seed out of range stops the run at once),
  // and the settings below must never outlive the program.
  catchDeadlySignals();
  const JobControl previous = followJobControl();
  timespec pause{0, kKeyWaitPauseMilliseconds * 1'000'000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  // Type-ahead is dropped as the settings change.
  if (::tcgetattr(STDIN_FILENO, &settingsBeforeKeyWait) == 0) {
    keyWaitSettings = keyWaitSettingsFrom(settingsBeforeKeyWait);
    keyWaitSettingsChanged = 1;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &keyWaitSettings);
  }
  readOneKey();
  // Whatever came with the key or after it would otherwise reach the shell.
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  if (keyWaitSettingsChanged != 0) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &settingsBeforeKeyWait);
    keyWaitSettingsChanged = 0;
  }
  stopFollowingJobControl(previous);
}

bool windowClosesWithProgram() { return false; }

void holdWindowOpen() {
  // A terminal window outlives the programs run in it.
}

}  // namespace kravo
