#!/usr/bin/env bash
# Terminal tests: the real binary in a detached tmux session of a fixed size, the screen read
# back with its colours, the terminal's settings compared before and after, and the raw bytes a
# terminal receives. Usage: terminal_tests.sh path/to/kravo
set -u

binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
expected="$here/expected"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=tmux_lib.sh
source "$here/tmux_lib.sh"
esc=$'\e'
utf8="LANG=C.UTF-8 TERM=screen"

# The program with only the given environment: colour settings are scrubbed.
start() {  # start DIR WIDTH ENVIRONMENT ARGS...
  local where=$1 width=$2 environment=$3
  shift 3
  start_command "$where" "$width" "env -i $environment '$binary' $*"
}

report_screen() {  # report_screen ARROW
  printf '%s\n' \
    "" \
    "$esc[37m$esc[40m 279" \
    "" \
    "$esc[96mammo 4        $esc[37m&    $esc[96mnumobj 97" \
    "$esc[37mtbs 20        $1    temp 7" \
    "temp2 554     $1$esc[93m    reload 746" \
    "" \
    "$esc[97mRPSJL.QWX" \
    ""
}
hint_screen() {
  printf '%s\n' \
    "$esc[37mYou can set the random seed by -r (number)" \
    "$esc[91mEXAMPLE:$esc[37m c:\\tesmo\\kravo -r 279" \
    "" \
    "$esc[39m$esc[49mEND"
}
# The same report without any colour, as a terminal shows it when none is sent.
plain_report() {
  printf '%s\n' "" " 279" "" "ammo 4        &    numobj 97" "tbs 20        →    temp 7" \
    "temp2 554     →    reload 746" "" "RPSJL.QWX" "" "You can set the random seed by -r (number)" \
    "EXAMPLE: c:\\tesmo\\kravo -r 279" "" "END"
}

seed279_on_terminal() {  # seed279_on_terminal DIR ENVIRONMENT ARROW
  start "$work/$1" 80 "$2" -r 279
  wait_for status || return 1
  local want
  want=$(report_screen "$3"; hint_screen)
  same_screen "$want" && status_was 0 && settings_kept &&
    [ "$(cursor)" = "1 3 12" ] || { echo "  cursor $(cursor)"; return 1; }
}
check "seed 279 report in its colours and columns, cursor shown again" \
  seed279_on_terminal a "$utf8" "→"
check "outside a UTF-8 locale the arrow's stand-in keeps column 15" \
  seed279_on_terminal a2 "LC_ALL=C TERM=screen" ">"

# The report, then the line that says why in a player's words, then the key wait.
fatal_screen() {
  report_screen "→"
  printf '%s\n' \
    "$esc[37mPath/File access error in module KRAVO    at address 1A2F:03D2" \
    "kravo: cannot create RPSJL.QWX: a folder of that name is in the way" \
    "" \
    "Hit any key to return to system"
}

start_fatal_stop() {  # start_fatal_stop DIR: a directory in the way, and the key wait reached
  mkdir -p "$1/RPSJL.QWX"
  start "$1" 80 "$utf8" -r 279
  wait_for "Hit any key to return to system" || return 1
  wait_for_key_read || return 1
  [ ! -s "$dir/status" ] || { echo "  did not wait"; return 1; }
  [ "$(cursor | cut -d' ' -f1)" = 0 ] || { echo "  cursor shown while waiting"; return 1; }
}

fatal_stop_waits_for_a_key() {  # fatal_stop_waits_for_a_key DIR KEY
  start_fatal_stop "$work/$1" || return 1
  tmux -L "$socket" send-keys -t t "$2"
  wait_for status || return 1
  local want
  want=$(fatal_screen; printf '%s\n' "$esc[39m$esc[49mEND")
  same_screen "$want" && status_was 1 && cursor_shown && settings_kept &&
    [ -z "$(ls -A "$dir/RPSJL.QWX")" ]
}
check "a fatal stop on a terminal waits for one key" fatal_stop_waits_for_a_key b1 x
check "the interrupt key counts as the key" fatal_stop_waits_for_a_key b2 C-c

# A signal that ends the program gives the terminal back first and then ends it by itself.
signal_in_the_key_wait() {  # signal_in_the_key_wait DIR SIGNAL STATUS
  start_fatal_stop "$work/$1" || return 1
  kill "-$2" "$(program_pid)"
  wait_for status || return 1
  screen_until_the_shell "$(fatal_screen)" && status_was "$3" && cursor_shown && settings_kept
}
check "SIGTERM in the key wait: terminal given back, ended by SIGTERM" \
  signal_in_the_key_wait c1 TERM 143
check "SIGHUP in the key wait: terminal given back, ended by SIGHUP" \
  signal_in_the_key_wait c2 HUP 129
check "SIGQUIT in the key wait: terminal given back, ended by SIGQUIT" \
  signal_in_the_key_wait c3 QUIT 131

