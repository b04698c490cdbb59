// What the Windows platform files share: text between UTF-8 and the host's UTF-16, and the
// host's own words for an error code.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kravo {

std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

// The system's message for the code in its own language, as UTF-8, without its line end and
// final period; "error N" when the system has none.
std::string hostReason(DWORD error);

}  // namespace kravo
