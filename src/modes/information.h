// The --help and --version front end: one text on standard output.
#pragma once

#include <string_view>

// Writes the text; returns 0, or 1 after a line on standard error when standard output does not
// take it (a full disk, a closed descriptor).
int showInformation(std::string_view text);
