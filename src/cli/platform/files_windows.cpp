#include <windows.h>

#include <string>

#include "cli/platform/device_names.h"
#include "cli/platform/files.h"
#include "cli/platform/text_windows.h"

namespace kravo {

namespace {

// The one file the program ever has open, so that a fatal stop can close it.
HANDLE openHandle = INVALID_HANDLE_VALUE;

FileFailure failure(DWORD error, FileStep step) {
  return {failureOfHostError(static_cast<int>(error), step), hostReason(error)};
}

HANDLE handleOf(const OutputFile& file) { return reinterpret_cast<HANDLE>(file.handle); }

bool empty(HANDLE handle) {
  return SetFilePointer(handle, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
         SetEndOfFile(handle) != 0;
}

}  // namespace

Failure failureOfHostError(int hostError, FileStep step) {
  switch (static_cast<DWORD>(hostError)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
      return Failure::PathNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_ACCESS:
      return Failure::PathFileAccessError;
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Failure::PermissionDenied;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_CANNOT_MAKE:
      return Failure::TooManyFiles;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return step == FileStep::Create ? Failure::TooManyFiles : Failure::DiskFull;
    case ERROR_NOT_READY:
      return Failure::DiskNotReady;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_NOT_DOS_DISK:
    case ERROR_UNRECOGNIZED_MEDIA:
      return Failure::DiskMediaError;
    case ERROR_WRITE_FAULT:
      return Failure::DeviceFault;
    default:
      return Failure::DeviceIoError;
  }
}

std::optional<FileFailure> openOutputFile(const std::string& name, OutputFile& file) {
  // The host would hand over the device instead (the console, a printer, a port), and the
  // weapon would be lost while the run looked successful. Refused before anything is opened.
  if (isWindowsDeviceName(name)) {
    return FileFailure{Failure::PathFileAccessError, std::string(kDeviceNameReason), true};
  }
  // OPEN_ALWAYS opens an existing file without emptying it and keeps its attributes.
  const HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return failure(GetLastError(), FileStep::Create);
  }
  // Windows itself refuses to open a read-only file for writing; a host that lets a
  // privileged user do it anyway (wine run as root) must not replace the file either.
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(handle, &information) &&
      (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    CloseHandle(handle);
    return failure(ERROR_ACCESS_DENIED, FileStep::Create);
  }
  // Only a disk file can be emptied; a device such as NUL simply takes the bytes.
  file.emptyPending = GetFileType(handle) == FILE_TYPE_DISK;
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  openHandle = handle;
  return std::nullopt;
}

std::optional<FileFailure> writeOutputFile(OutputFile& file, std::string_view bytes) {
  const HANDLE handle = handleOf(file);
  if (file.emptyPending) {
    if (!empty(handle)) {
      return failure(GetLastError(), FileStep::Write);
    }
    file.emptyPending = false;
  }
  while (!bytes.empty()) {
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0) {
      return failure(GetLastError(), FileStep::Write);
    }
    if (written == 0) {  // accepted nothing without an error: the medium is full
      return failure(ERROR_HANDLE_DISK_FULL, FileStep::Write);
    }
    bytes.remove_prefix(written);
  }
  return std::nullopt;
}

std::optional<FileFailure> closeOutputFile(OutputFile& file) {
  const HANDLE handle = handleOf(file);
  std::optional<FileFailure> result;
  if (file.emptyPending && !empty(handle)) {
    result = failure(GetLastError(), FileStep::Close);
  }
  if (CloseHandle(handle) == 0 && !result) {
    result = failure(GetLastError(), FileStep::Close);
  }
  file.handle = -1;
  openHandle = INVALID_HANDLE_VALUE;
  return result;
}

void closeOpenFiles() {
  if (openHandle != INVALID_HANDLE_VALUE) {
    CloseHandle(openHandle);
    openHandle = INVALID_HANDLE_VALUE;
  }
}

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
  contents.kind = PathKind::Unreadable;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    contents.problem = "is a folder";
    return contents;
  }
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
