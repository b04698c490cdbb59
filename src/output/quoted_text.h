// How a message shows a text it did not make (a command-line argument, a seed text): as it is
// when every character is plain to see, else quoted the way a shell reads it back, so that no
// argument can move the cursor, retitle the terminal or start a line of its own. Pure.
#pragma once

#include <string>
#include <string_view>

namespace kravo {

// The text itself when it is valid UTF-8, holds no control character and none that hides, joins
// or reorders the text around it, and does not start with "$'". Else, and for the empty text,
// bash's $'...' form: \n \t \r \a \b \f \v \e for those controls, \\ and \', and each byte of
// any other such character, or of invalid UTF-8, as \xHH. The characters quoted: U+0000 to
// U+001F and U+007F to U+009F (the controls), U+200B to U+200F, U+2028 to U+202E, U+2060 to
// U+206F and U+FEFF (zero-width characters, line and paragraph separators, direction marks).
// The result holds no byte below 0x20 and no DEL, and bash gives back exactly the text from it.
std::string quotedText(std::string_view text);

}  // namespace kravo
