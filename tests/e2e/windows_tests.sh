#!/usr/bin/env bash
# End-to-end tests of the Windows build, run under wine: the same expectations as the Linux
# build (file bytes, console bytes, exit status), the file failures wine can produce, and the
# same bytes as the Linux binary for a range of seeds when one is given.
# Usage: windows_tests.sh path/to/kravo.exe [WINE] [path/to/linux/kravo]
# (the Linux binary may also come from KRAVO_LINUX_BINARY)
set -u

binary=$(realpath "$1")
runner=${2:-wine}
linux_binary=${3:-${KRAVO_LINUX_BINARY:-}}
linux_binary=${linux_binary:+$(realpath "$linux_binary")}
here=$(cd "$(dirname "$0")" && pwd)
expected="$here/expected"
program=("$runner" "$binary")
# shellcheck source=lib.sh
source "$here/lib.sh"

# shellcheck source=wine_lib.sh
source "$here/wine_lib.sh"
trap 'stop_wine; rm -rf "$work"' EXIT

is_a_directory="a folder of that name is in the way"
read_only="the file is read-only"
missing_file="Path not found"
folder_problem="is a folder"
device_full="Disk full"
# What a POSIX parent can hand a Windows program as arguments that a terminal would act on:
# bytes that are no UTF-8 reach it already replaced.
hostile_arguments=($'\e]2;X\a' $'\e[2J' $'a\nkravo -r 1' $'\xc2\x9b2J' $'tab\there' $'cr\rhere'
  '' $'\xe2\x80\xaeXWQ.LJSPR' "\$'x'" $'back\\slash\x01' $'\x7f')
line_end=$'\r\n'
unix_modes=no  # a file's Unix permissions are wine's own, made anew with the replacing file
common_cases
catalogue_cases 8192
own_file_cases

# --- The command line as typed at a Command Prompt ------------------------------------------

# The host hands the program one command-line text, and the seed text is read from it as typed:
# a batch file's line reaches the program exactly as a player would type it at the prompt, so
# these cases go through cmd.exe. kravo.exe is found on the path, outside the case's directory.
bin_dir="$work/bin"
mkdir -p "$bin_dir"
cp "$binary" "$bin_dir/kravo.exe"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH
WINEPATH=$(windows_path "$bin_dir")
run_typed() {  # run_typed TEXT: TEXT typed at the prompt, in the case's directory
  printf '@%s\r\n' "$1" > "$case_dir.bat"
  "$runner" cmd /c "$(windows_path "$case_dir.bat")" > out.txt 2> "$case_dir.stderr" < /dev/null
  status=$?
}
typed_case() {  # typed_case DIR ECHO TEXT: the seed echo a typed command line gives
  fresh "$1"
  run_typed "$3"
  if [ -z "$2" ]; then
    status_is 0 && [ "$(head -c 6 out.txt | od -An -c | tr -s ' ')" = " \r \n a m m o" ]
  else
    printf '\r\n%s\r\n\r\nammo' "$2" > want.txt
    status_is 0 && [ "$(head -c "$(wc -c < want.txt)" out.txt)" = "$(cat want.txt)" ]
  fi || { echo "  output was:"; od -c out.txt | head -4; return 1; }
}
check "typed: kravo -r 279" typed_case t1 " 279 " "kravo -r 279"
check "typed: a quoted program name, \"kravo.exe\" -r 279" typed_case t2 " 279 " '"kravo.exe" -r 279'
check "typed: quotes are part of the seed text, kravo -r \"5\" is seed 0" typed_case t3 " 0 " 'kravo -r "5"'
check "typed: blanks inside the number, kravo -r 12 34" typed_case t4 " 1234 " "kravo -r 12 34"
check "typed: a blank command line is no option" typed_case t5 "" "kravo     "
check "typed: the prompt's escape for &, kravo -r ^&H1F" typed_case t6 " 31 " "kravo -r ^&H1F"
seed_of_a_path_with_blanks() {
  fresh t7
  mkdir "my weapons"
  (cd "my weapons" && "${program[@]}" -r 279 > /dev/null)
  run_typed 'kravo --seed-of "my weapons\RPSJL.QWX"'
  status_is 0 && [ "$(tr -d '\r' < out.txt)" = "kravo -r 279" ]
}
check "typed: --seed-of takes a quoted path with blanks" seed_of_a_path_with_blanks

