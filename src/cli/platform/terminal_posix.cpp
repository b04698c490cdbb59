#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "cli/platform/terminal.h"
#include "cli/platform/terminal_sequences.h"
#include "output/console_report.h"

namespace kravo {

namespace {

// What the program has changed on the terminal, so that the normal end, a fatal stop and a
// deadly signal can each give it back. The signal handler reads these, so they are plain flags
// and a settings record that is complete before its flag is set.
volatile std::sig_atomic_t cursorHidden = 0;
volatile std::sig_atomic_t coloursSent = 0;
volatile std::sig_atomic_t keyWaitSettingsChanged = 0;
termios settingsBeforeKeyWait{};

// The signals that end a program and that the terminal must survive; the interrupt key is
// ignored during a run and read as a key during a key wait.
constexpr int kDeadlySignals[] = {SIGTERM, SIGHUP, SIGQUIT};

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

// A signal that was ignored when the program started (nohup) stays ignored.
void catchDeadlySignals() {
  struct sigaction action {};
  action.sa_handler = endBySignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kDeadlySignals) {
    sigaddset(&action.sa_mask, signal);
  }
  for (const int signal : kDeadlySignals) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
      ::sigaction(signal, &action, nullptr);
    }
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

void writeReport(std::string_view report, const StreamInfo& streams) {
  if (!streams.outputIsTerminal) {
    writeAll(STDOUT_FILENO, report);
    return;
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
  writeAll(STDOUT_FILENO, shown);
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
  // and the raw settings below must never outlive the program.
  catchDeadlySignals();
  timespec pause{0, kKeyWaitPauseMilliseconds * 1'000'000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  termios raw{};
  if (::tcgetattr(STDIN_FILENO, &settingsBeforeKeyWait) == 0) {
    raw = settingsBeforeKeyWait;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    keyWaitSettingsChanged = 1;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  char key = 0;
  while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  if (keyWaitSettingsChanged != 0) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &settingsBeforeKeyWait);
    keyWaitSettingsChanged = 0;
  }
}

bool windowClosesWithProgram() { return false; }

void holdWindowOpen() {
  // A terminal window outlives the programs run in it.
}

}  // namespace kravo
