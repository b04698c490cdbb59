/*
 * Checks the name ordering first against row lists worked out by hand, then uses the sort in one
 * go as the reference for the sort in parts. Strings pass through namesOf into one flat padded
 * buffer, and ordered supplies the order and scratch buffers at the length the sort demands.
 */
#include "catalogue/catalogue_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/catalogue_rows.h"

namespace kravo {
namespace {

// The names NUL-padded to the catalogue's width, one after the other.
std::vector<char> namesOf(const std::vector<std::string>& list) {
  std::vector<char> names(list.size() * kCatalogueNameWidth, '\0');
  for (std::size_t row = 0; row < list.size(); ++row) {
    // copy writes at most the width and adds no terminator, so a full-width name fills its row and
    // a shorter one keeps the NULs already there as padding.
    list[row].copy(&names[row * kCatalogueNameWidth], kCatalogueNameWidth);
  }
  return names;
}

std::vector<std::uint32_t> ordered(const std::vector<std::string>& list, bool descending) {
  const std::vector<char> names = namesOf(list);
  std::vector<std::uint32_t> order(list.size());
  std::vector<std::uint32_t> scratch(list.size());
  orderByName(names, descending, order, scratch);
  return order;
}

TEST(CatalogueOrder, NamesByEveryCharacterBothWaysTiesInRowOrder) {
  // Rows 0 to 5 begin alike; rows 0 and 5 hold one name; a name of all eight letters.
  const std::vector<std::string> list = {"ABCDE", "ABCDEFGH", "ABCD", "ABCDEFGA",
                                         "ABCDX", "ABCDE",    "A",    "ZZ"};
  EXPECT_EQ(ordered(list, false), (std::vector<std::uint32_t>{6, 2, 0, 5, 3, 1, 4, 7}));
  // Not the plain reverse of the ascending list: rows 0 and 5 share a name, and 0 still comes
  // before 5 because only the character buckets are flipped, not the ties.
  EXPECT_EQ(ordered(list, true), (std::vector<std::uint32_t>{7, 4, 1, 3, 0, 5, 2, 6}));
}

TEST(CatalogueOrder, OneNameInEveryRowKeepsTheRowsOrder) {
  const std::vector<std::string> list(5, "RPSJL");
  for (const bool descending : {false, true}) {
    EXPECT_EQ(ordered(list, descending), (std::vector<std::uint32_t>{0, 1, 2, 3, 4})) << descending;
  }
  // With no rows every count equals the row count of zero, so each pass is skipped and nothing is
  // read.
  EXPECT_EQ(ordered({}, false), std::vector<std::uint32_t>{});
}

TEST(CatalogueOrder, InPartsAsInOneGoWhateverTheParts) {
  const std::vector<std::string> list = {"ABCDE", "ABCDEFGH", "ABCD", "ABCDEFGA", "ABCDX",
                                         "ABCDE", "A",        "ZZ",   "ZA",       "B"};
  const std::vector<char> names = namesOf(list);
  for (const bool descending : {false, true}) {
    for (const std::size_t part :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, kCatalogueNameWidth}) {
      std::vector<std::uint32_t> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
      std::vector<std::uint32_t> scratch(list.size());
      // Works from the end of the names to the front, each call relying on the order the one
      // before left. With eight characters and parts of 3 the calls cover 5 to 8, 2 to 5 and 0 to
      // 2; the min shortens the last one and keeps the unsigned subtraction from wrapping.
      for (std::size_t last = kCatalogueNameWidth; last > 0; last -= std::min(last, part)) {
        orderByNameCharacters(names, descending, order, scratch, last - std::min(last, part), last);
      }
      EXPECT_EQ(order, ordered(list, descending)) << descending << " by " << part;
    }
  }
  // No characters at all leaves the order as it came.
  std::vector<std::uint32_t> order = {3, 1, 2, 0};
  std::vector<std::uint32_t> scratch(4);
  // An ascending sort of these names would give 3, 2, 1, 0, so a pass run by mistake would show.
  orderByNameCharacters(namesOf({"D", "C", "B", "A"}), false, order, scratch, 5, 5);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{3, 1, 2, 0}));
}

}  // namespace
}  // namespace kravo