# The program expands its own wildcards, as the prompt leaves them to it.
seed_of_a_pattern() {
  fresh t8
  "${program[@]}" -r 279 > /dev/null
  "${program[@]}" -r 5 > /dev/null
  local five
  five=$(ls -- *.QWX | grep -v RPSJL)
  cp RPSJL.QWX a.qwx  # sorted regardless of case, so before the capitals
  mkdir folder.QWX    # a folder is no file
  printf 'notes\n' > notes.txt
  run_typed 'kravo --seed-of *.QWX'
  local want
  want=$(printf '%s\n' "a.qwx: kravo -r 279" "RPSJL.QWX: kravo -r 279" "$five: kravo -r 5" | sort -f)
  status_is 0 && [ "$(tr -d '\r' < out.txt)" = "$want" ] && [ ! -s "$case_dir.stderr" ] ||
    { echo "  output was:"; cat out.txt "$case_dir.stderr"; return 1; }
}
check "typed: --seed-of *.QWX looks up every plugin file in the folder, in order" seed_of_a_pattern
seed_of_patterns_in_a_folder() {
  fresh t9
  mkdir weapons
  (cd weapons && "${program[@]}" -r 279 > /dev/null)
  run_typed 'kravo --seed-of weapons\R?SJL.* *.XYZ'
  status_is 1 && [ "$(tr -d '\r' < out.txt)" = 'weapons\RPSJL.QWX: kravo -r 279' ] &&
    stderr_is "kravo: *.XYZ: no file matches the pattern" ||
    { echo "  output was:"; cat out.txt; return 1; }
}
check "typed: a pattern in a folder, and one that matches nothing" seed_of_patterns_in_a_folder

# --- Windows only ----------------------------------------------------------------------------

i=0
for word in "/?" "-?" /h /H /help -help -HELP -H; do
  i=$((i + 1))
  check "$word alone shows the usage and writes no file" information_case "help$i" \
    "Usage: kravo [-r NUMBER]" "$word"
done

# The Windows spellings of the other options, as players try them from the host's own tools.
windows_list() {  # windows_list DIR WORD: the catalogue, as --list writes it
  fresh "$1"
  run "$2"
  status_is 0 && only_files out.txt && [ "$(wc -l < out.txt)" -eq 65537 ] &&
    [ "$(head -n 1 out.txt)" = "$catalogue_header" ] && [ ! -s "$case_dir.stderr" ]
}
for word in /list -list /LIST -List; do
  i=$((i + 1))
  check "$word writes the catalogue and no file" windows_list "list$i" "$word"
done
for word in /version -version /VERSION -Version; do
  i=$((i + 1))
  check "$word shows the version and writes no file" information_case "version$i" "kravo $version" "$word"
done
windows_seed_of() {  # windows_seed_of DIR WORD
  fresh "$1"
  "${program[@]}" -r 279 > /dev/null
  run "$2" rpsjl.qwx
  status_is 0 && [ "$(tr -d '\r' < out.txt)" = "kravo -r 279" ] && only_files RPSJL.QWX out.txt
}
for word in /seed-of -seed-of /SEED-OF; do
  i=$((i + 1))
  check "$word finds a file's seed and writes no file" windows_seed_of "seedof$i" "$word"
done
check "/x is refused and writes nothing" mistyped_option w1 \
  "kravo: unknown option /x (see kravo --help)" /x
check "/seedof is refused and writes nothing" mistyped_option w2 \
  "kravo: unknown option /seedof (see kravo --help)" /seedof RPSJL.QWX
check "/Version with something after it is refused" mistyped_option w3 \
  "kravo: /Version takes nothing after it: x" /Version x
check "/help with something after it is refused" mistyped_option w4 \
  "kravo: /help takes nothing after it: x" /help x
check "/list with something after it is refused" mistyped_option w5 \
  "kravo: --list takes nothing after it: x" /list x
