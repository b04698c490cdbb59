#include <windows.h>

#include <string>

#include "platform/terminal.h"
#include "platform/terminal_sequences.h"

namespace {

// What the console looked like before the program changed it, restored at the end.
struct ConsoleRestore {
  bool active = false;
  bool virtualTerminal = false;  // the console interprets the ANSI sequences itself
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

HANDLE standardOutput() { return GetStdHandle(STD_OUTPUT_HANDLE); }

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// Console text goes as UTF-16, so the arrow shows as its glyph whatever the code page.
void writeConsoleText(HANDLE console, std::string_view utf8) {
  if (utf8.empty()) {
    return;
  }
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  DWORD written = 0;
  WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

// For a console without ANSI support: the program's own sequences become console calls.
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

BOOL WINAPI ignoreInterrupt(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

}  // namespace

void prepareStandardStreams() {
  // A missing standard handle is never given to a new file here, so there is nothing to reopen.
  SetConsoleCtrlHandler(ignoreInterrupt, TRUE);
}

StreamInfo probeStandardStreams() {
  StreamInfo info;
  const HANDLE output = standardOutput();
  info.outputIsTerminal = isConsole(output);
  info.inputIsTerminal = isConsole(GetStdHandle(STD_INPUT_HANDLE));
  if (info.outputIsTerminal) {
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (GetConsoleScreenBufferInfo(output, &screen)) {
      info.columns = screen.srWindow.Right - screen.srWindow.Left + 1;
    }
    info.utf8Glyphs = true;
  }
  return info;
}

void writeStandardOutput(std::string_view bytes) {
  const HANDLE output = standardOutput();
  if (restore.active && !restore.virtualTerminal) {
    writeTranslated(output, bytes);
    return;
  }
  if (isConsole(output)) {
    writeConsoleText(output, bytes);
    return;
  }
  // Redirected: the bytes exactly as they are, no text-mode line ends.
  while (!bytes.empty()) {
    DWORD written = 0;
    if (WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0 ||
        written == 0) {
      return;
    }
    bytes.remove_prefix(written);
  }
}

std::string_view colourSequence(int colour) { return kColourSequences[colour & 15]; }

void beginInteractiveOutput() {
  const HANDLE output = standardOutput();
  if (restore.active || !isConsole(output)) {
    return;
  }
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  GetConsoleScreenBufferInfo(output, &screen);
  restore.attributes = screen.wAttributes;
  GetConsoleCursorInfo(output, &restore.cursor);
  GetConsoleMode(output, &restore.mode);
  restore.virtualTerminal = SetConsoleMode(output, restore.mode | ENABLE_PROCESSED_OUTPUT |
                                                       ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  restore.active = true;
  writeStandardOutput(kHideCursor);
}

void endInteractiveOutput() {
  if (!restore.active) {
    return;
  }
  const HANDLE output = standardOutput();
  writeStandardOutput(kResetAndShowCursor);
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
