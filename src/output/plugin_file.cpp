#include "output/plugin_file.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "fatal_stop.h"
#include "output/number_text.h"
#include "platform/files.h"

namespace {

// The file is at most kLargestPluginFile bytes, so it is built in place with no growth.
struct TextBuffer {
  char bytes[1024];
  std::size_t size = 0;

  // Keys, values and names are bounded; running past the end would be a programming error.
  void makeRoom(std::size_t count) const {
    if (size + count > sizeof bytes) {
      std::abort();
    }
  }
  void add(std::string_view text) {
    makeRoom(text.size());
    std::memcpy(bytes + size, text.data(), text.size());
    size += text.size();
  }
  void addValue(float value) {
    makeRoom(kValueTextMax);
    size = static_cast<std::size_t>(writeValueText(bytes + size, value) - bytes);
  }
};

[[noreturn]] void stopOnFile(const FileFailure& failed, FatalSite site, std::string_view verb,
                             const std::string& fileName) {
  std::string detail(verb);
  detail += ' ';
  detail += fileName;
  detail += ": ";
  detail += failed.reason;
  fatalStop(failed.message, site, detail);
}

// One line of the file. The line is a constant here, so every test on it and every member it
// points to is settled when compiled: unrolled this way the table costs no more than lines
// written out one by one, and a run and the catalogue stay near their floors.
template <std::size_t kLine>
void addLine(TextBuffer& out, const WeaponRecord& weapon) {
  constexpr PluginLine kThisLine = kPluginLines[kLine];
  out.add(kThisLine.key);
  if constexpr (kThisLine.carriesName) {
    out.add(weapon.name.paddedName);
  } else if constexpr (carriesNumber(kThisLine)) {
    if (const std::optional<float> number = numberOf(kThisLine, weapon)) {
      out.addValue(*number);
    } else {
      out.add("0");  // switched off: the stored zero, with no sign position
    }
  } else {
    out.add(kThisLine.stored);
  }
  out.add("\r\n");
}

template <std::size_t... kLines>
void addLines(TextBuffer& out, const WeaponRecord& weapon, std::index_sequence<kLines...> /*all*/) {
  (addLine<kLines>(out, weapon), ...);
}

}  // namespace

std::string pluginText(const WeaponRecord& weapon) {
  TextBuffer out;
  addLines(out, weapon, std::make_index_sequence<kPluginLineCount>());
  return {out.bytes, out.size};
}

void writePluginFile(const WeaponRecord& weapon) {
  const std::string text = pluginText(weapon);
  const std::string& name = weapon.name.fileName;
  OutputFile file;
  if (const auto failed = openOutputFile(name, file)) {
    stopOnFile(*failed, FatalSite::CreateFile, "cannot create", name);
  }
  std::string_view rest = text;
  while (rest.size() > kFileBufferSize) {
    if (const auto failed = writeOutputFile(file, rest.substr(0, kFileBufferSize))) {
      stopOnFile(*failed, FatalSite::WriteFile, "cannot write", name);
    }
    rest.remove_prefix(kFileBufferSize);
  }
  if (!rest.empty()) {
    if (const auto failed = writeOutputFile(file, rest)) {
      stopOnFile(*failed, FatalSite::CloseFile, "cannot write", name);
    }
  }
  if (const auto failed = closeOutputFile(file)) {
    stopOnFile(*failed, FatalSite::CloseFile, "cannot close", name);
  }
}
