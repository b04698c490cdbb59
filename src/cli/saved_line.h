// The line a console window of the program's own shows before it closes: where the plugin file
// went and how to make it again, so that a weapon made by a double-click is not lost from sight
// with the window. Pure: text in, text out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kravo {

// "Saved C:\Games\weapons\JEIUNBAH.QWX. To make it again: kravo -r 15569", then CR LF as in
// the report above it. The seed is the smallest that makes the weapon, as --seed-of gives it.
std::string savedLine(std::string_view fullPath, std::uint32_t smallestSeed);

}  // namespace kravo
