#!/usr/bin/env bash
# End-to-end tests of the Windows build's file store, under wine: standard output redirected by
# cmd into the weapon's own file (cmd holds that file open while the program runs), a replaced
# file's attributes, and a folder that takes no new file. Each case runs in a fresh folder.
# Usage: windows_store_tests.sh path/to/kravo.exe [WINE]. A case that cannot be set up here says
# SKIP and why; if every case did, the script ends with 77, which CTest shows as skipped.
set -u

binary=$(realpath "$1")
runner=${2:-wine}
here=$(cd "$(dirname "$0")" && pwd)
expected="$here/expected"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=wine_lib.sh
source "$here/wine_lib.sh"
trap 'chattr -R -i "$work" 2> /dev/null; stop_wine; rm -rf "$work"' EXIT
wine=("$runner")  # wine_lib.sh has turned the address space's randomisation off for all of it
skip_status=$skip  # lib.sh's: check counts such a case as skipped, not passed

# kravo.exe is found on the path, outside the case's folder, as a player's installed copy is.
bin_dir="$work/bin"
mkdir -p "$bin_dir"
cp "$binary" "$bin_dir/kravo.exe"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH
WINEPATH=$(windows_path "$bin_dir")

# Runs LINE from a batch file in the case's folder through cmd, which opens any redirection
# itself and holds it open while the program runs; the batch's status is the program's.
batch() {  # batch LINE
  printf '@%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$1" > "$case_dir.bat"
  "${wine[@]}" cmd /c "$(windows_path "$case_dir.bat")" > "$case_dir.out" 2> "$case_dir.stderr" \
    < /dev/null
  status=$?
}
attributes_of() {  # attributes_of NAME: attrib's letters for the file (A, S, H, R), blanks kept
  "${wine[@]}" attrib "$1" 2> /dev/null | cut -c1-8
}
earlier_weapon() { sed 's/^SPEED: 270/SPEED: 271/' "$expected/RPSJL.QWX" > "$1"; }
saved_whole() { status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX"; }

# --- cmd's redirection into the weapon's own file --------------------------------------------

own_file_through_cmd() {  # own_file_through_cmd DIR > | >>
  fresh "$1"
  earlier_weapon RPSJL.QWX
  batch "kravo -r 279 $2 RPSJL.QWX"
  saved_whole && only_files RPSJL.QWX &&
    stderr_is "kravo: the report is not written: standard output is RPSJL.QWX, the weapon's own file"
}
check "cmd's > into the weapon's own file: the whole weapon, status 0, and a line why" \
  own_file_through_cmd own1 ">"
check "cmd's >> onto the weapon's own file: the whole weapon, status 0, and a line why" \
  own_file_through_cmd own2 ">>"

# The report still goes to a file of another name, and the weapon's file is replaced as ever.
other_file_through_cmd() {
  fresh own3
  earlier_weapon RPSJL.QWX
  batch "kravo -r 279 > report.txt"
  cat "$expected/seed279-head.out" "$expected/hint.out" > ../own3.want
  saved_whole && same_bytes report.txt ../own3.want && only_files RPSJL.QWX report.txt &&
    [ ! -s "$case_dir.stderr" ]
}
check "cmd's > into another file: the report there, the weapon replaced" other_file_through_cmd

# --- What a replaced file keeps --------------------------------------------------------------

# The letters attrib shows once each ATTRIBUTE is set on the earlier file (one attrib call each,
# as wine's takes one), and after the weapon replaced it: archive is set anew, since the file
# has changed since any backup.
attributes_kept() {  # attributes_kept DIR WANT ATTRIBUTE...
  local dir=$1 want=$2 flag
  shift 2
  fresh "$dir"
  earlier_weapon RPSJL.QWX
  for flag in "$@"; do
    "${wine[@]}" attrib "$flag" RPSJL.QWX > /dev/null 2>&1
  done
  local before
  before=$(attributes_of RPSJL.QWX)
  [ "$before" != "A       " ] || { echo "  (attrib set nothing here)"; return "$skip_status"; }
  batch "kravo -r 279 > ..\\$dir.report"
  local after
  after=$(attributes_of RPSJL.QWX)
  saved_whole && only_files RPSJL.QWX && [ ! -s "$case_dir.stderr" ] && [ "$after" = "$want" ] ||
    { echo "  attributes were '$before', now '$after', expected '$want'"; return 1; }
}
check "a replaced hidden file stays hidden" attributes_kept hidden "A   H   " +h
check "a replaced system file stays a system file" attributes_kept system "AS      " +s
check "a replaced hidden system file stays both" attributes_kept both "AS  H   " +h +s
check "a replaced file whose archive mark was cleared is marked again" \
  attributes_kept archive "A   H   " +h -a

# --- A folder that takes no new file ----------------------------------------------------------

# Immutable, the folder takes no new name even from root, while the file in it takes writing:
# the earlier file is written in place, and the run says that it was not kept safe meanwhile.
folder_takes_no_file() {
  fresh closed
  earlier_weapon RPSJL.QWX
  chattr +i . 2> /dev/null || { echo "  (this file system takes no folder flags)"; return "$skip_status"; }
  batch "kravo -r 279 > ..\\closed.report"
  chattr -i .
  saved_whole && only_files RPSJL.QWX &&
    stderr_is "kravo: RPSJL.QWX was written in place, so the earlier weapon was not kept safe while it was written: no new file may be made in this folder"
}
check "a writable file in a folder that takes no new file is written in place, and said so" \
  folder_takes_no_file

finish
