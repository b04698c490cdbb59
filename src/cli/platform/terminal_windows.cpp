#include <windows.h>

#include <string>

#include "cli/platform/console_keys.h"
#include "cli/platform/device_names.h"
#include "cli/platform/terminal.h"
#include "cli/platform/terminal_sequences.h"
#include "cli/platform/text_windows.h"
#include "output/console_report.h"

namespace kravo {

namespace {

// Asks the console to wrap the way a terminal does: a character written into the last column
// leaves the cursor there, and only the next character moves it on, so that a line break right
// after a full line makes no empty line. Older consoles refuse these modes and wrap at once.
constexpr DWORD kTerminalLikeWrap = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT |
                                    0x0004 /* virtual terminal */ |
                                    0x0008 /* DISABLE_NEWLINE_AUTO_RETURN */;

// What the console looked like before the program changed it, restored at the end.
struct ConsoleRestore {
  bool active = false;
  DWORD mode = 0;
  WORD attributes = 0;
  CONSOLE_CURSOR_INFO cursor{};
};
ConsoleRestore restore;

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// Console text goes as UTF-16, so the arrow (the report's byte 26) shows as its glyph whatever
// the code page; and in pieces, since older consoles fail a large write as a whole. Returns the
// host's reason when the console does not take it all, else an empty text.
std::string writeConsoleText(HANDLE console, std::string_view utf8) {
  std::wstring wide = wideText(utf8);
  for (wchar_t& c : wide) {
    if (c == static_cast<wchar_t>(kArrow)) {
      c = L'\u2192';
    }
  }
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    const std::size_t piece = consolePieceLength(rest);
    if (WriteConsoleW(console, rest.data(), static_cast<DWORD>(piece), &written, nullptr) == 0) {
      return hostReason(GetLastError());
    }
    if (written == 0) {
      return hostReason(ERROR_WRITE_FAULT);
    }
    rest.remove_prefix(written < piece ? written : piece);
  }
  return {};
}

// Writes every byte to a file or pipe; returns the host's reason when it takes fewer.
std::string writeAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0) {
      const DWORD error = GetLastError();
      // A pipe whose reader closed it: the reader has what it wanted.
      if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
          error == ERROR_PIPE_NOT_CONNECTED) {
        return std::string(kReaderGone);
      }
      return hostReason(error);
    }
    if (written == 0) {
      return hostReason(ERROR_HANDLE_DISK_FULL);
    }
    bytes.remove_prefix(written);
  }
  return {};
}

BOOL WINAPI ignoreInterrupt(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

// A console that no other process shares was made for this program alone (it was started from
// the desktop, or by a launcher) and closes with it.
bool consoleOfItsOwn() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

// Whether anyone can see the console. One made with CREATE_NO_WINDOW, as launchers and graphical
// front ends start console tools, has no window at all; a launcher may also start the program
// with the window of its new console hidden. The window's own visibility is not asked: a console
// drawn inside a terminal program (a pseudo console, or wine's in a Unix terminal) has a
// stand-in window that reports itself hidden while the person reads the text.
bool consoleSeen() {
  if (GetConsoleWindow() == nullptr) {
    return false;
  }
  if (!consoleOfItsOwn()) {
    return true;
  }
  STARTUPINFOW startup{};
  GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) == 0 || startup.wShowWindow != SW_HIDE;
}

bool environmentIsSetAndNotEmpty(const char* name) {
  char value[2];
  return GetEnvironmentVariableA(name, value, sizeof value) > 0;
}

}  // namespace

void catchOutputSignals() {
  // Windows sets no file size limit on a process, and a write into a pipe nobody reads fails
  // with an error, which writeStandardOutput answers.
}

void prepareStandardStreams() {
  // A missing standard handle is never given to a new file here, so there is nothing to reopen.
  SetConsoleCtrlHandler(ignoreInterrupt, TRUE);
}

StreamInfo probeStandardStreams() {
  StreamInfo info;
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  info.outputIsTerminal = isConsole(output);
  info.inputIsTerminal = isConsole(GetStdHandle(STD_INPUT_HANDLE));
  if (info.outputIsTerminal) {
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    // The console wraps at the width of its screen buffer, which can be wider than the window.
    if (GetConsoleScreenBufferInfo(output, &screen) && screen.dwSize.X > 0) {
      info.columns = screen.dwSize.X;
    }
    info.utf8Glyphs = true;
    info.cursorControl = true;  // a console has no TERM; it always takes the cursor calls
    info.colours = !environmentIsSetAndNotEmpty("NO_COLOR");
    info.unseen = !consoleSeen();
  }
  return info;
}

