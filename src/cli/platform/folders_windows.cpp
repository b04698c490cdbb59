#include <windows.h>

#include "cli/platform/folders.h"
#include "cli/platform/text_windows.h"

namespace kravo {

std::string temporaryFolder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) {
    return {};
  }
  // TMP is often set in short form (C:\Users\ANASAN~1\...), while a full path has long names.
  wchar_t longForm[MAX_PATH + 1];
  const DWORD longLength = GetLongPathNameW(folder, longForm, MAX_PATH + 1);
  if (longLength == 0 || longLength > MAX_PATH) {
    return utf8Text(folder);
  }
  return utf8Text(longForm);
}

}  // namespace kravo
