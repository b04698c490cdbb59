#include "cli/plugin_write.h"

#include "cli/platform/files.h"

namespace kravo {

namespace {

// "cannot create RPSJL.QWX: a folder of that name is in the way". Every such line is shown on
// the screen too: the report's words alone never say which of its causes it was.
FatalFailure failureOf(const FileFailure& failed, FatalSite site, std::string_view verb,
                       const std::string& fileName) {
  std::string detail(verb);
  detail += ' ';
  detail += fileName;
  detail += ": ";
  detail += failed.reason;
  return FatalFailure{failed.failure, site, detail, true};
}

std::optional<FatalFailure> writeAndClose(OutputFile& file, const std::string& fileName,
                                          std::string_view text) {
  // The sites of the blocks stay those of a buffered writer: every full block but the last
  // part is a write of its own, the rest goes out with the closing.
  std::string_view rest = text;
  while (rest.size() > kFileBufferSize) {
    if (const auto failed = writeOutputFile(file, rest.substr(0, kFileBufferSize))) {
      discardOutputFile(file);
      return failureOf(*failed, FatalSite::WriteFile, "cannot write", fileName);
    }
    rest.remove_prefix(kFileBufferSize);
  }
  if (!rest.empty()) {
    if (const auto failed = writeOutputFile(file, rest)) {
      discardOutputFile(file);
      return failureOf(*failed, FatalSite::CloseFile, "cannot write", fileName);
    }
  }
  if (const auto failed = closeOutputFile(file)) {
    return failureOf(*failed, FatalSite::CloseFile, "cannot save", fileName);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FatalFailure> writePluginFile(const std::string& fileName, std::string_view text) {
  OutputFile file;
  if (const auto failed = openOutputFile(fileName, file)) {
    return failureOf(*failed, FatalSite::CreateFile, "cannot create", fileName);
  }
  // Out of memory on the way (a reason's words, a temporary file's name): what was made is
  // removed before the file's record goes, and the name keeps what it held.
  try {
    return writeAndClose(file, fileName, text);
  } catch (...) {
    discardOutputFile(file);
    throw;
  }
}

}  // namespace kravo
