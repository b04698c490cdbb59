#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "cli/platform/device_names.h"
#include "cli/platform/files.h"
#include "cli/platform/text_windows.h"

namespace kravo {

namespace {

// The output file that is open or being made, so that the last resort can remove it.
OutputFile* openFile = nullptr;

const char* const kFolderInTheWay = "a folder of that name is in the way";
constexpr int kNameAttempts = 100;
constexpr int kReplaceAttempts = 50;
constexpr DWORD kReplacePauseMilliseconds = 20;

// The temporary file's name while it exists, for the console's closing, which ends the program
// from another thread. Guarded, since that thread may read it at any moment.
CRITICAL_SECTION temporaryGuard;
std::wstring heldTemporary;
bool guardReady = false;

BOOL WINAPI removeTemporaryOnClose(DWORD event) {
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    EnterCriticalSection(&temporaryGuard);
    if (!heldTemporary.empty()) {
      // Shared for deleting: removed as the program's handle closes with it.
      DeleteFileW(heldTemporary.c_str());
    }
    LeaveCriticalSection(&temporaryGuard);
  }
  return FALSE;  // the program ends as it would have
}

void holdTemporary(const std::wstring& name) {
  if (!guardReady) {
    InitializeCriticalSection(&temporaryGuard);
    guardReady = true;
    SetConsoleCtrlHandler(removeTemporaryOnClose, TRUE);
  }
  EnterCriticalSection(&temporaryGuard);
  heldTemporary = name;
  LeaveCriticalSection(&temporaryGuard);
}

void releaseTemporary() {
  if (guardReady) {
    EnterCriticalSection(&temporaryGuard);
    heldTemporary.clear();
    LeaveCriticalSection(&temporaryGuard);
  }
}

FileFailure failure(DWORD error, FileStep step) {
  if (step != FileStep::Create && (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)) {
    return {failureOfHostError(static_cast<int>(error), step), "the disk is full"};
  }
  return {failureOfHostError(static_cast<int>(error), step), hostReason(error)};
}

HANDLE handleOf(const OutputFile& file) { return reinterpret_cast<HANDLE>(file.handle); }

// The handle standard output had when it was the weapon's own file (cmd > RPSJL.QWX), kept for
// writing the weapon through: cmd holds that file open, so that it can be neither replaced nor
// opened again for writing.
HANDLE ownOutput = INVALID_HANDLE_VALUE;
std::string ownOutputName;

bool hasTemporaryName(const OutputFile& file) { return file.temporaryName[0] != '\0'; }

void setTemporaryName(OutputFile& file, const std::string& name) {
  const std::size_t length = std::min(name.size(), file.temporaryName.size() - 1);
  std::memcpy(file.temporaryName.data(), name.data(), length);
  file.temporaryName[length] = '\0';
}

// The earlier file itself, emptied just before the first bytes reach it.
std::optional<FileFailure> openInPlace(OutputFile& file, HANDLE handle, bool atRisk) {
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  file.inPlace = true;
  file.emptyFirst = true;
  file.earlierAtRisk = atRisk;
  openFile = &file;
  return std::nullopt;
}

// The name as a full path, or as it was where the host cannot say. wine's ReplaceFileW refuses a
// relative name ("Directory name invalid"), so each file it takes is named in full.
std::wstring fullPath(const std::wstring& name) {
  const DWORD room = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (room == 0) {
    return name;
  }
  std::wstring full(room, L'\0');
  const DWORD length = GetFullPathNameW(name.c_str(), room, full.data(), nullptr);
  if (length == 0 || length >= room) {
    return name;
  }
  full.resize(length);
  return full;
}

// Whether the file's end can be set through the handle: tried where the end already is, which
// changes nothing.
bool canSetEnd(HANDLE handle) {
  LARGE_INTEGER size{};
  return GetFileSizeEx(handle, &size) != 0 &&
         SetFilePointerEx(handle, size, nullptr, FILE_BEGIN) != 0 && SetEndOfFile(handle) != 0;
}

// Gives the new file the earlier one's hidden, system and not-indexed attributes, which wine's
// ReplaceFileW does not carry over. Archive is left set, as on any file just written: the file
// has changed since the last backup. A read-only file is refused before this.
void keepAttributes(HANDLE handle, DWORD earlier) {
  constexpr DWORD kKept =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if ((earlier & kKept) == 0) {
    return;
  }
  FILE_BASIC_INFO info{};  // times of 0 are left as they are
  info.FileAttributes = FILE_ATTRIBUTE_ARCHIVE | (earlier & kKept);
  SetFileInformationByHandle(handle, FileBasicInfo, &info, sizeof info);
}

#if defined(KRAVO_TEST_HOOKS)
// For the console tests only (a build option that no release has): with
// KRAVO_TEST_HOLD_BEFORE_RENAME naming a file, the program waits before its file takes the name
// until that file exists, so that keys and events can arrive at that moment.
void waitWhenTestAsks() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"KRAVO_TEST_HOLD_BEFORE_RENAME", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return;
  }
  while (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
    Sleep(kReplacePauseMilliseconds);
  }
}
#else
void waitWhenTestAsks() {}
#endif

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

