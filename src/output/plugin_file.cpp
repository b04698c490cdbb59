#include "output/plugin_file.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "fatal_stop.h"
#include "output/number_text.h"
#include "platform/files.h"

namespace {

// The longest text a line can have: its key, then the padded name, the widest number or its
// stored value, then CR LF.
constexpr std::size_t longestText(const PluginLine& line) {
  constexpr std::size_t kPaddedName = 13;
  const std::size_t value = line.carriesName      ? kPaddedName
                            : carriesNumber(line) ? kValueTextMax
                                                  : line.stored.size();
  return line.key.size() + value + 2;
}

constexpr std::size_t longestFile() {
  std::size_t total = 0;
  for (const PluginLine& line : kPluginLines) {
    total += longestText(line);
  }
  return total;
}

// The file is built in place with no growth. Its bound is known when compiled, so the keys,
// stored values and numbers are copied without a check each; only the name, whose length the
// record holds, is checked.
struct TextBuffer {
  char bytes[1536];
  std::size_t size = 0;

  void add(std::string_view text) {
    std::memcpy(bytes + size, text.data(), text.size());
    size += text.size();
  }
  void addValue(float value) {
    size = static_cast<std::size_t>(writeValueText(bytes + size, value) - bytes);
  }
};
static_assert(longestFile() <= sizeof TextBuffer::bytes);

// A fixed line's whole text, its key, value and CR LF, as one piece made when compiled: one
// copy per line instead of three.
template <std::size_t kLine>
constexpr auto fixedLineText() {
  constexpr PluginLine kThisLine = kPluginLines[kLine];
  std::array<char, kThisLine.key.size() + kThisLine.stored.size() + 2> text{};
  std::size_t at = 0;
  for (const char c : kThisLine.key) {
    text[at++] = c;
  }
  for (const char c : kThisLine.stored) {
    text[at++] = c;
  }
  text[at++] = '\r';
  text[at] = '\n';
  return text;
}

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
  if constexpr (!kThisLine.carriesName && !carriesNumber(kThisLine)) {
    static constexpr auto kText = fixedLineText<kLine>();
    out.add(std::string_view(kText.data(), kText.size()));
    return;
  }
  out.add(kThisLine.key);
  if constexpr (kThisLine.carriesName) {
    // Always 13 characters as drawn; anything longer would run past the bound.
    if (weapon.name.paddedName.size() > 13) {
      std::abort();
    }
    out.add(weapon.name.paddedName);
  } else if (const std::optional<float> number = numberOf(kThisLine, weapon)) {
    out.addValue(*number);
  } else {
    out.add("0");  // switched off: the stored zero, with no sign position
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
