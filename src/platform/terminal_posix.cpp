/*
 * Talks to a POSIX terminal through raw descriptor calls and escape sequences. The signals ignored
 * during preparation let a write to a closed pipe come back as an error, which the write loop
 * takes as its cue to stop. Cursor hiding and restoring go through that same loop and share one
 * flag, while colour sequences are only handed back for the caller to write.
 */
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/terminal.h"
#include "platform/terminal_sequences.h"

namespace {

bool cursorHidden = false;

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
  // The first non-empty variable decides alone: LC_ALL=C gives false even when LANG is
  // en_US.UTF-8.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return mentionsUtf8(value);
    }
  }
  return false;
}

}  // namespace

void prepareStandardStreams() {
  // Ascending order matters, since open returns the lowest free descriptor: with 0 and 1 closed,
  // the first open fills 0 and the next fills 1.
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
  (void)std::signal(SIGXFSZ, SIG_IGN);
}

StreamInfo probeStandardStreams() {
  StreamInfo info;
  info.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  info.inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  if (info.outputIsTerminal) {
    winsize size{};
    // Some terminals report zero columns; the default of 80 then stays.
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
      info.columns = size.ws_col;
    }
    info.utf8Glyphs = localeIsUtf8();
  }
  return info;
}

void writeStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    // A write may be partial: if 60 of 100 bytes are taken, the next pass sends the other 40.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string_view colourSequence(int colour) { return kColourSequences[colour & 15]; }

void beginInteractiveOutput() {
  if (!cursorHidden) {
    writeStandardOutput(kHideCursor);
    cursorHidden = true;
  }
}

void endInteractiveOutput() {
  if (cursorHidden) {
    writeStandardOutput(kResetAndShowCursor);
    cursorHidden = false;
  }
}

void waitForKeyPress() {
  timespec pause{0, kKeyWaitPauseMilliseconds * 1'000'000L};
  // An interrupted sleep leaves the remaining time in pause, so the retry doesn't start over.
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  termios saved{};
  const bool haveSettings = ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (haveSettings) {
    termios raw = saved;
    // With ISIG left on, the interrupt key would raise the ignored signal and never arrive as a
    // byte.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  char key = 0;
  while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  if (haveSettings) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }
}
