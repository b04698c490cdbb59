/*
 * Looks weapons up backwards from the bytes of a plugin file or from a typed name, and checks the
 * seeds and the wording of the answers. Files come from seed279.h or are drawn here from a known
 * generator state, then looked up as they are or after being damaged in one known way. The weapon
 * seeds and the name index are made at their first use and shared by the tests, which only read
 * them. Typed texts are checked on their own, then fed into the search by name.
 */
#include "catalogue/seed_lookup.h"

#include <gtest/gtest.h>

#include "generation/random_source.h"
#include "generation/weapon_draw.h"
#include "output/plugin_file.h"
#include "output/quoted_text.h"
#include "seed279.h"

namespace kravo {

namespace {

// A static local is made at the first call and kept, so the seeds are worked out once for the
// whole test run; const keeps one test from changing them for another.
const WeaponSeeds& seeds() {
  static const WeaponSeeds kSeeds = weaponSeeds();
  return kSeeds;
}

const NameIndex& names() {
  static const NameIndex kNames = nameIndex();
  return kNames;
}

// Takes the generator's state itself, not a seed: a test that starts from a seed has to run
// seedFromValue first and pass on the state it leaves.
std::string fileOfState(std::uint32_t state) {
  RandomSource source;
  source.state = state;
  return pluginText(drawWeapon(source));
}

std::string seed279File() { return seed279::file(); }

TEST(SeedLookup, FindsTheSmallestSeedOfAFile) {
  // An optional compared with a plain number is unequal when it holds none, so a failed lookup
  // fails here without a check of its own.
  EXPECT_EQ(seedOfPluginFile(seed279File(), seeds(), names()), 279U);
  EXPECT_EQ(seedOfPluginFile(fileOfState(0), seeds(), names()), 0U);
}

TEST(SeedLookup, FindsTheSeedOfAClockSeededFile) {
  RandomSource source;
  seedFromClock(source, {13, 5, 42, 37});
  // The clock leaves only a state, with no seed to compare the answer with. So the test goes
  // round: state to file, file to seed, seed to a new state, and that state must write the same
  // file. The two states themselves are not compared.
  const std::string file = fileOfState(source.state);
  const std::optional<std::uint32_t> seed = seedOfPluginFile(file, seeds(), names());
  // Ends the test when no seed was found, before the optional is dereferenced below.
  ASSERT_TRUE(seed);
  RandomSource again;
  seedFromValue(again, static_cast<float>(*seed));
  EXPECT_EQ(fileOfState(again.state), file);
}

// Copies the text up to each match, then `to`, and goes on behind the match, so what was put in is
// never searched again: "a\r\nb\r\n" with CR LF replaced by CR gives "a\rb\r". Without a match the
// text comes back unchanged. `from` must not be empty: an empty match would not move `at`, and the
// loop would not end.
std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t next; (next = text.find(from, at)) != std::string_view::npos;
       at = next + from.size()) {
    out.append(text.substr(at, next - at)).append(to);
  }
  out.append(text.substr(at));
  return out;
}

