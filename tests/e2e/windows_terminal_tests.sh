#!/usr/bin/env bash
# Console tests of the Windows build: kravo.exe under wine inside a detached tmux session. Wine
# gives a program run in a pseudo-terminal a real console and draws it as terminal output, so
# the screen, its colours, the cursor and the key waits can be read back as on Linux.
# Usage: windows_terminal_tests.sh path/to/kravo.exe WINE [path/to/send_console_event.exe
#        [path/to/start_hidden.exe [path/to/send_console_keys.exe]]]
set -u

binary=$(realpath "$1")
runner=$2
events=${3:+$(realpath "$3")}
hidden=${4:+$(realpath "$4")}
keys=${5:+$(realpath "$5")}
here=$(cd "$(dirname "$0")" && pwd)
expected="$here/expected"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=tmux_lib.sh
source "$here/tmux_lib.sh"
esc=$'\e'

# shellcheck source=wine_lib.sh
source "$here/wine_lib.sh"
trap 'tmux -L "$socket" kill-server 2> /dev/null; stop_wine; rm -rf "$work"' EXIT

wine_env="env -i WINEPREFIX=$WINEPREFIX WINEDEBUG=$WINEDEBUG HOME=$HOME PATH=/usr/bin:/bin TERM=screen LANG=C.UTF-8"

# From a Command Prompt: cmd.exe shares the console, which stays open after the program.
from_prompt() {  # from_prompt DIR WIDTH ENVIRONMENT ARGS...
  local where=$1 width=$2 environment=$3
  shift 3
  mkdir -p "$where"
  cp "$binary" "$where/kravo.exe"
  start_command "$where" "$width" "$wine_env $environment '$runner' cmd /c kravo.exe $*"
}
# Alone in a console of its own, as when started from the desktop: the console closes with it.
alone() {  # alone DIR ARGS...
  local where=$1
  shift
  mkdir -p "$where"
  cp "$binary" "$where/kravo.exe"
  start_command "$where" 80 "$wine_env '$runner' kravo.exe $*"
}
send_key() { tmux -L "$socket" send-keys -t t "$1"; }

# A key wait pauses, turns the console's line input off, drops what was typed ahead and then
# reads keys: a key sent before it reads could be dropped. Once line input is off, a Shift
# pressed and released (a key no wait ends on) and then taken from the input shows that the
# drop is behind and the program reads.
console_input_is() {  # console_input_is STATUS: until send_console_keys --line-input answers it
  local answer
  for _ in $(seq 300); do
    "$runner" "$keys" kravo.exe --line-input > /dev/null 2>&1 < /dev/null
    answer=$?
    [ "$answer" -eq "$1" ] && return 0
    [ "$answer" -eq 0 ] || [ "$answer" -eq 3 ] || [ "$answer" -eq 4 ] ||
      { echo "  the console's input could not be read (status $answer)"; return 1; }
    sleep 0.05
  done
  echo "  the console's input never answered $1 (last $answer)"
  return 1
}
wait_for_key_read() {
  [ -n "$keys" ] || { echo "  (no key helper given: skipped)"; return "$skip"; }
  console_input_is 3 || return 1
  "$runner" "$keys" kravo.exe shift > /dev/null 2>&1 < /dev/null || { echo "  Shift could not be written"; return 1; }
  console_input_is 3
}

# The seed-279 report as wine draws the console's attributes: light grey is the console's own
# colour, which wine writes as the terminal's default.
report_screen() {
  printf '%s\n' \
    "" \
    " 279" \
    "" \
    "$esc[96mammo 4        $esc[39m&    $esc[96mnumobj 97" \
    "$esc[39mtbs 20        →    temp 7" \
    "temp2 554     →$esc[93m    reload 746" \
    "" \
    "$esc[97mRPSJL.QWX" \
    ""
}
hint_screen() {
  printf '%s\n' \
    "$esc[39mYou can set the random seed by -r (number)" \
    "$esc[91mEXAMPLE:$esc[39m c:\\tesmo\\kravo -r 279" \
    ""
}
arrows_in_column_15() {
  local lines
  lines=$(plain_screen | grep -c '^.\{14\}→')
  [ "$lines" -eq 2 ] || { echo "  $lines arrows in column 15"; return 1; }
}

# At a prompt the window stays: the bytes end with the hint, and no Saved line follows.
seed279_from_the_prompt() {
  from_prompt "$work/a" 80 "" -r 279
  wait_for status || return 1
  local want
  want=$(report_screen; hint_screen; printf 'END')
  same_screen "$want" && status_was 0 && arrows_in_column_15 && cursor_shown &&
    same_bytes "$dir/RPSJL.QWX" "$expected/RPSJL.QWX" && settings_kept
}
check "seed 279 from a Command Prompt: the report in its colours, cursor shown again" \
  seed279_from_the_prompt

