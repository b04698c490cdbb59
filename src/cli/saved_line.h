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
// When the file went into an archive's temporary copy, lines follow that say so and that the
// zip is to be extracted first, since the copy and the file in it are deleted.
std::string savedLine(std::string_view fullPath, std::uint32_t smallestSeed, bool inArchiveCopy);

// "Once that is put right, make it again with: kravo -r 15569", then CR LF: what a window of
// the program's own shows under a save that failed, before it closes with the weapon unsaved.
std::string madeAgainLine(std::uint32_t smallestSeed);

// Whether the file's folder is the temporary copy that Explorer (Temp1_kravo.zip), 7-Zip
// (7zO1A2B3C4D) or WinRAR (Rar$EXa1234.5678) makes of an archive to run a program from inside
// it: a folder of that shape, or one inside it, directly in the temporary folder (as the host
// names it, or any folder named Temp, since the host may spell its own in short form). Letters
// compare in any case.
bool isArchiveCopy(std::string_view fullPath, std::string_view temporaryFolder);

}  // namespace kravo
