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

start_fatal_stop() {  # start_fatal_stop DIR [THEN]: a directory in the way, the key wait reached
  mkdir -p "$1/RPSJL.QWX"
  start_command "$1" 80 "env -i $utf8 '$binary' -r 279" "${2-}"
  wait_for "Hit any key to return to system" && wait_for_key_read || return 1
  [ ! -s "$dir/status" ] || { echo "  did not wait"; return 1; }
  cursor_hidden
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

# The wait reads the whole key, and what was typed with it, so that none of it reaches the shell
# as text ("[A" after an arrow, "[15~" after F5, the second byte of a character).
key_wait_takes_the_whole_key() {  # key_wait_takes_the_whole_key DIR KEY...: send-keys arguments
  local where="$work/$1"
  shift
  start_fatal_stop "$where" "$read_what_is_typed" || return 1
  tmux -L "$socket" send-keys -t t "$@"
  wait_for status || return 1
  status_was 1 && settings_kept && cursor_shown && shell_reads_only_done
}
check "Up ends the key wait and leaves nothing for the shell" key_wait_takes_the_whole_key k1 Up
check "F5 ends the key wait and leaves nothing for the shell" key_wait_takes_the_whole_key k2 F5
check "Shift+F5 ends the key wait and leaves nothing for the shell" key_wait_takes_the_whole_key k3 S-F5
check "Alt+x ends the key wait and leaves nothing for the shell" key_wait_takes_the_whole_key k4 M-x
check "a two-byte character ends the key wait whole" key_wait_takes_the_whole_key k5 -l "é"
check "a four-byte character ends the key wait whole" key_wait_takes_the_whole_key k6 -l "🗡"
check "Escape alone ends the key wait" key_wait_takes_the_whole_key k7 Escape
check "keys typed together: the first ends the wait, the rest is dropped" \
  key_wait_takes_the_whole_key k8 -l "xyz"

# Ctrl-Z gives the shell its terminal back with the cursor shown; fg takes it again, and the
# wait goes on reading keys as before.
stop_and_continue_in_the_key_wait() {
  dir="$work/$1"
  mkdir -p "$dir/RPSJL.QWX"
  new_server "$1"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s t -c "$dir" \
    "env -i PATH=/usr/bin:/bin $utf8 PS1='$ ' bash --norc --noprofile -i"
  type_line "stty -g > before; env -i $utf8 '$binary' -r 279"
  wait_for "Hit any key to return to system" && wait_for_key_read && cursor_hidden || return 1
  tmux -L "$socket" send-keys -t t C-z
  wait_for "Stopped" && cursor_shown || return 1
  type_line "stty -g > stopped"
  wait_for_file stopped || return 1
  cmp -s "$dir/before" "$dir/stopped" || { echo "  the stopped program left its settings"; return 1; }
  # The cursor is hidden again once the program has its terminal back, the shell's line editor
  # long done with the line.
  type_line "fg; echo \$? > status; stty -g > after; $read_what_is_typed"
  wait_for_cursor_hidden && wait_for_key_read || return 1
  tmux -L "$socket" send-keys -t t Up
  wait_for status || return 1
  status_was 1 && settings_kept && cursor_shown && shell_reads_only_done
}
check "Ctrl-Z in the key wait gives the terminal back; fg takes it again" \
  stop_and_continue_in_the_key_wait k9

# A parent may hand the program a non-blocking terminal; the wait still waits for a key.
nonblocking_input() {
  local flag='import fcntl, os, sys; fcntl.fcntl(0, fcntl.F_SETFL, fcntl.fcntl(0, fcntl.F_GETFL) | os.O_NONBLOCK if sys.argv[1] == "on" else fcntl.fcntl(0, fcntl.F_GETFL) & ~os.O_NONBLOCK)'
  mkdir -p "$work/k10/RPSJL.QWX"
  start_command "$work/k10" 80 "python3 -c '$flag' on; env -i $utf8 '$binary' -r 279; s=\$?; python3 -c '$flag' off; (exit \$s)"
  wait_for "Hit any key to return to system" && wait_for_key_read || return 1
  [ ! -s "$dir/status" ] || { echo "  did not wait"; return 1; }
  tmux -L "$socket" send-keys -t t x
  wait_for status || return 1
  status_was 1 && settings_kept && cursor_shown
}
check "a non-blocking terminal on standard input: the key wait still waits" nonblocking_input

# A signal that ends the program gives the terminal back first and then ends it by itself.
signal_in_the_key_wait() {  # signal_in_the_key_wait DIR SIGNAL STATUS
  start_fatal_stop "$work/$1" || return 1
  kill "-$2" "$(program_pid)"
  wait_for status || return 1
  screen_until_the_shell "$(fatal_screen)" && status_was "$3" && cursor_shown && settings_kept
}
for signal in TERM HUP QUIT USR1 USR2 ALRM RTMIN; do
  check "SIG$signal in the key wait: terminal given back, ended by SIG$signal" \
    signal_in_the_key_wait "c-$signal" "$signal" $((128 + $(kill -l "$signal")))
done

# A seed out of range stops the run before anything else is shown: its key wait must give the
# terminal back on those signals just the same.
signal_in_an_early_key_wait() {  # signal_in_an_early_key_wait DIR SEED-TEXT SIGNAL STATUS
  start "$work/$1" 80 "$utf8" -r "$2"
  wait_for "Hit any key to return to system" && wait_for_key_read || return 1
  [ ! -s "$dir/status" ] || { echo "  did not wait"; return 1; }
  kill "-$3" "$(program_pid)"
  wait_for status || return 1
  status_was "$4" && settings_kept && (cd "$dir" && only_files after before status)
}
i=0
for signal in TERM HUP QUIT USR1 ALRM; do
  i=$((i + 1))
  status=$((128 + $(kill -l "$signal")))
  check "SIG$signal in the key wait of an Overflow stop: terminal settings given back" \
    signal_in_an_early_key_wait "o$i" 1E39 "$signal" "$status"
  check "SIG$signal in the key wait of a Type mismatch stop: terminal settings given back" \
    signal_in_an_early_key_wait "m$i" 1.5% "$signal" "$status"
done

# A seed that stops the run shows why on the screen too, between the report and the key wait.
seed_failure_on_terminal() {  # seed_failure_on_terminal DIR SEED-TEXT REPORT REASON
  start "$work/$1" 80 "$utf8" -r "$2"
  wait_for "Hit any key to return to system" && wait_for_key_read || return 1
  tmux -L "$socket" send-keys -t t x
  wait_for status || return 1
  # A reason longer than the screen's width goes on in the next row.
  same_screen "$(printf '%s\n' "" "$3 in module KRAVO    at address 1A2F:0094" \
    "$(printf 'kravo: %s' "$4" | fold -w 80)" "" \
    "Hit any key to return to system" "END")" && status_was 1 && settings_kept
}
check "Overflow on a terminal: the reason is shown under the report" \
  seed_failure_on_terminal r1 1E39 Overflow "seed number out of range: 1E39"
check "Type mismatch on a terminal: the reason is shown under the report" \
  seed_failure_on_terminal r2 32768% "Type mismatch" \
  "seed number does not fit its type mark (% takes a 16-bit, & a 32-bit whole number): 32768%"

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