bool standardOutputIs(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION output{};
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(GetStdHandle(STD_OUTPUT_HANDLE), &output)) {
    return false;
  }
  // A device, or a pipe in the device space, is never a file on disk; opening one could reach it.
  if (isWindowsDeviceName(path) || path.starts_with("\\\\.\\")) {
    return false;
  }
  // Opened for no access, sharing everything: cmd's own handle on the file stays undisturbed.
  const HANDLE named =
      CreateFileW(wideText(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION file{};
  const bool same = GetFileInformationByHandle(named, &file) &&
                    file.dwVolumeSerialNumber == output.dwVolumeSerialNumber &&
                    file.nFileIndexHigh == output.nFileIndexHigh &&
                    file.nFileIndexLow == output.nFileIndexLow;
  CloseHandle(named);
  return same;
}

std::string writeStandardOutput(std::string_view bytes) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (isConsole(output)) {
    return writeConsoleText(output, bytes);
  }
  // Redirected: the bytes exactly as they are, no text-mode line ends.
  return writeAll(output, bytes);
}

void writeErrorLine(std::string_view text) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  std::string line(text);
  line += "\r\n";
  if (isConsole(error)) {
    writeConsoleText(error, line);
  } else {
    writeAll(error, line);
  }
}

void writeFixedErrorLine(std::string_view asciiText) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  const bool console = isConsole(error);
  for (const std::string_view piece : {asciiText, std::string_view("\r\n")}) {
    DWORD written = 0;
    // ASCII is the same in every code page, so the console takes the bytes as they are.
    if (console) {
      WriteConsoleA(error, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr);
    } else {
      WriteFile(error, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr);
    }
  }
}

// Colours are console attributes and the arrow its UTF-16 glyph. A console counts the bytes of
// an escape sequence passed through as columns on some hosts, which would break the layout.
std::string writeReport(std::string_view report, const StreamInfo& streams) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!streams.outputIsTerminal || !isConsole(output)) {
    return writeAll(output, report);
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i] == kColourMark && i + 1 < report.size()) {
      if (std::string failed = writeConsoleText(output, report.substr(start, i - start));
          !failed.empty()) {
        return failed;
      }
      // The attribute is the colour number itself: black background, colour in the low bits.
      const int colour = markColour(report[++i]);
      if (streams.colours) {
        SetConsoleTextAttribute(output, static_cast<WORD>(colour & 15));
      }
      start = i + 1;
    }
  }
  return writeConsoleText(output, report.substr(start));
}

void beginInteractiveOutput(const StreamInfo& streams) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (restore.active || !isConsole(output)) {
    return;
  }
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  GetConsoleScreenBufferInfo(output, &screen);
  restore.attributes = screen.wAttributes;
  GetConsoleCursorInfo(output, &restore.cursor);
  GetConsoleMode(output, &restore.mode);
  SetConsoleMode(output, restore.mode | kTerminalLikeWrap);
  restore.active = true;
  if (streams.cursorControl) {
    CONSOLE_CURSOR_INFO hidden = restore.cursor;
    hidden.bVisible = FALSE;
    SetConsoleCursorInfo(output, &hidden);
  }
}

void endInteractiveOutput() {
  if (!restore.active) {
    return;
  }
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetConsoleTextAttribute(output, restore.attributes);
  SetConsoleCursorInfo(output, &restore.cursor);
  SetConsoleMode(output, restore.mode);
  restore.active = false;
}

void waitForKeyPress() {
  Sleep(kKeyWaitPauseMilliseconds);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  GetConsoleMode(input, &mode);
  // No line editing, no echo, and the interrupt key arrives as an ordinary key.
  SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                                   ENABLE_PROCESSED_INPUT));
  FlushConsoleInputBuffer(input);
  // The console delivers modifier and lock keys as key events of their own; they do not end it.
  WindowsKeyState windowsKeys;
  for (;;) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (ReadConsoleInputW(input, &record, 1, &read) == 0 || read == 0) {
      break;
    }
    if (record.EventType == FOCUS_EVENT) {
      focusChanged(windowsKeys);
    }
    if (record.EventType != KEY_EVENT) {
      continue;
    }
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    const KeyPress key{event.wVirtualKeyCode, static_cast<char16_t>(event.uChar.UnicodeChar)};
    if (keyEventEndsWait(windowsKeys, key, event.bKeyDown != 0)) {
      break;
    }
  }
  SetConsoleMode(input, mode);
}

bool windowClosesWithProgram() {
  return isConsole(GetStdHandle(STD_INPUT_HANDLE)) && isConsole(GetStdHandle(STD_OUTPUT_HANDLE)) &&
         consoleOfItsOwn() && consoleSeen();
}

void holdWindowOpen() {
  if (windowClosesWithProgram()) {
    writeStandardOutput("Press any key to close this window");
    waitForKeyPress();
    writeStandardOutput("\r\n");
  }
}

}  // namespace kravo
