#include "catalogue/seed_lookup.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ascii.h"
#include "output/plugin_file.h"

namespace kravo {

namespace {

// The file's first line and the line that carries the name, as the table of its lines has them.
constexpr const PluginLine& kFirstLine = kPluginLines[0];

constexpr std::size_t nameLine() {
  for (std::size_t i = 0; i < kPluginLines.size(); ++i) {
    if (kPluginLines[i].carriesName) {
      return i;
    }
  }
  return kPluginLines.size();
}
constexpr std::size_t kNameLine = nameLine();
static_assert(kNameLine < kPluginLines.size());

// The text of a line without its line end.
std::string_view lineWithoutEnd(std::string_view bytes, std::size_t start) {
  std::size_t end = bytes.find('\n', start);
  end = end == std::string_view::npos ? bytes.size() : end;
  if (end > start && bytes[end - 1] == '\r') {
    --end;
  }
  return bytes.substr(start, end - start);
}

std::size_t lineCount(std::string_view bytes) {
  const auto breaks = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  return breaks + (bytes.empty() || bytes.back() == '\n' ? 0 : 1);
}

bool isFirstLine(std::string_view line) {
  return line.size() == kFirstLine.key.size() + kFirstLine.stored.size() &&
         line.starts_with(kFirstLine.key) && line.ends_with(kFirstLine.stored);
}

// The name on the name line, without the blanks that pad it; empty when that line is not one.
std::string_view nameInFile(std::string_view bytes) {
  const std::string_view key = kPluginLines[kNameLine].key;
  std::size_t start = 0;
  for (std::size_t line = 0; line < kNameLine; ++line) {
    start = bytes.find('\n', start);
    if (start == std::string_view::npos) {
      return {};
    }
    ++start;
  }
  std::string_view line = lineWithoutEnd(bytes, start);
  if (!line.starts_with(key)) {
    return {};
  }
  line.remove_prefix(key.size());
  return line.substr(0, line.find(' '));
}

// What keeps a file that is near a plugin file from being one, in words.
constexpr std::string_view kUtf16 = "it is UTF-16 text, not the plain bytes the program writes";
constexpr std::string_view kByteOrderMark = "it starts with a UTF-8 byte-order mark";
constexpr std::string_view kEndMark = "it ends in an end-of-file mark (^Z, the byte 0x1A)";
constexpr std::string_view kNulBytes = "it ends in NUL bytes";
constexpr std::string_view kCrAlone = "its lines end in CR alone, not CR LF";
constexpr std::string_view kLfAlone = "its lines end in LF alone, not CR LF";
constexpr std::string_view kNoFinalLineEnd = "its last line has no line end";

// A file with what editors and copies do to a text put right, and each such flaw in words.
struct MendedFile {
  std::vector<std::string_view> flaws;
  std::string bytes;
};

// The text of UTF-16 bytes, little- or big-endian, told by a byte-order mark or else by the
// zero byte beside the first letter; none for anything else. A plugin file is plain ASCII, so
// any other character stands as '?': the file is no plugin file either way.
std::optional<std::string> fromUtf16(std::string_view bytes) {
  if (bytes.size() < 2) {
    return std::nullopt;
  }
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  bool littleEndian = false;
  std::size_t start = 0;
  if (byte(0) == 0xFF && byte(1) == 0xFE) {
    littleEndian = true;
    start = 2;
  } else if (byte(0) == 0xFE && byte(1) == 0xFF) {
    start = 2;
  } else if (byte(0) != 0 && byte(1) == 0) {
    littleEndian = true;
  } else if (byte(0) != 0 || byte(1) == 0) {
    return std::nullopt;
  }
  std::string text;
  for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
    const unsigned unit =
        littleEndian ? byte(i) | (byte(i + 1) << 8) : (byte(i) << 8) | byte(i + 1);
    text += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return text;
}

// Every line end as CR LF, where all of them are CR alone or LF alone.
std::string withCrLf(std::string_view bytes, char alone) {
  std::string text;
  text.reserve(bytes.size() + kPluginLineCount);
  for (const char c : bytes) {
    text += c == alone ? std::string_view("\r\n") : std::string_view(&c, 1);
  }
  return text;
}

MendedFile mended(std::string_view bytes) {
  MendedFile file{{}, std::string(bytes)};
  if (std::optional<std::string> text = fromUtf16(bytes)) {
    file.flaws.push_back(kUtf16);
    file.bytes = std::move(*text);
  }
  std::string& text = file.bytes;
  if (text.starts_with("\xEF\xBB\xBF")) {
    file.flaws.push_back(kByteOrderMark);
    text.erase(0, 3);
  }
  bool endMark = false;
  bool nulBytes = false;
  while (!text.empty() && (text.back() == '\x1A' || text.back() == '\0')) {
    (text.back() == '\x1A' ? endMark : nulBytes) = true;
    text.pop_back();
  }
  if (endMark) {
    file.flaws.push_back(kEndMark);
  }
  if (nulBytes) {
    file.flaws.push_back(kNulBytes);
  }
  const bool crs = text.find('\r') != std::string::npos;
  const bool lfs = text.find('\n') != std::string::npos;
  if (crs != lfs) {
    file.flaws.push_back(crs ? kCrAlone : kLfAlone);
    text = withCrLf(text, crs ? '\r' : '\n');
  }
  if (!text.empty() && !text.ends_with("\r\n")) {
    file.flaws.push_back(kNoFinalLineEnd);
    text += text.back() == '\r' ? "\n" : "\r\n";
  }
  return file;
}

std::string joined(const std::vector<std::string_view>& flaws) {
  std::string text;
  for (const std::string_view flaw : flaws) {
    text += text.empty() ? "" : "; ";
    text += flaw;
  }
  return text;
}

// A weapon's name is at most this long, so that its letters fit one 64-bit key, and at least
// this long, so that every name has a bucket.
constexpr std::size_t kLongestName = 8;
constexpr std::size_t kBucketLetters = 3;
constexpr std::uint32_t kAlphabet = 26;
constexpr std::uint32_t kBuckets = kAlphabet * kAlphabet * kAlphabet;

// The name's bytes from the top of the key down, zeros after them; none for a name longer than
// any weapon's. Two names of at most eight letters have the same key only when they are equal.
std::optional<std::uint64_t> nameKey(std::string_view name) {
  if (name.size() > kLongestName) {
    return std::nullopt;
  }
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < kLongestName; ++i) {
    key = (key << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0U);
  }
  return key;
}

// The bucket of a name's first three letters A to Z; none for a name that has no such start.
std::optional<std::uint32_t> bucketOf(std::string_view name) {
  if (name.size() < kBucketLetters) {
    return std::nullopt;
  }
  std::uint32_t bucket = 0;
  for (std::size_t i = 0; i < kBucketLetters; ++i) {
    if (name[i] < 'A' || name[i] > 'Z') {
      return std::nullopt;
    }
    bucket = bucket * kAlphabet + static_cast<std::uint32_t>(name[i] - 'A');
  }
  return bucket;
}

// Every weapon with this name, smallest index first.
std::vector<std::uint32_t> indicesNamed(std::string_view name, const NameIndex& names) {
  std::vector<std::uint32_t> found;
  const std::optional<std::uint64_t> key = nameKey(name);
  const std::optional<std::uint32_t> bucket = bucketOf(name);
  if (!key || !bucket) {
    return found;
  }
  for (std::uint32_t at = names.bucketStart[*bucket]; at < names.bucketStart[*bucket + 1]; ++at) {
    const std::uint32_t index = names.weapons[at];
    if (names.nameByIndex[index] == *key) {
      found.push_back(index);
    }
  }
  return found;
}

}  // namespace

