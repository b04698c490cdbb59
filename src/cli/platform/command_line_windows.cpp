#include <windows.h>

#include <algorithm>
#include <string>

#include "cli/platform/command_line.h"
#include "cli/platform/device_names.h"
#include "cli/platform/text_windows.h"

namespace kravo {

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

std::vector<std::string> filesOfArgument(const std::string& argument) {
  const std::size_t nameStart = argument.find_last_of("\\/:") + 1;  // 0 when there is no folder
  if (argument.find_first_of("*?", nameStart) == std::string::npos) {
    return {argument};
  }
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(wideText(argument).c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // What dir *.QWX lists, so that a pattern answers for the files a player sees.
      constexpr DWORD kNotListed =
          FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
      if ((found.dwFileAttributes & kNotListed) == 0) {
        names.emplace_back(found.cFileName);
      }
    } while (FindNextFileW(search, &found) != 0);
    FindClose(search);
  }
  // The host finds them in its own order; a player expects the order a folder lists them in.
  // Names that differ only in case (possible on some file systems) keep a fixed order too.
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    const int order = CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                           static_cast<int>(b.size()), TRUE);
    return order == CSTR_LESS_THAN || (order == CSTR_EQUAL && a < b);
  });
  std::vector<std::string> files;
  files.reserve(names.size());
  const std::string folder = argument.substr(0, nameStart);
  for (const std::wstring& name : names) {
    files.push_back(folder + utf8Text(name));
  }
  return files;
}

bool pathExists(const std::string& argument) {
  // A device name (CON.QWX) is the device in any folder: no drop names it.
  if (isWindowsDeviceName(argument)) {
    return false;
  }
  return GetFileAttributesW(wideText(argument).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace kravo
