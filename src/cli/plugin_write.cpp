#include "cli/plugin_write.h"

#include "cli/fatal_stop.h"
#include "cli/platform/files.h"

namespace kravo {

namespace {

[[noreturn]] void stopOnFile(const FileFailure& failed, FatalSite site, std::string_view verb,
                             const std::string& fileName) {
  std::string detail(verb);
  detail += ' ';
  detail += fileName;
  detail += ": ";
  detail += failed.reason;
  fatalStop(FatalFailure{failed.failure, site, detail, failed.causeUnseen});
}

}  // namespace

void writePluginFile(const std::string& fileName, std::string_view text) {
  OutputFile file;
  if (const auto failed = openOutputFile(fileName, file)) {
    stopOnFile(*failed, FatalSite::CreateFile, "cannot create", fileName);
  }
  std::string_view rest = text;
  while (rest.size() > kFileBufferSize) {
    if (const auto failed = writeOutputFile(file, rest.substr(0, kFileBufferSize))) {
      stopOnFile(*failed, FatalSite::WriteFile, "cannot write", fileName);
    }
    rest.remove_prefix(kFileBufferSize);
  }
  if (!rest.empty()) {
    if (const auto failed = writeOutputFile(file, rest)) {
      stopOnFile(*failed, FatalSite::CloseFile, "cannot write", fileName);
    }
  }
  if (const auto failed = closeOutputFile(file)) {
    stopOnFile(*failed, FatalSite::CloseFile, "cannot close", fileName);
  }
}

}  // namespace kravo
