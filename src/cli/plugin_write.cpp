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

// What the file was, and why it could not be replaced whole.
struct Written {
  std::optional<FatalFailure> failure;
  bool inPlaceWouldDo = false;  // the name could not be replaced, but the file takes writing
  std::string whyNotReplaced;
};

Written writeAndClose(OutputFile& file, const std::string& fileName, std::string_view text) {
  // The sites of the blocks stay those of a buffered writer: every full block but the last
  // part is a write of its own, the rest goes out with the closing.
  std::string_view rest = text;
  while (rest.size() > kFileBufferSize) {
    if (const auto failed = writeOutputFile(file, rest.substr(0, kFileBufferSize))) {
      discardOutputFile(file);
      return {failureOf(*failed, FatalSite::WriteFile, "cannot write", fileName), false, {}};
    }
    rest.remove_prefix(kFileBufferSize);
  }
  if (!rest.empty()) {
    if (const auto failed = writeOutputFile(file, rest)) {
      discardOutputFile(file);
      return {failureOf(*failed, FatalSite::CloseFile, "cannot write", fileName), false, {}};
    }
  }
  const std::string savedButStopped =
      "kravo: " + fileName + " is saved; then the run was stopped by a signal\n";
  if (const auto failed = closeOutputFile(file, savedButStopped)) {
    return {failureOf(*failed, FatalSite::CloseFile, "cannot save", fileName),
            failed->inPlaceWouldDo, failed->reason};
  }
  return {};
}

}  // namespace

PluginFileWritten writePluginFile(const std::string& fileName, std::string_view text) {
  // The file's owner removes what it made should anything leave this function early, out of
  // memory included, and the name keeps what it held.
  OutputFile file;
  if (const auto failed = openOutputFile(fileName, file)) {
    return {failureOf(*failed, FatalSite::CreateFile, "cannot create", fileName), {}};
  }
  std::string why = file.inPlaceBecause;
  Written written = writeAndClose(file, fileName, text);
  if (written.inPlaceWouldDo) {
    // The new file could not take the name; the earlier one is written itself.
    why = written.whyNotReplaced;
    if (const auto failed = openOutputFile(fileName, file, StoreWay::InPlace)) {
      return {failureOf(*failed, FatalSite::CreateFile, "cannot create", fileName), {}};
    }
    written = writeAndClose(file, fileName, text);
  }
  std::string notice;
  if (file.earlierAtRisk) {
    notice = "kravo: " + fileName + " was written in place, so the earlier weapon was not kept " +
             "safe while it was written: " + why;
  }
  return {written.failure, notice};
}

}  // namespace kravo
