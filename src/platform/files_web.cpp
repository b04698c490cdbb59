#include "platform/files.h"

// A page has no file system of its own: the plugin file reaches the player as a download, and a
// dropped file reaches the lookup as bytes. Nothing here is reached by the page's exports.

std::string_view fileErrorMessage(int /*hostError*/, FileStep /*step*/) {
  return "Device I/O error";
}

std::optional<FileFailure> openOutputFile(const std::string& /*name*/, OutputFile& /*file*/) {
  return FileFailure{"Device I/O error", "a page has no file system"};
}

std::optional<FileFailure> writeOutputFile(OutputFile& /*file*/, std::string_view /*bytes*/) {
  return FileFailure{"Device I/O error", "a page has no file system"};
}

std::optional<FileFailure> closeOutputFile(OutputFile& /*file*/) { return std::nullopt; }

void closeOpenFiles() {}

FileContents readSmallFile(const std::string& /*path*/, std::size_t /*limit*/) { return {}; }