std::string pluginFileProblem(std::string_view bytes) {
  if (bytes.size() > kLargestPluginFile) {
    return "it is larger than any plugin file";
  }
  if (!isFirstLine(lineWithoutEnd(bytes, 0))) {
    return "the first line is not " + std::string(kFirstLine.key) + std::string(kFirstLine.stored);
  }
  const std::size_t lines = lineCount(bytes);
  if (lines != kPluginLineCount) {
    return "it has " + std::to_string(lines) + " lines, not " + std::to_string(kPluginLineCount);
  }
  return {};
}

// Only the head of each weapon is drawn: the name comes after a handful of draws. Then a
// counting sort: each bucket's size, where each bucket starts, and the weapons in index order.
NameIndex nameIndex() {
  NameIndex names;
  names.nameByIndex.resize(kWeaponCount);
  std::vector<std::uint32_t> bucketByIndex(kWeaponCount);
  std::vector<std::uint32_t> next(kBuckets + 1, 0);
  for (std::uint32_t index = 0; index < kWeaponCount; ++index) {
    const std::string name = weaponHeadOfIndex(index).name;
    const std::optional<std::uint64_t> key = nameKey(name);
    const std::optional<std::uint32_t> bucket = bucketOf(name);
    // Every drawn name has three to eight letters from A to Y; any other is a broken build.
    if (!key || !bucket) {
      std::abort();
    }
    names.nameByIndex[index] = *key;
    bucketByIndex[index] = *bucket;
    ++next[*bucket + 1];
  }
  for (std::uint32_t bucket = 0; bucket < kBuckets; ++bucket) {
    next[bucket + 1] += next[bucket];
  }
  names.bucketStart = next;
  names.weapons.resize(kWeaponCount);
  for (std::uint32_t index = 0; index < kWeaponCount; ++index) {
    names.weapons[next[bucketByIndex[index]]++] = index;
  }
  return names;
}

