#include <windows.h>

#include <string>

#include "platform/terminal.h"
#include "platform/terminal_sequences.h"
#include "platform/text_windows.h"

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

// The console's text attribute for each ANSI foreground code the program sends (30 to 37 and
// 90 to 97), on a black background.
WORD attributeFor(int code) {
  // ANSI order is black, red, green, yellow, blue, magenta, cyan, white; the console's is
  // black, blue, green, cyan, red, magenta, brown, grey.
  constexpr WORD kFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (code >= 30 && code <= 37) {
    return kFromAnsi[code - 30];
  }
  if (code >= 90 && code <= 97) {
    return static_cast<WORD>(kFromAnsi[code - 90] | FOREGROUND_INTENSITY);
  }
  return 7;
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// Console text goes as UTF-16, so the arrow shows as its glyph whatever the code page.
void writeConsoleText(HANDLE console, std::string_view utf8) {
  if (utf8.empty()) {
    return;
  }
  const std::wstring wide = wideText(utf8);
  DWORD written = 0;
  WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

// The program's own sequences become console calls: attributes for the colours and the cursor
// information for its visibility. A console counts the bytes of a sequence passed through as
// columns on some hosts, which would break the layout.
void applySequence(HANDLE console, std::string_view parameters, char command) {
  if (command == 'm') {
    if (parameters == "0") {
      SetConsoleTextAttribute(console, restore.attributes);
      return;
    }
    int code = 0;  // the foreground code before the ";40" of the black background
    for (const char c : parameters.substr(0, parameters.find(';'))) {
      code = code * 10 + (c - '0');
    }
    SetConsoleTextAttribute(console, attributeFor(code));
  } else if (parameters == "?25" && (command == 'l' || command == 'h')) {
    CONSOLE_CURSOR_INFO cursor = restore.cursor;
    cursor.bVisible = command == 'h' ? restore.cursor.bVisible : FALSE;
    SetConsoleCursorInfo(console, &cursor);
  }
}

void writeTranslated(HANDLE console, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t escape = bytes.find("\x1b[");
    writeConsoleText(console, bytes.substr(0, escape));
    if (escape == std::string_view::npos) {
      return;
    }
    bytes.remove_prefix(escape + 2);
    const std::size_t end = bytes.find_first_of("mlh");
    if (end == std::string_view::npos) {
      return;
    }
    applySequence(console, bytes.substr(0, end), bytes[end]);
    bytes.remove_prefix(end + 1);
  }
}

// Writes every byte to a file or pipe; returns the host's reason when it takes fewer.
std::string writeAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0) {
      return hostReason(GetLastError());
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

bool environmentIsSetAndNotEmpty(const char* name) {
  char value[2];
  return GetEnvironmentVariableA(name, value, sizeof value) > 0;
}

}  // namespace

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
  }
  return info;
}

std::string writeStandardOutput(std::string_view bytes) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (isConsole(output)) {
    writeTranslated(output, bytes);
    return {};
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

std::string_view colourSequence(int colour) { return kColourSequences[colour & 15]; }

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
    writeStandardOutput(kHideCursor);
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
  for (;;) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (ReadConsoleInputW(input, &record, 1, &read) == 0 || read == 0) {
      break;
    }
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
      break;
    }
  }
  SetConsoleMode(input, mode);
}

void holdWindowOpen() {
  // A console that no other process shares was made for this program alone (it was started
  // from the desktop) and closes with it.
  DWORD processes[2];
  if (isConsole(GetStdHandle(STD_INPUT_HANDLE)) && isConsole(GetStdHandle(STD_OUTPUT_HANDLE)) &&
      GetConsoleProcessList(processes, 2) == 1) {
    writeStandardOutput("Press any key to close this window");
    waitForKeyPress();
    writeStandardOutput("\r\n");
  }
}
