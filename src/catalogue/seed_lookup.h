// Finding weapons again: the smallest seed whose run writes a given plugin file, byte for byte,
// and every seed whose weapon has a given name. Pure: searches the weapon space with the same
// draw and file text as a run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/weapon_space.h"
#include "output/plugin_file.h"

namespace kravo {

// Why these bytes cannot be a plugin file at all ("the first line is not
// TARVOLIN:WEAPONPLUGIN", "it has 12 lines, not 49", "it is larger than any plugin file"), or
// an empty text when they could be one.
std::string pluginFileProblem(std::string_view bytes);

// Every weapon by its name, made in one pass over the weapon space (the first few draws of each
// weapon) and then searched, so that a lookup of many files and names draws the 65,536 weapons
// once, not once per argument. The weapons are sorted into buckets by the first three letters
// of their names, which every name has, by counting rather than comparing: the index costs
// about one pass over the weapons, and a search a few comparisons (bench/README.md).
struct NameIndex {
  std::vector<std::uint64_t> nameByIndex;  // each weapon's name, its letters packed from the top
  std::vector<std::uint32_t> bucketStart;  // bucket b holds weapons[bucketStart[b]] up to
                                           // weapons[bucketStart[b + 1]]
  std::vector<std::uint32_t> weapons;      // the weapon indices, bucket by bucket, each bucket
                                           // smallest index first
};
NameIndex nameIndex();

// The smallest seed whose run writes exactly these bytes; none for a file no seed makes (one
// edited by hand). Only weapons with the file's name are drawn in full.
std::optional<std::uint32_t> seedOfPluginFile(std::string_view bytes, const WeaponSeeds& seeds,
                                              const NameIndex& names);

// The most bytes a lookup needs to see: the largest plugin file as UTF-16 with a byte-order
// mark and an end-of-file mark. A larger file is no plugin file, however it is written.
inline constexpr std::size_t kLargestLookedUpFile = 2 * (kLargestPluginFile + 2);

// The most bytes of a file that a front end hands to the lookup: one more than the largest it
// looks up, so that a larger file is told as larger, whatever its first bytes are.
inline constexpr std::size_t kLookupByteLimit = kLargestLookedUpFile + 1;

// What a front end tells of a file it looks up: the smallest seed that writes it, or why there
// is none: "not a plugin file: ..." (the empty file, one too large, the reasons of
// pluginFileProblem), or "no seed makes this file: ...". A file that is near a plugin file
// gets its own reasons: UTF-16 text, a UTF-8 byte-order mark, an end-of-file mark (0x1A) or
// NUL bytes at the end, line ends of CR alone or LF alone, no line end on the last line; and
// where the file without them is one a seed writes, "apart from that, it is the file of seed
// 279 (kravo -r 279)". Only a file without any of them is found.
struct PluginFileLookup {
  std::optional<std::uint32_t> seed;
  std::string problem;  // empty when the seed was found
  // A near miss's weapon: the seed whose file this is apart from the flaws the problem names
  // (a byte-order mark, other line ends, UTF-16 ...); none otherwise, and none when found.
  std::optional<std::uint32_t> nearSeed;
};
PluginFileLookup lookUpPluginFile(std::string_view bytes, const WeaponSeeds& seeds,
                                  const NameIndex& names);

// The name of a file named with the plugin file's extension, ".QWX" in any case; none when the
// name does not end in it or is the extension alone. The one test of "a plugin file's name".
std::optional<std::string_view> withoutPluginExtension(std::string_view fileName);

// The weapon name an argument spells: letters in either case, with or without ".QWX" in any
// case, given in upper case. None for anything else.
std::optional<std::string> weaponNameOf(std::string_view argument);

// What a person typed into a box without the blanks and tabs around it (the one trimming rule
// for a typed name, on every front end): "rpsjl.qwx" for " \trpsjl.qwx ".
std::string_view typedWithoutBlanks(std::string_view typed);

// The part of a typed text a name is looked for by: typedWithoutBlanks, in capitals, without
// the extension: "RPSJL" for " rpsjl.qwx", "RPS" for "rps". Any text gives one.
std::string typedNamePart(std::string_view typed);

// The weapon name a person typed into a box: the typedNamePart of the text, when it is letters
// alone. None for anything else.
std::optional<std::string> weaponNameOfTyped(std::string_view typed);

// The smallest seed of every weapon with this name, smallest first; empty when none has it.
std::vector<std::uint32_t> seedsOfName(std::string_view name, const WeaponSeeds& seeds,
                                       const NameIndex& names);

}  // namespace kravo
