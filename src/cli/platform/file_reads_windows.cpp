#include <windows.h>

#include <string>

#include "cli/platform/device_names.h"
#include "cli/platform/file_reads.h"
#include "cli/platform/text_windows.h"

namespace kravo {

FileContents readSmallFile(const std::string& path, std::size_t limit) {
  FileContents contents;
  // A device is never a file here, and opening one could wait on a port or read the console.
  if (isWindowsDeviceName(path)) {
    contents.problem = kDeviceNameReason;
    return contents;
  }
  const std::wstring name = wideText(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // A name too long for the host, or one it cannot take at all, is one that nothing has.
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                         error == ERROR_INVALID_NAME || error == ERROR_FILENAME_EXCED_RANGE;
    contents.kind = missing ? PathKind::Missing : PathKind::Unknown;
    contents.problem = hostReason(error);
    return contents;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    contents.kind = PathKind::Folder;
    contents.problem = "is a folder";
    return contents;
  }
  contents.kind = PathKind::Unreadable;
  const HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    contents.problem = hostReason(GetLastError());
    return contents;
  }
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    contents.problem = "not an ordinary file";
  } else {
    contents.bytes.resize(limit + 1);
    std::size_t size = 0;
    while (size < contents.bytes.size()) {
      DWORD got = 0;
      if (ReadFile(handle, contents.bytes.data() + size,
                   static_cast<DWORD>(contents.bytes.size() - size), &got, nullptr) == 0) {
        contents.problem = hostReason(GetLastError());
        break;
      }
      if (got == 0) {
        break;
      }
      size += got;
    }
    contents.bytes.resize(size);
    if (contents.problem.empty()) {
      contents.kind = PathKind::Read;
    }
  }
  CloseHandle(handle);
  return contents;
}

std::string fullPathOf(const std::string& fileName) {
  const std::wstring name = wideText(fileName);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
      return fileName;
    }
    if (length < full.size()) {  // fitted: the length without the final NUL
      full.resize(length);
      return utf8Text(full);
    }
    full.resize(length);  // the size it needs, NUL included
  }
}

std::vector<std::string> caseSensitiveFolderNames() {
  // Windows finds a file under a name in any case, so the lookup has read any such file.
  return {};
}

}  // namespace kravo