// Widens each character to two bytes by adding a zero byte, which is UTF-16 only for ASCII text:
// 'A' gives 41 00 little-endian and 00 41 big-endian. No byte-order mark is added; a row that
// wants one puts it in front.
std::string utf16(std::string_view text, bool littleEndian) {
  std::string bytes;
  for (const char c : text) {
    // The braces list the two characters of the string; in parentheses the first would be read as
    // a count.
    bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return bytes;
}

TEST(SeedLookup, LooksUpAFileAsItIs) {
  const PluginFileLookup lookup = lookUpPluginFile(seed279File(), seeds(), names());
  EXPECT_EQ(lookup.seed, 279U);
  EXPECT_EQ(lookup.problem, "");
}

// What editors, transfers and hand edits do to a plugin file, each told apart; where the file
// is a weapon's apart from it, the seed is named, but never given as found.
TEST(SeedLookup, NearMissesGetTheirOwnReasons) {
  const std::string file = seed279File();
  // Only a digit changes, so the size and the number of lines stay right and the file fails only
  // when compared with what seeds write.
  const std::string edited = replaced(file, "SPEED: 270", "SPEED: 271");
  const std::string seed279 = " it is the file of seed 279 (kravo -r 279)";
  const std::string none = "no seed makes this file: ";
  struct Row {
    std::string name;
    std::string bytes;
    std::string problem;
  };
  // Each reason follows the last after "; ", and the closing words are "that" for one flaw and
  // "these" for two. Where the file is edited as well, the text stops after the flaw and names no
  // seed. The UTF-16 notes show that unwrapped text must still look like a plugin file, or it gets
  // the "not a plugin file" answer instead.
  const Row rows[] = {
      {"edited", edited, none + "it differs from every file the program writes (was it changed?)"},
      {"end mark", file + "\x1A",
       none + "it ends in an end-of-file mark (^Z, the byte 0x1A); apart from that," + seed279},
      {"NUL padding", file + std::string(225, '\0'),
       none + "it ends in NUL bytes; apart from that," + seed279},
      {"byte-order mark", "\xEF\xBB\xBF" + file,
       none + "it starts with a UTF-8 byte-order mark; apart from that," + seed279},
      {"mark and end mark", "\xEF\xBB\xBF" + file + "\x1A",
       none +
           "it starts with a UTF-8 byte-order mark; it ends in an end-of-file mark (^Z, the byte "
           "0x1A); apart from these," +
           seed279},
      {"CR alone", replaced(file, "\r\n", "\r"),
       none + "its lines end in CR alone, not CR LF; apart from that," + seed279},
      {"LF alone", replaced(file, "\r\n", "\n"),
       none + "its lines end in LF alone, not CR LF; apart from that," + seed279},
      {"LF alone and edited", replaced(edited, "\r\n", "\n"),
       none + "its lines end in LF alone, not CR LF"},
      {"no final line end", file.substr(0, file.size() - 2),
       none + "its last line has no line end; apart from that," + seed279},
      {"UTF-16 with its mark", "\xFF\xFE" + utf16(file, true),
       none + "it is UTF-16 text, not the plain bytes the program writes; apart from that," +
           seed279},
      {"UTF-16, big-endian, no mark", utf16(file, false),
       none + "it is UTF-16 text, not the plain bytes the program writes; apart from that," +
           seed279},
      {"UTF-16 and edited", utf16(edited, true),
       none + "it is UTF-16 text, not the plain bytes the program writes"},
      {"empty", "", "not a plugin file: the file is empty"},
      {"UTF-16 notes", "\xFF\xFE" + utf16("shopping list\r\n", true),
       "not a plugin file: the first line is not TARVOLIN:WEAPONPLUGIN"},
      {"too large even as UTF-16", std::string(kLargestLookedUpFile + 1, 'x'),
       "not a plugin file: it is larger than any plugin file"},
      {"too large", file + std::string(100, 'x') + "\r\n",
       "not a plugin file: it is larger than any plugin file"},
  };
  for (const Row& row : rows) {
    const PluginFileLookup lookup = lookUpPluginFile(row.bytes, seeds(), names());
    EXPECT_EQ(lookup.seed, std::nullopt) << row.name;
    EXPECT_EQ(lookup.problem, row.problem) << row.name;
    // The weapon a near miss names is given apart, for a front end to offer.
    const bool near = row.problem.ends_with(seed279);
    // Whether a near seed is due is read from the expected text, so the sentence and the field
    // cannot disagree: "LF alone" must give 279, "LF alone and edited" none.
    EXPECT_EQ(lookup.nearSeed, near ? std::optional<std::uint32_t>(279) : std::nullopt) << row.name;
  }
}

TEST(SeedLookup, TellsWhatIsNotAPluginFile) {
  const std::string file = seed279File();
  struct Row {
    std::string bytes;
    std::string problem;
  };
  // An empty problem means only that the bytes have the shape of a plugin file, not that a seed
  // writes them. The 815 x's have a wrong first line too, yet get the size as their reason, so the
  // size is judged first. A line end closes a line and opens no new one, so the first line alone
  // counts as 1.
  const Row rows[] = {
      {file, ""},
      {"", "the first line is not TARVOLIN:WEAPONPLUGIN"},
      {"hello\n", "the first line is not TARVOLIN:WEAPONPLUGIN"},
      {"TARVOLIN:WEAPONPLUGIN\r\n", "it has 1 lines, not 49"},
      {file + "EXTRA:1\r\n", "it has 50 lines, not 49"},
      {file.substr(0, file.size() - 2), ""},  // the last line without its end is still a line
      {std::string(815, 'x'), "it is larger than any plugin file"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(pluginFileProblem(row.bytes), row.problem) << row.bytes.substr(0, 30);
  }
}

TEST(SeedLookup, ReadsWeaponNamesAsTyped) {
  struct Row {
    const char* argument;
    std::optional<std::string> name;
  };
  // Only the spelling is judged: "ZZZ" and "A" are accepted although no weapon has those names. A
  // path or another extension fails because its dots and slashes are not letters.
  const Row rows[] = {
      {"RPSJL", "RPSJL"},
      {"rpsjl", "RPSJL"},
      {"RpSjL.qWx", "RPSJL"},
      {"RPSJL.QWX", "RPSJL"},
      {"ZZZ", "ZZZ"},
      {"A", "A"},
      {".QWX", std::nullopt},
      {"", std::nullopt},
      {"R2D2", std::nullopt},
      {"./RPSJL.QWX", std::nullopt},
      {"RPSJL.TXT", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(weaponNameOf(row.argument), row.name) << row.argument;
  }
}

// A name typed into a box may have blanks and tabs around it, never inside it; an argument may
// not.
TEST(SeedLookup, ReadsATypedNameWithoutTheBlanksAroundIt) {
  struct Row {
    const char* typed;
    std::optional<std::string> name;
  };
  const Row rows[] = {
      {" RPSJL ", "RPSJL"},
      {"  rpsjl.qwx", "RPSJL"},
      {"RPSJL   ", "RPSJL"},
      {"RPSJL", "RPSJL"},
      {"\t rpsjl.QWX\t\t", "RPSJL"},
      {"RP SJL", std::nullopt},
      {"   ", std::nullopt},
      {"\t", std::nullopt},
      {"", std::nullopt},
      {" 279 ", std::nullopt},
      {"rpsjl .qwx", std::nullopt},  // the blanks are around the whole text, not the name
      {"\nRPSJL", std::nullopt},     // a line end is no blank
      {"RPSJL\r", std::nullopt},
      {"\xC2\xA0RPSJL", std::nullopt},  // nor a no-break space
  };
  for (const Row& row : rows) {
    EXPECT_EQ(weaponNameOfTyped(row.typed), row.name) << quotedText(row.typed);
  }
  EXPECT_EQ(weaponNameOf(" RPSJL "), std::nullopt);
  // The trimmed and capitalised name goes straight into the search and must give 279 alone, so no
  // other weapon shares this name.
  EXPECT_EQ(seedsOfName(*weaponNameOfTyped(" rpsjl "), seeds(), names()),
            std::vector<std::uint32_t>{279});
}

// ".QWX" in any case, after at least one character: a name with the extension alone is none.
TEST(SeedLookup, APluginFileNameEndsInTheExtensionInAnyCase) {
  struct Row {
    const char* fileName;
    std::optional<std::string_view> name;
  };
  // The part before the extension comes back as it was written, in its own case and with its
  // folder: "rpsjl" stays small and "c/C" keeps the "c/".
  const Row rows[] = {
      {"RPSJL.QWX", "RPSJL"},   {"rpsjl.qwx", "rpsjl"},      {"a.QwX", "a"},
      {"c/C.QWX", "c/C"},       {"A.QWX.txt", std::nullopt}, {".QWX", std::nullopt},
      {"AQWX", std::nullopt},   {"QWX", std::nullopt},       {"", std::nullopt},
      {"A.QWX ", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(withoutPluginExtension(row.fileName), row.name) << row.fileName;
  }
}

// What a name filter looks for: the typed text as a name is read, whatever it holds.
TEST(SeedLookup, ATypedTextsNamePartIsTrimmedRaisedAndWithoutTheExtension) {
  struct Row {
    const char* typed;
    const char* part;
  };
  // A half-typed extension stays part of the name ("JL.Q"), and so does an extension with nothing
  // before it.
  const Row rows[] = {
      {"rps", "RPS"}, {" \trpsjl.qwx\t", "RPSJL"}, {"jl.Q", "JL.Q"}, {".qwx", ".QWX"}, {"", ""},
      {" \t ", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(typedNamePart(row.typed), row.part) << quotedText(row.typed);
  }
}

// The index holds each weapon once, under the name its own draws give it.
TEST(SeedLookup, TheNameIndexFindsEveryWeaponUnderItsName) {
  ASSERT_EQ(names().weapons.size(), kWeaponCount);
  // The index has exactly kWeaponCount entries and every weapon must turn up among them, so none
  // can be missing or held twice. The search answers in seeds, which is why each weapon is looked
  // for by its smallest seed and not by its index.
  for (std::uint32_t index = 0; index < kWeaponCount; ++index) {
    const std::string name = weaponHeadOfIndex(index).name;
    const std::vector<std::uint32_t> found = seedsOfName(name, seeds(), names());
    ASSERT_NE(std::find(found.begin(), found.end(), seeds().smallestSeed[index]), found.end())
        << name << " " << index;
  }
  // A name longer than any weapon's is no weapon's, even where it starts like one.
  EXPECT_TRUE(seedsOfName("RPSJLRPSJ", seeds(), names()).empty());
}

TEST(SeedLookup, EverySeedOfANameInOrder) {
  const std::vector<std::uint32_t> found = seedsOfName("RPSJL", seeds(), names());
  ASSERT_FALSE(found.empty());
  EXPECT_NE(std::find(found.begin(), found.end(), 279U), found.end());
  EXPECT_TRUE(seedsOfName("ZZZ", seeds(), names()).empty());  // Z is never drawn
  EXPECT_TRUE(seedsOfName("AB", seeds(), names()).empty());   // too short for any weapon
  // Three-letter names repeat: some name has several weapons, smallest seed first.
  std::size_t most = 0;
  // No single name here has to belong to a weapon: one without any gives an empty list and skips
  // the inner loop.
  for (const char* name : {"ABC", "AAA", "KRV", "QWX", "NSP", "YYY", "MOP"}) {
    const std::vector<std::uint32_t> many = seedsOfName(name, seeds(), names());
    most = std::max(most, many.size());
    for (std::size_t i = 0; i < many.size(); ++i) {
      // Goes from the seed back to a fully drawn weapon, a way that does not use the name index,
      // so a weapon put under a wrong name would show.
      EXPECT_EQ(weaponOfIndex(weaponIndexOf(static_cast<float>(many[i]))).name, name) << many[i];
      // Each seed must be strictly above the one before it, which rules out repeats as well as
      // disorder.
      if (i > 0) {
        EXPECT_LT(many[i - 1], many[i]);
      }
    }
  }
  // Unless one of the names had at least two weapons, the order check above would have compared
  // nothing.
  EXPECT_GT(most, 1U);
}

}  // namespace

}  // namespace kravo