std::optional<std::uint32_t> seedOfPluginFile(std::string_view bytes, const WeaponSeeds& seeds,
                                              const NameIndex& names) {
  const std::string_view name = nameInFile(bytes);
  if (name.empty()) {
    return std::nullopt;
  }
  std::optional<std::uint32_t> smallest;
  for (const std::uint32_t index : indicesNamed(name, names)) {
    if (pluginText(weaponOfIndex(index)) == bytes) {
      const std::uint32_t seed = seeds.smallestSeed[index];
      smallest = smallest ? std::min(*smallest, seed) : seed;
    }
  }
  return smallest;
}

PluginFileLookup lookUpPluginFile(std::string_view bytes, const WeaponSeeds& seeds,
                                  const NameIndex& names) {
  PluginFileLookup lookup;
  if (bytes.empty()) {
    lookup.problem = "not a plugin file: the file is empty";
    return lookup;
  }
  if (bytes.size() > kLargestLookedUpFile) {
    lookup.problem = "not a plugin file: it is larger than any plugin file";
    return lookup;
  }
  // A file without flaws is looked up as it is; one with them as the file it would be without.
  const MendedFile file = mended(bytes);
  if (const std::string problem = pluginFileProblem(file.bytes); !problem.empty()) {
    lookup.problem = "not a plugin file: " + problem;
    return lookup;
  }
  const std::optional<std::uint32_t> seed = seedOfPluginFile(file.bytes, seeds, names);
  if (file.flaws.empty()) {
    lookup.seed = seed;
    if (!seed) {
      lookup.problem =
          "no seed makes this file: it differs from every file the program writes (was it "
          "changed?)";
    }
    return lookup;
  }
  lookup.problem = "no seed makes this file: " + joined(file.flaws);
  if (seed) {
    lookup.nearSeed = seed;
    const std::string number = std::to_string(*seed);
    lookup.problem += file.flaws.size() == 1 ? "; apart from that" : "; apart from these";
    lookup.problem += ", it is the file of seed " + number + " (kravo -r " + number + ")";
  }
  return lookup;
}

std::optional<std::string_view> withoutPluginExtension(std::string_view fileName) {
  if (fileName.size() <= kPluginExtension.size() ||
      asciiUpper(fileName.substr(fileName.size() - kPluginExtension.size())) != kPluginExtension) {
    return std::nullopt;
  }
  return fileName.substr(0, fileName.size() - kPluginExtension.size());
}

namespace {

// The name as a weapon's name when it is letters alone.
std::optional<std::string> lettersAlone(std::string name) {
  const bool letters = !name.empty() && std::all_of(name.begin(), name.end(),
                                                    [](char c) { return c >= 'A' && c <= 'Z'; });
  return letters ? std::optional<std::string>(std::move(name)) : std::nullopt;
}

}  // namespace

std::optional<std::string> weaponNameOf(std::string_view argument) {
  return lettersAlone(asciiUpper(withoutPluginExtension(argument).value_or(argument)));
}

std::string_view typedWithoutBlanks(std::string_view typed) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t start = typed.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) {
    return {};
  }
  return typed.substr(start, typed.find_last_not_of(kBlanks) + 1 - start);
}

std::string typedNamePart(std::string_view typed) {
  const std::string_view text = typedWithoutBlanks(typed);
  return asciiUpper(withoutPluginExtension(text).value_or(text));
}

std::optional<std::string> weaponNameOfTyped(std::string_view typed) {
  return lettersAlone(typedNamePart(typed));
}

std::vector<std::uint32_t> seedsOfName(std::string_view name, const WeaponSeeds& seeds,
                                       const NameIndex& names) {
  std::vector<std::uint32_t> found;
  for (const std::uint32_t index : indicesNamed(name, names)) {
    found.push_back(seeds.smallestSeed[index]);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace kravo