# A seed out of range stops the run before anything else is shown: its key wait must give the
# terminal back on those signals just the same.
signal_in_an_early_key_wait() {  # signal_in_an_early_key_wait DIR SEED-TEXT SIGNAL STATUS
  start "$work/$1" 80 "$utf8" -r "$2"
  wait_for "Hit any key to return to system" || return 1
  wait_for_key_read || return 1
  [ ! -s "$dir/status" ] || { echo "  did not wait"; return 1; }
  kill "-$3" "$(program_pid)"
  wait_for status || return 1
  status_was "$4" && settings_kept && (cd "$dir" && only_files after before status)
}
i=0
for signal in TERM HUP QUIT; do
  i=$((i + 1))
  status=$((128 + $(kill -l "$signal")))
  check "SIG$signal in the key wait of an Overflow stop: terminal settings given back" \
    signal_in_an_early_key_wait "o$i" 1E39 "$signal" "$status"
  check "SIG$signal in the key wait of a Type mismatch stop: terminal settings given back" \
    signal_in_an_early_key_wait "m$i" 1.5% "$signal" "$status"
done

signal_during_the_run() {
  command -v strace > /dev/null || { echo "  (strace missing: skipped)"; return "$skip"; }
  # strace stops the program as it looks at what holds its file's name, with the cursor hidden
  # and the report coloured; the signal arrives there.
  start_command "$work/c4" 80 "env -i $utf8 strace -qq -o /dev/null -P RPSJL.QWX -e trace=newfstatat \
    -e inject=newfstatat:signal=SIGSTOP '$binary' -r 279"
  wait_for "RPSJL.QWX" || return 1
  local pid=""
  for _ in $(seq 200); do
    pid=$(pgrep -P "$(program_pid)" | head -n 1)
    [ -n "$pid" ] && grep -q '^State:.*(tracing stop)' "/proc/$pid/status" && break
    sleep 0.02
  done
  [ "$(cursor | cut -d' ' -f1)" = 0 ] || { echo "  cursor shown during the run"; return 1; }
  kill -TERM "$pid"
  kill -CONT "$pid"
  wait_for status || return 1
  screen_until_the_shell "$(report_screen "→")" && status_was 143 && cursor_shown && settings_kept
}
check "SIGTERM during the run: cursor and colours given back, ended by SIGTERM" signal_during_the_run

# --- Terminal conventions ----------------------------------------------------------------

# The raw bytes a terminal receives, recorded by script(1) on a terminal of its own.
raw_bytes_of() {  # raw_bytes_of DIR ENVIRONMENT: the seed-279 run's bytes in $dir/raw
  dir="$work/$1"
  mkdir -p "$dir"
  (cd "$dir" && env -i PATH="$PATH" $2 script -q -e -c "'$binary' -r 279" /dev/null > raw < /dev/null)
}
no_colour_on_terminal() {  # no_colour_on_terminal DIR ENVIRONMENT ESCAPES
  local escapes=$3
  raw_bytes_of "$1-raw" "$2" || { echo "  script failed"; return 1; }
  if grep -q $'\e\[[0-9;]*m' "$dir/raw"; then
    echo "  a colour sequence was sent:"; od -c "$dir/raw" | head -3; return 1
  fi
  if [ "$escapes" = none ] && grep -q $'\e' "$dir/raw"; then
    echo "  an escape sequence was sent:"; od -c "$dir/raw" | head -3; return 1
  fi
  if [ "$escapes" = cursor ] && ! grep -q $'\e\[?25l' "$dir/raw"; then
    echo "  the cursor was not hidden"; return 1
  fi
  start "$work/$1" 80 "LANG=C.UTF-8 $2" -r 279
  wait_for status || return 1
  [ "$(screen)" = "$(plain_screen)" ] && [ "$(plain_screen | head -n 13)" = "$(plain_report)" ] ||
    { echo "  screen was:"; screen | head -n 13 | cat -A; return 1; }
}
check "NO_COLOR=1: no colour sequences, the same text" no_colour_on_terminal d1 "NO_COLOR=1 TERM=screen" cursor
check "an empty NO_COLOR changes nothing" seed279_on_terminal d2 "NO_COLOR= $utf8" "→"
check "TERM=dumb: no escape sequences at all, the same text" no_colour_on_terminal d3 "TERM=dumb" none
check "no TERM: no escape sequences at all, the same text" no_colour_on_terminal d4 "" none

# --- Narrow terminals ------------------------------------------------------------------------

narrow_terminal() {  # narrow_terminal DIR WIDTH: the text on screen equals the expected layout
  start "$work/$1" "$2" "$utf8" -r 279
  wait_for status && layout_is "$2"
}
check "a 20-column terminal breaks the zone steps" narrow_terminal e1 20
check "a 42-column terminal: a line that fills the width makes no empty line" narrow_terminal e2 42

finish