OutputFile::~OutputFile() {
  if (handle != -1 || hasTemporaryName(*this)) {
    discardOutputFile(*this);
  }
}

std::optional<FileFailure> openOutputFile(const std::string& name, OutputFile& file, StoreWay way) {
  discardOutputFile(file);
  file.name = name;
  file.inPlace = false;
  file.emptyFirst = false;
  file.earlierAtRisk = false;
  file.replacesEarlier = false;
  file.inPlaceBecause.clear();
  if (ownOutput != INVALID_HANDLE_VALUE && name == ownOutputName) {
    // Through the handle standard output had: its file is this one, and cmd keeps it open.
    const HANDLE handle = ownOutput;
    ownOutput = INVALID_HANDLE_VALUE;
    if (canSetEnd(handle)) {
      return openInPlace(file, handle, false);
    }
    // wine's handle on a file a POSIX shell opened cannot set the file's end ("Invalid
    // handle"); no Windows program holds that file, so it is stored as any other.
    CloseHandle(handle);
  }
  // The host would hand over the device instead (the console, a printer, a port), and the
  // weapon would be lost while the run looked successful. Refused before anything is opened.
  if (isWindowsDeviceName(name)) {
    return FileFailure{Failure::PathFileAccessError, std::string(kDeviceNameReason), true};
  }
  const std::wstring wide = wideText(name);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // Some things that are no file have no attributes to tell (wine's link to a Unix device):
  // opening them says what they are.
  const bool unseen =
      attributes == INVALID_FILE_ATTRIBUTES && GetLastError() != ERROR_FILE_NOT_FOUND;
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES || unseen;
  // Windows itself answers both with "Access denied"; a player needs to know which it is.
  if (!unseen && exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return FileFailure{Failure::PathFileAccessError, kFolderInTheWay};
  }
  if (!unseen && exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return FileFailure{Failure::PathFileAccessError, "the file is read-only"};
  }
  if (exists) {
    // Opened for writing to see, and closed unchanged: a file the user may not write, or one
    // another program holds without sharing, is refused as it would be written in place.
    const HANDLE probe =
        CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
      return failure(GetLastError(), FileStep::Create);
    }
    if (GetFileType(probe) != FILE_TYPE_DISK) {  // no disk file: it takes the bytes itself
      file.handle = reinterpret_cast<std::intptr_t>(probe);
      file.inPlace = true;
      openFile = &file;
      return std::nullopt;
    }
    if (way == StoreWay::InPlace) {
      return openInPlace(file, probe, true);
    }
    CloseHandle(probe);
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate =
        "." + name + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
    // Shared for deleting, so that the console's closing can remove it while it is open.
    const HANDLE handle =
        CreateFileW(wideText(candidate).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      file.handle = reinterpret_cast<std::intptr_t>(handle);
      setTemporaryName(file, candidate);
      // ReplaceFileW gives the new file what the earlier one had: its security, attributes
      // and streams.
      file.replacesEarlier = exists && !unseen;
      if (file.replacesEarlier) {
        keepAttributes(handle, attributes);
      }
      holdTemporary(wideText(candidate));
      openFile = &file;
      return std::nullopt;
    }
    const DWORD error = GetLastError();
    if (exists && !unseen && error == ERROR_ACCESS_DENIED) {
      // No new file may be made in this folder, but the earlier one takes writing.
      const HANDLE earlier =
          CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (earlier == INVALID_HANDLE_VALUE) {
        return failure(error, FileStep::Create);
      }
      file.inPlaceBecause = "no new file may be made in this folder";
      return openInPlace(file, earlier, true);
    }
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      return failure(error, FileStep::Create);
    }
  }
  return failure(ERROR_FILE_EXISTS, FileStep::Create);
}

