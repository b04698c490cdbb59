#include <windows.h>

#include <string>

#include "cli/platform/command_line.h"
#include "cli/platform/text_windows.h"

namespace {

// The C runtime's own splitting of the wide command line, with the usual quoting rules.
struct StartupInfo {
  int newMode = 0;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expandWildcards, StartupInfo* info);

// The command-line text after the program's name, which stands first: up to the closing quote
// when it starts with one, else up to the first blank or tab (the same rule the runtime uses).
const wchar_t* afterProgramName(const wchar_t* text) {
  if (*text == L'"') {
    ++text;
    while (*text != L'\0' && *text != L'"') {
      ++text;
    }
    return *text == L'"' ? text + 1 : text;
  }
  while (*text != L'\0' && *text != L' ' && *text != L'\t') {
    ++text;
  }
  return text;
}

}  // namespace

CommandLine readCommandLine(int /*argc*/, char** /*argv*/) {
  CommandLine line;
  const wchar_t* tail = afterProgramName(GetCommandLineW());
  line.tail = utf8Text(tail);
  int count = 0;
  wchar_t** arguments = nullptr;
  wchar_t** environment = nullptr;
  StartupInfo info;
  if (__wgetmainargs(&count, &arguments, &environment, 0, &info) == 0) {
    for (int i = 1; i < count; ++i) {
      line.arguments.push_back(utf8Text(arguments[i]));
    }
  }
  return line;
}
