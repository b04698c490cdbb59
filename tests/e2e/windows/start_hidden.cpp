// Test helper for the Windows console tests: starts a program with CREATE_NO_WINDOW, as launchers
// and graphical front ends start console tools (a console of its own without a window), and waits
// for it at most the given number of seconds. Exit status: the program's own; 124 when it was
// still running then (it is ended); 125 when it could not be started.
// Usage: start_hidden.exe SECONDS PROGRAM [ARGUMENTS...]
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

// The command-line text after its first word, blanks before the next one skipped; a word in
// quotes ends at its closing quote.
const wchar_t* afterWord(const wchar_t* text) {
  while (*text == L' ' || *text == L'\t') {
    ++text;
  }
  if (*text == L'"') {
    text = std::wcschr(text + 1, L'"');
    text = text == nullptr ? L"" : text + 1;
  }
  while (*text != L'\0' && *text != L' ' && *text != L'\t') {
    ++text;
  }
  while (*text == L' ' || *text == L'\t') {
    ++text;
  }
  return text;
}

}  // namespace

int main() {
  const wchar_t* seconds = afterWord(GetCommandLineW());
  // The program's command line is passed on exactly as typed here.
  std::wstring command = afterWord(seconds);
  const DWORD bound = static_cast<DWORD>(std::wcstoul(seconds, nullptr, 10)) * 1000;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (command.empty() || !CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                                         CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process)) {
    return 125;
  }
  DWORD status = 124;
  if (WaitForSingleObject(process.hProcess, bound) == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, status);
  } else {
    GetExitCodeProcess(process.hProcess, &status);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}
