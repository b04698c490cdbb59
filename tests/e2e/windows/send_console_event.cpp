// Test helper for the Windows console tests: sends Ctrl-C or Ctrl-Break to the console of a
// running program, as pressing the keys there would, and ignores the event itself. Exit status
// 0 when the event went out, 1 when the host refused to raise it.
// Usage: send_console_event.exe c|break PROGRAM.exe
#include <windows.h>

#include <cstring>

#include "process_named.h"

namespace {

BOOL WINAPI ignore(DWORD /*event*/) { return TRUE; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    return 2;
  }
  const DWORD event = std::strcmp(argv[1], "break") == 0 ? CTRL_BREAK_EVENT : CTRL_C_EVENT;
  const DWORD target = processNamed(argv[2]);
  FreeConsole();
  if (target == 0 || !AttachConsole(target)) {
    return 2;
  }
  SetConsoleCtrlHandler(ignore, TRUE);
  return GenerateConsoleCtrlEvent(event, 0) ? 0 : 1;
}