narrow_console() {  # narrow_console DIR WIDTH: the same layout as the Linux terminal's
  from_prompt "$work/$1" "$2" "" -r 279
  wait_for status && layout_is "$2"
}
check "a 20-column console: the Linux terminal's layout" narrow_console b1 20
check "a 42-column console: a line that fills the width makes no empty line" narrow_console b2 42

# The report, then the line that says why in a player's words, then the key wait; in a window
# of its own, which closes with the weapon unsaved, how to make it again comes first.
fatal_screen() {  # fatal_screen [alone]
  report_screen
  printf '%s\n' \
    "$esc[39mPath/File access error in module KRAVO    at address 1A2F:03D2" \
    "kravo: cannot create RPSJL.QWX: a folder of that name is in the way"
  [ "${1-}" = alone ] && printf '%s\n' "Once that is put right, make it again with: kravo -r 279"
  printf '%s\n' "" "Hit any key to return to system"
}
fatal_stop_waits_for_one_key() {  # fatal_stop_waits_for_one_key DIR HOW
  local where="$work/$1"
  mkdir -p "$where/RPSJL.QWX"
  if [ "$2" = prompt ]; then from_prompt "$where" 80 "" -r 279; else alone "$where" -r 279; fi
  wait_for "Hit any key to return to system" || return 1
  wait_for_key_read || return
  [ ! -s "$dir/status" ] || { echo "  did not wait"; return 1; }
  [ "$(cursor | cut -d' ' -f1)" = 0 ] || { echo "  cursor shown while waiting"; return 1; }
  send_key x
  wait_for status || return 1
  plain_screen | grep -q "Press any key" && { echo "  waited a second time"; return 1; }
  same_screen "$(fatal_screen "$2")" && status_was 1 && cursor_shown
}
check "a fatal stop from a Command Prompt waits for one key" fatal_stop_waits_for_one_key c1 prompt
check "a fatal stop in a console of its own waits once, not twice" fatal_stop_waits_for_one_key c2 alone

same_plain_screen() {  # same_plain_screen EXPECTED: the text on screen, its colours aside
  local got
  got=$(plain_screen | head -n "$(printf '%s\n' "$1" | wc -l)")
  [ "$got" = "$1" ] || { echo "  screen was:"; printf '%s\n' "$got" | cat -A; return 1; }
}

# CON.QWX would be the console itself: the weapon is refused, and since nothing on the screen
# shows why, the reason is shown there too.
device_name_in_a_console() {
  from_prompt "$work/con" 80 "" -r 2066
  wait_for "Hit any key to return to system" || return 1
  wait_for_key_read || return
  send_key x
  wait_for status || return 1
  local want
  want=$(printf '%s\n' "" " 2066" "" "ammo 1        &    numobj 90" "tbs 49        →    temp 17" \
    "temp2 53      →    reload 81" "" "CON.QWX" "" \
    "Path/File access error in module KRAVO    at address 1A2F:03D2" \
    "kravo: cannot create CON.QWX: the name is reserved for a device on Windows" "" \
    "Hit any key to return to system" "END")
  same_plain_screen "$want" && status_was 1 && [ "$(ls "$dir")" = "$(printf '%s\n' after before kravo.exe status)" ]
}
check "seed 2066 in a console: CON.QWX refused, the reason on screen, status 1" device_name_in_a_console

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# Before the window closes, the line above the wait says where the file went and how to make it
# again, so that a double-clicked weapon is not lost with the window.
window_of_its_own() {
  alone "$work/d" -r 279
  wait_for "Press any key to close this window" || return 1
  wait_for_key_read || return
  [ ! -s "$dir/status" ] || { echo "  did not wait"; return 1; }
  send_key x
  wait_for status || return 1
  local want
  want=$(report_screen; hint_screen
    printf 'Saved %s. To make it again: kravo -r 279\n' "$(windows_path "$dir/RPSJL.QWX")"
    printf 'Press any key to close this window\nEND')
  same_screen "$want" && status_was 0 && same_bytes "$dir/RPSJL.QWX" "$expected/RPSJL.QWX"
}
check "in a console of its own the window waits for a key before it closes" window_of_its_own

