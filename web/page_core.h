// What the page's two bindings share: the tables both read, made once, and the forms in which
// texts cross between the page and the core.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/seed_lookup.h"
#include "catalogue/weapon_space.h"
#include "output/console_report.h"
#include "records.h"

namespace kravo {

// The page draws the report on an 80-column console that takes colours.
inline constexpr ConsoleShape kPageConsole{80, false};

// Every weapon's smallest seed and the rows by seed, made on first use.
const WeaponSeeds& pageSeeds();

// The names' index, made on the first name or file looked up, then kept.
const NameIndex& pageNames();

// A text the page handed in with its length (a negative length is none).
std::string_view textOf(const char* text, int length);

// The weapon's file line by line, for the weapon card: "KEY\tVALUE\tSOURCE\n" per line, the
// value without the blanks around it (the sign's place, the name's padding).
std::string pageLines(const WeaponRecord& weapon);

// What the last function that returns a text returned: valid until the next such call.
extern std::string answerText;

}  // namespace kravo
