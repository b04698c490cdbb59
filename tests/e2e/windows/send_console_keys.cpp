// Test helper for the Windows console tests: writes key presses into the console input of a
// running program, as typing them there would, each as a key-down and its key-up. Keys are
// named: shift, ctrl, alt, lwin, rwin, capslock, numlock, scrolllock, printscreen (no
// character, as the host reports them), or a single letter or digit, which types itself. A
// name with "-down" after it is its key-down alone, as when its key-up goes to another window;
// "focus" is the event a console sends when its window loses or gains the keyboard.
// Exit status 0 when every event went in, 1 when the console took fewer, 2 for a wrong command
// line or no such program.
// With --line-input instead of keys it types nothing and tells whether the console's input is
// still in line mode (status 0) or the program has turned line input off to read single keys,
// as a key wait does right before it drops type-ahead and reads: status 3 when every event
// written has been taken (read or dropped), 4 while some still wait.
// Usage: send_console_keys.exe PROGRAM.exe KEY...
//        send_console_keys.exe PROGRAM.exe --line-input
#include <windows.h>

#include <cstring>
#include <vector>

#include "process_named.h"

namespace {

struct Key {
  const char* name;
  WORD virtualKey;
  DWORD heldState;  // the modifier state the key itself sets while it is down
};

constexpr Key kNamedKeys[] = {
    {"shift", VK_SHIFT, SHIFT_PRESSED},
    {"ctrl", VK_CONTROL, LEFT_CTRL_PRESSED},
    {"alt", VK_MENU, LEFT_ALT_PRESSED},
    {"lwin", VK_LWIN, 0},
    {"rwin", VK_RWIN, 0},
    {"capslock", VK_CAPITAL, CAPSLOCK_ON},
    {"numlock", VK_NUMLOCK, NUMLOCK_ON},
    {"scrolllock", VK_SCROLL, SCROLLLOCK_ON},
    {"printscreen", VK_SNAPSHOT, 0},
};

INPUT_RECORD keyEvent(WORD virtualKey, wchar_t typed, DWORD state, bool down) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.wVirtualScanCode =
      static_cast<WORD>(MapVirtualKeyW(virtualKey, 0 /* MAPVK_VK_TO_VSC */));
  record.Event.KeyEvent.uChar.UnicodeChar = typed;
  record.Event.KeyEvent.dwControlKeyState = state;
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    return 2;
  }
  const bool askMode = argc == 3 && std::strcmp(argv[2], "--line-input") == 0;
  std::vector<INPUT_RECORD> events;
  for (int i = 2; i < argc && !askMode; ++i) {
    const Key* named = nullptr;
    bool downOnly = false;
    for (const Key& key : kNamedKeys) {
      const std::size_t length = std::strlen(key.name);
      if (std::strncmp(argv[i], key.name, length) == 0 &&
          (argv[i][length] == '\0' || std::strcmp(argv[i] + length, "-down") == 0)) {
        named = &key;
        downOnly = argv[i][length] != '\0';
      }
    }
    if (std::strcmp(argv[i], "focus") == 0) {
      INPUT_RECORD record{};
      record.EventType = FOCUS_EVENT;
      record.Event.FocusEvent.bSetFocus = TRUE;
      events.push_back(record);
    } else if (named != nullptr) {
      events.push_back(keyEvent(named->virtualKey, 0, named->heldState, true));
      if (!downOnly) {
        events.push_back(keyEvent(named->virtualKey, 0, 0, false));
      }
    } else if (std::strlen(argv[i]) == 1) {
      const char c = argv[i][0];
      const WORD virtualKey = static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      events.push_back(keyEvent(virtualKey, static_cast<wchar_t>(c), 0, true));
      events.push_back(keyEvent(virtualKey, static_cast<wchar_t>(c), 0, false));
    } else {
      return 2;
    }
  }
  const DWORD target = processNamed(argv[1]);
  FreeConsole();
  if (target == 0 || !AttachConsole(target)) {
    return 2;
  }
  const HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (askMode) {
    DWORD mode = 0;
    DWORD pending = 0;
    if (GetConsoleMode(input, &mode) == 0 || GetNumberOfConsoleInputEvents(input, &pending) == 0) {
      return 1;
    }
    if ((mode & ENABLE_LINE_INPUT) != 0) {
      return 0;
    }
    return pending == 0 ? 3 : 4;
  }
  DWORD written = 0;
  const BOOL taken =
      WriteConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &written);
  return taken && written == events.size() ? 0 : 1;
}