# The smallest seed of the weapon, as --seed-of gives it, whatever seed made it; and the folder's
# name as it is spelt.
saved_line_with_the_smallest_seed() {
  alone "$work/ñ" -r 2097153
  wait_for "Press any key to close this window" || return 1
  wait_for_key_read || return
  send_key x
  wait_for status || return 1
  local file smallest
  file=$(cd "$dir" && ls -- *.QWX)
  smallest=$(cd "$dir" && "$runner" kravo.exe --seed-of "$file" < /dev/null | tr -d '\r')
  [ "$smallest" != "kravo -r 2097153" ] || { echo "  --seed-of said $smallest"; return 1; }
  same_plain_screen "$(plain_screen | head -n 12
    printf 'Saved %s. To make it again: %s\n' "$(windows_path "$dir/$file")" "$smallest"
    printf 'Press any key to close this window\nEND')"
}
check "the Saved line gives the smallest seed and the folder as spelt" saved_line_with_the_smallest_seed

interrupts_during_the_run() {
  [ -n "$events" ] || { echo "  (no event helper given: skipped)"; return "$skip"; }
  # The test build's hold keeps the program, once its new file is written, before it takes the name,
  # until the file the hook names exists; the interrupt keys arrive there: Ctrl-C typed on the
  # terminal, and both events raised in the console.
  mkdir -p "$work/e"
  cp "$binary" "$work/e/kravo.exe"
  start_command "$work/e" 80 "$wine_env KRAVO_TEST_HOLD_BEFORE_RENAME='Z:$work/e-go-on' \
    '$runner' kravo.exe -r 279"
  local pid="" seen=0
  for _ in $(seq 1200); do
    # This case's own program: other kravo.exe processes may run on the machine.
    [ -n "$pid" ] || for candidate in $(pgrep -x kravo.exe); do
      [ "$(readlink "/proc/$candidate/cwd")" = "$work/e" ] && pid=$candidate
    done
    if [ -n "$pid" ] && [ "$(cat "$dir"/.RPSJL.QWX.* 2> /dev/null | wc -c)" = 799 ]; then
      seen=$((seen + 1))
      [ "$seen" -ge 3 ] && break
    else
      seen=0
    fi
    sleep 0.05
  done
  [ "$seen" -ge 3 ] || { echo "  the program was never held"; return 1; }
  send_key C-c
  "$runner" "$events" c kravo.exe > /dev/null 2>&1 < /dev/null ||
    { echo "  Ctrl-C could not be raised"; return 1; }
  if ! "$runner" "$events" break kravo.exe > /dev/null 2>&1 < /dev/null; then
    echo "  (this wine cannot raise Ctrl-Break; Ctrl-C and the typed key were sent)"
  fi
  touch "$work/e-go-on"
  wait_for "Press any key to close this window" || return 1
  send_key x
  wait_for status || return 1
  status_was 0 && same_bytes "$dir/RPSJL.QWX" "$expected/RPSJL.QWX" &&
    plain_screen | grep -q "^You can set the random seed by -r (number)$"
}
check "Ctrl-C and Ctrl-Break during the run have no effect" interrupts_during_the_run

# Launchers and graphical front ends start console tools with CREATE_NO_WINDOW: a console of the
# program's own that nobody can see. Nothing may wait for a key there, neither at the end nor at
# a fatal stop; the launcher gives up after 20 seconds (status 124).
console_without_a_window() {  # console_without_a_window DIR STATUS [FOLDER-IN-THE-WAY]
  [ -n "$hidden" ] || { echo "  (no launcher given: skipped)"; return "$skip"; }
  local where="$work/$1"
  mkdir -p "$where"
  cp "$binary" "$where/kravo.exe"
  [ -z "${3:-}" ] || mkdir "$where/RPSJL.QWX"
  start_command "$where" 80 "$wine_env '$runner' '$hidden' 20 kravo.exe -r 279"
  wait_for status && status_was "$2" || return 1
  if [ -z "${3:-}" ]; then
    same_bytes "$dir/RPSJL.QWX" "$expected/RPSJL.QWX"
  else
    [ -d "$dir/RPSJL.QWX" ]
  fi
}
check "a console without a window ends on its own, file written" console_without_a_window h1 0
check "a console without a window: a fatal stop ends on its own" console_without_a_window h2 1 in-the-way

# The host's reason in the system's language, here Spanish, reaches the console with its accents.
reason_in_spanish() {
  local locales="$work/locales"
  mkdir -p "$locales"
  localedef -i es_ES -f UTF-8 "$locales/es_ES.UTF-8" > /dev/null 2>&1 ||
    { echo "  (no es_ES locale can be made here: skipped)"; return "$skip"; }
  # The prompt's escape for "<": the program reads a<b.
  from_prompt "$work/es" 80 "LOCPATH=$locales LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8" \
    --seed-of "'a^<b'"
  wait_for status || return 1
  same_plain_screen "$(printf '%s\n' "kravo: a<b: Nombre inválido" END)" && status_was 1
}
check "a Spanish reason on the console, accents intact" reason_in_spanish