check "typed: kravo /r 279 is still seed 279" typed_case w6 " 279 " "kravo /r 279"
check "typed: kravo -R279 is still seed 279" typed_case w7 " 279 " "kravo -R279"

# Explorer passes a dropped file's full path, in quotes when it has blanks.
check "a dropped plugin file by its full path" dropped_file dr-full \
  "$(windows_path "$work/dr-full/weapons/RPSJL.QWX")"
dropped_with_blanks() {
  drop_fixture dr-blanks
  mkdir "my weapons"
  cp weapons/RPSJL.QWX "my weapons/"
  keep_files
  run_typed "kravo \"$(windows_path "$case_dir/my weapons/RPSJL.QWX")\""
  status_is 0 && [ "$(tr -d '\r' < out.txt)" = "kravo -r 279" ] && nothing_written
}
check "a dropped plugin file in a folder with blanks, its path in quotes" dropped_with_blanks

# A text file or a folder dropped on kravo.exe is no plugin file: nothing is written (NSP.QWX,
# seed 0's file, stays as it was), and standard error says so.
dropped_no_plugin_file() {  # dropped_no_plugin_file DIR PATH REASON
  drop_fixture "$1"
  local path
  path=$(windows_path "$case_dir/$2")
  keep_files
  run_typed "kravo \"$path\""
  status_is 1 && [ ! -s out.txt ] && nothing_written && stderr_is "kravo: $path: not a plugin file: $3"
}
check "a dropped text file: not a plugin file, nothing written" dropped_no_plugin_file dr-text \
  weapons/notes.txt "the first line is not TARVOLIN:WEAPONPLUGIN"
check "a dropped folder: not a plugin file, nothing written" dropped_no_plugin_file dr-folder \
  weapons "it is a folder"

# A hidden file is not what dir *.QWX lists, and so not what --seed-of *.QWX answers for; named,
# it is looked up as any other.
hidden_file_and_a_pattern() {
  fresh hidden
  "${program[@]}" -r 279 > /dev/null
  "${program[@]}" -r 5 > /dev/null
  local five
  five=$(ls -- *.QWX | grep -v RPSJL)
  "$runner" attrib +h "$five" > /dev/null 2>&1
  "$runner" attrib "$five" 2> /dev/null | grep -q '^A *H' || { echo "  (no hidden files here: skipped)"; return "$skip"; }
  run_typed 'kravo --seed-of *.QWX'
  status_is 0 && [ "$(tr -d '\r' < out.txt)" = "RPSJL.QWX: kravo -r 279" ] || return 1
  run_typed "kravo --seed-of $five"
  status_is 0 && [ "$(tr -d '\r' < out.txt)" = "kravo -r 5" ]
}
check "typed: --seed-of *.QWX leaves out a hidden file, as dir does; named, it is read" \
  hidden_file_and_a_pattern

full_device() {
  fresh r
  ln -s /dev/full RPSJL.QWX
  run -r 279
  file_failure_want "Disk full" 1A2F:0412
  status_is 1 && same_bytes out.txt want.txt
}
check "the file name as a link to /dev/full" full_device