std::optional<FileFailure> writeOutputFile(OutputFile& file, std::string_view bytes) {
  const HANDLE handle = handleOf(file);
  if (file.emptyFirst) {
    // The earlier file goes only now, just before the first bytes reach it.
    if (SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        SetEndOfFile(handle) == 0) {
      return failure(GetLastError(), FileStep::Write);
    }
    file.emptyFirst = false;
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

std::optional<FileFailure> closeOutputFile(OutputFile& file, std::string_view) {
  const HANDLE handle = handleOf(file);
  if (file.emptyFirst) {
    SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(handle);
    file.emptyFirst = false;
  }
  file.handle = -1;
  if (CloseHandle(handle) == 0) {
    const DWORD error = GetLastError();
    discardOutputFile(file);
    return failure(error, FileStep::Close);
  }
  if (file.inPlace) {
    openFile = nullptr;
    return std::nullopt;
  }
  waitWhenTestAsks();
  const std::wstring temporary = wideText(file.temporaryName.data());
  const std::wstring name = wideText(file.name);
  DWORD error = ERROR_SUCCESS;
  // Another run may be replacing the same name this very moment, or a reader may hold it open
  // without sharing it for deletion: each is over in a moment, so the step is tried again.
  for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
    const bool moved =
        file.replacesEarlier
            ? ReplaceFileW(fullPath(name).c_str(), fullPath(temporary).c_str(), nullptr,
                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
            : MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    if (moved) {
      error = ERROR_SUCCESS;
      break;
    }
    error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) {
      break;
    }
    Sleep(kReplacePauseMilliseconds);
  }
  if (error == ERROR_SUCCESS) {
    file.temporaryName[0] = '\0';
    releaseTemporary();
    openFile = nullptr;
    return std::nullopt;
  }
  discardOutputFile(file);
  const DWORD now = GetFileAttributesW(name.c_str());
  if (now != INVALID_FILE_ATTRIBUTES && (now & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return FileFailure{Failure::PathFileAccessError, kFolderInTheWay};
  }
  return failure(error, FileStep::Close);
}

void discardOutputFile(OutputFile& file) {
  if (file.handle != -1) {
    CloseHandle(handleOf(file));
    file.handle = -1;
  }
  if (hasTemporaryName(file)) {
    DeleteFileW(wideText(file.temporaryName.data()).c_str());
    file.temporaryName[0] = '\0';
    releaseTemporary();
  }
  if (openFile == &file) {
    openFile = nullptr;
  }
}

void closeOpenFiles() {
  if (openFile != nullptr) {
    discardOutputFile(*openFile);
  }
}

bool detachStandardOutputFrom(const std::string& name) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  FILE_ID_INFO outputFile{};
  if (output == nullptr || output == INVALID_HANDLE_VALUE ||
      GetFileType(output) != FILE_TYPE_DISK ||
      GetFileInformationByHandleEx(output, FileIdInfo, &outputFile, sizeof outputFile) == 0) {
    return false;
  }
  const HANDLE named =
      CreateFileW(wideText(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) {
    return false;
  }
  FILE_ID_INFO namedFile{};
  // A handle handed down from a POSIX parent (under wine) tells no volume: the file's number
  // alone then says it.
  const bool same =
      GetFileInformationByHandleEx(named, FileIdInfo, &namedFile, sizeof namedFile) != 0 &&
      std::memcmp(&namedFile.FileId, &outputFile.FileId, sizeof namedFile.FileId) == 0 &&
      (namedFile.VolumeSerialNumber == outputFile.VolumeSerialNumber ||
       namedFile.VolumeSerialNumber == 0 || outputFile.VolumeSerialNumber == 0);
  CloseHandle(named);
  if (!same) {
    return false;
  }
  // Standard output goes nowhere now; its handle is kept for the weapon itself, since the
  // program that redirected it (cmd) may hold the file open so that it cannot be replaced.
  const HANDLE null = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  SetStdHandle(STD_OUTPUT_HANDLE, null);
  ownOutput = output;
  ownOutputName = name;
  return true;
}

}  // namespace kravo