# The prompt leaves the pattern to the program, which finds the files itself.
seed_of_a_pattern() {
  local where="$work/w"
  mkdir -p "$where"
  (cd "$where" && "$runner" "$binary" -r 279 > /dev/null && "$runner" "$binary" -r 5 > /dev/null)
  local five
  five=$(cd "$where" && ls -- *.QWX | grep -v RPSJL)
  from_prompt "$where" 80 "" --seed-of "'*.QWX'"
  wait_for status || return 1
  same_plain_screen "$(printf '%s\n' "RPSJL.QWX: kravo -r 279" "$five: kravo -r 5" | sort -f; echo END)" &&
    status_was 0
}
check "--seed-of *.QWX at a prompt: every plugin file of the folder" seed_of_a_pattern

help_word() {  # help_word DIR WORD
  from_prompt "$work/$1" 80 "" "'$2'"
  wait_for status || return 1
  # The usage's last two lines, under the rest of it.
  status_was 0 && plain_screen | grep -q "^Exit status: 2 for a wrong command line" &&
    plain_screen | grep -q "^See man kravo for the full reference (on Windows, kravo-README.txt)\.$" &&
    [ -z "$(ls "$dir"/*.QWX 2> /dev/null)" ]
}
i=0
for word in "/?" "-?" /h /help -help; do
  i=$((i + 1))
  check "$word alone shows the usage" help_word "f$i" "$word"
done

# A plugin file dropped on kravo.exe starts it in a console of its own with the file's path: the
# seed stays on screen until a key, and nothing is written.
dropped_in_a_window() {
  local where="$work/drop"
  mkdir -p "$where/weapons"
  (cd "$where/weapons" && "$runner" "$binary" -r 279 > /dev/null)
  printf 'edited by hand' > "$where/NSP.QWX"
  alone "$where" "'$(windows_path "$where/weapons/RPSJL.QWX")'"
  wait_for "Press any key to close this window" || return 1
  wait_for_key_read || return
  [ ! -s "$dir/status" ] || { echo "  did not wait"; return 1; }
  send_key x
  wait_for status || return 1
  same_plain_screen "$(printf '%s\n' "kravo -r 279" "Press any key to close this window" END)" &&
    status_was 0 && [ "$(cat "$dir/NSP.QWX")" = "edited by hand" ] &&
    [ "$(ls "$dir" | tr '\n' ' ')" = "NSP.QWX after before kravo.exe status weapons " ] &&
    [ "$(ls "$dir/weapons")" = RPSJL.QWX ]
}
check "a plugin file dropped on kravo.exe: its seed until a key, nothing written" dropped_in_a_window

# The key waits ignore what the console delivers for Alt+Tab, a screenshot or Ctrl and the
# wheel (the modifier and lock keys alone, Print Screen), and end on a key that types.
modifiers_do_not_end_the_wait() {  # modifiers_do_not_end_the_wait DIR WAIT-TEXT STATUS [IN-THE-WAY]
  [ -n "$keys" ] || { echo "  (no key helper given: skipped)"; return "$skip"; }
  local where="$work/$1"
  mkdir -p "$where"
  [ -z "${4:-}" ] || mkdir "$where/RPSJL.QWX"
  alone "$where" -r 279
  wait_for "$2" || return 1
  wait_for_key_read || return
  "$runner" "$keys" kravo.exe shift ctrl alt lwin rwin capslock numlock scrolllock printscreen \
    > /dev/null 2>&1 < /dev/null || { echo "  the keys could not be written"; return 1; }
  wait_for_key_read || return
  [ ! -s "$dir/status" ] || { echo "  a modifier ended the wait"; return 1; }
  "$runner" "$keys" kravo.exe x > /dev/null 2>&1 < /dev/null || { echo "  x could not be written"; return 1; }
  wait_for status && status_was "$3"
}
check "the window's key wait ignores modifier and lock keys, ends on a character" \
  modifiers_do_not_end_the_wait k1 "Press any key to close this window" 0
check "a fatal stop's key wait ignores modifier and lock keys, ends on a character" \
  modifiers_do_not_end_the_wait k2 "Hit any key to return to system" 1 in-the-way