# CON is the console, in any folder and with any extension: the weapon of that name is refused
# before anything is opened, and the run says why, instead of printing the file onto the console
# and ending as if it had been saved.
device_name_refused() {  # device_name_refused DIR SEED
  fresh "$1"
  run -r "$2"
  local head
  head=$(printf '\r\n %s \r\n' "$2")
  report "Path/File access error" 1A2F:03D2 > report.txt
  status_is 1 && only_files out.txt report.txt &&
    stderr_is "kravo: cannot create CON.QWX: the name is reserved for a device on Windows" &&
    [ "$(head -c "${#head}" out.txt)" = "$head" ] &&
    [ "$(tail -c "$(($(wc -c < report.txt) + 9))" out.txt)" = "$(printf 'CON.QWX\r\n'; cat report.txt)" ] ||
    { echo "  output was:"; od -c out.txt | tail -8; return 1; }
  [ -n "$linux_binary" ] || return 0
  # Up to the file name, the Linux build's bytes; the Linux build then goes on to its hint.
  mkdir linux
  (cd linux && "$linux_binary" -r "$2" > out.txt)
  head -c "-$(wc -c < "$expected/hint.out")" linux/out.txt > want.txt
  cat report.txt >> want.txt
  same_bytes out.txt want.txt
}
for seed in 2066 33180 103144; do
  check "seed $seed: the weapon CON is refused, status 1, no file" device_name_refused "con$seed" "$seed"
done
seed_of_a_device() {
  fresh con-lookup
  run --seed-of COM1 prn.txt
  status_is 1 && [ ! -s out.txt ] && only_files out.txt &&
    [ "$(tr -d '\r' < "$case_dir.stderr")" = "$(printf 'kravo: %s: the name is reserved for a device on Windows\n' COM1 prn.txt)" ] ||
    { echo "  standard error was:"; cat "$case_dir.stderr"; return 1; }
}
check "--seed-of a device name reads no device and says why" seed_of_a_device

# The host's reasons come in the system's language. Wine speaks the locale it runs in, made here
# without installing one; the reason must arrive on standard error as UTF-8, letters intact.
locales="$work/locales"
reason_in_a_language() {  # reason_in_a_language DIR LOCALE STDERR ARGS...: LOCALE such as es_ES
  fresh "$1"
  local name=$2 want=$3
  shift 3
  [ -d "$locales/$name.UTF-8" ] || { mkdir -p "$locales" &&
    localedef -i "$name" -f UTF-8 "$locales/$name.UTF-8" > /dev/null 2>&1; } ||
    { echo "  (no $name locale can be made here: skipped)"; return "$skip"; }
  [ "$1" != -r ] || mkdir RPSJL.QWX
  env LOCPATH="$locales" LANG="$name.UTF-8" LC_ALL="$name.UTF-8" "${program[@]}" "$@" \
    > out.txt 2> "$case_dir.stderr"
  status=$?
  status_is 1 && stderr_is "$want"
}
check "a Spanish reason arrives as UTF-8 with its accents" reason_in_a_language es es_ES \
  "kravo: a<b: Nombre inválido" --seed-of "a<b"
check "a Russian reason arrives as UTF-8" reason_in_a_language ru ru_RU \
  "kravo: gone/RPSJL.QWX: Путь не найден" --seed-of gone/RPSJL.QWX

long_command_line() {
  fresh k
  local long
  long=$(head -c 30000 /dev/zero | tr '\0' '9')  # near the Windows command-line limit
  run -r 5 -x "$long"
  status_is 0 && [ "$(head -c 7 out.txt)" = "$(printf '\r\n 5 \r\n')" ]
}
check "a 30,000-character command line is read like any other" long_command_line

same_as_linux() {  # same_as_linux DIR ARGS...: console and file bytes equal the Linux build's
  [ -n "$linux_binary" ] || { echo "  (no Linux binary given: skipped)"; return "$skip"; }
  fresh "$1"
  shift
  mkdir linux windows
  (cd linux && "$linux_binary" "$@" > ../linux.txt 2> /dev/null)
  local linux_status=$?
  (cd windows && run "$@" && mv out.txt ../windows.txt && return "$status")
  local windows_status=$?
  [ "$linux_status" = "$windows_status" ] || { echo "  status $windows_status, Linux $linux_status"; return 1; }
  same_bytes windows.txt linux.txt && diff -r linux windows > /dev/null ||
    { echo "  files differ: $(ls linux) / $(ls windows)"; return 1; }
}
i=0
# Seeds without blanks reach the program as they are; "12 34" is the typed case above.
for seed in 0 1 -1 9 279 -279 65535 2097153 12345678 16777216 2.5 0.1 1e-40 3.4028235E38 \
  "&HFFFF" "&H1F&" "&777" "1234567890123456789012345" ".000000000000000000001" \
  "4.9406564584124654E-324" "1.7976931348623157E308" -1E-331; do
  i=$((i + 1))
  check "seed $seed gives the Linux bytes" same_as_linux "x$i" -r "$seed"
done
check "--list gives the Linux bytes" same_as_linux x-list --list
check "--seed-of a name gives the Linux bytes" same_as_linux x-name --seed-of RPSJL zzz

finish