# A Windows key whose key-up went to another window (Win+D, Win+Tab: the focus moved away and
# came back) does not keep a letter from ending the wait; one still held keeps it from doing so.
windows_key_lost_its_release() {  # windows_key_lost_its_release DIR KEY...: the last one is x
  [ -n "$keys" ] || { echo "  (no key helper given)"; return "$skip"; }
  local where="$work/$1"
  shift
  mkdir -p "$where"
  alone "$where" -r 279
  wait_for "Press any key to close this window" || return 1
  wait_for_key_read || return
  "$runner" "$keys" kravo.exe "$@" > /dev/null 2>&1 < /dev/null || { echo "  the keys could not be written"; return 1; }
  wait_for status && status_was 0
}
check "a Windows key whose release went to another window: x still ends the wait" \
  windows_key_lost_its_release k3 lwin-down focus focus x
check "the right Windows key likewise" windows_key_lost_its_release k4 rwin-down focus x

# Consoles before Windows 8 fail a write of more than about 64 KB. The catalogue, 6.7 MB, goes
# to the console in pieces no larger than 8,192 characters, every character of it.
console_writes_in_pieces() {
  "$runner" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ \
    /d 'kernel32.WriteConsoleW' /f > /dev/null 2>&1 < /dev/null
  from_prompt "$work/pieces" 80 "WINEDEBUG=$WINEDEBUG,+relay" --list "2> ../pieces.relay"
  for _ in $(seq 10); do wait_for status && break; done
  [ -s "$dir/status" ] || return 1
  "$runner" reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f > /dev/null 2>&1 < /dev/null
  local sizes largest total want
  sizes=$(sed -n 's/.*Call KERNEL32\.WriteConsoleW([0-9a-f]*,[0-9a-f]*,\([0-9a-f]*\),.*/\1/p' "$work/pieces.relay")
  largest=$(for size in $sizes; do echo $((16#$size)); done | sort -n | tail -n 1)
  total=$(for size in $sizes; do echo $((16#$size)); done | awk '{ t += $1 } END { print t }')
  want=$(cd "$dir" && "$runner" kravo.exe --list < /dev/null | wc -c)
  echo "  ($(echo "$sizes" | wc -w) writes, the largest $largest characters)"
  status_was 0 && [ "$largest" -le 8192 ] && [ "$total" -eq "$want" ] ||
    { echo "  largest $largest, $total characters of $want"; return 1; }
}
check "--list on a console: writes of at most 8,192 characters, none lost" console_writes_in_pieces

# Opened from Explorer's view of the zip, the program runs in a temporary copy of it, which is
# deleted with the file: the Saved line says so.
saved_in_the_zips_copy() {
  local temp copy
  temp=$("$runner" winepath -u "$("$runner" cmd /c echo %TEMP% < /dev/null | tr -d '\r')" 2> /dev/null < /dev/null)
  [ -d "$temp" ] || { echo "  no temporary folder: $temp"; return 1; }
  copy="$temp/Temp1_kravo-$version-windows-x86_64.zip"
  alone "$copy" -r 279
  wait_for "Press any key to close this window" || return 1
  wait_for_key_read || return
  send_key x
  wait_for status || return 1
  local folder
  folder=$("$runner" winepath -w "$copy" 2> /dev/null < /dev/null | tr -d '\r')
  # The Saved line is wider than the screen here, and the console wraps it.
  local got want
  got=$(plain_screen | sed -n '/^Saved /,$p' | sed '/^$/d')
  want=$(printf '%s\n' "But that folder is a temporary copy of the zip, and Windows deletes it with the" \
    "file: extract the zip first (right-click it, Extract All), then run kravo.exe" \
    "from the game's weapon folder." "Press any key to close this window" END)
  [ "$(printf '%s\n' "$got" | tail -n 5)" = "$want" ] &&
    [ "$(printf '%s\n' "$got" | head -n -5 | tr -d '\n')" = \
      "Saved $folder\\RPSJL.QWX. To make it again: kravo -r 279" ] &&
    status_was 0 && same_bytes "$copy/RPSJL.QWX" "$expected/RPSJL.QWX" ||
    { echo "  screen was:"; printf '%s\n' "$got"; return 1; }
}
check "the Saved line in the zip's temporary copy says to extract the zip first" saved_in_the_zips_copy

no_colour() {
  from_prompt "$work/g" 80 "NO_COLOR=1" -r 279
  wait_for status || return 1
  status_was 0 && [ "$(screen)" = "$(plain_screen)" ] && arrows_in_column_15 ||
    { echo "  screen was:"; screen | head -n 12 | cat -A; return 1; }
}
check "NO_COLOR=1: the same text without colours" no_colour

finish
