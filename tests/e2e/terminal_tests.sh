#!/usr/bin/env bash
# Terminal tests: the real binary in a detached tmux session of 80 x 25, the screen read back
# with its colours. Usage: terminal_tests.sh path/to/kravo
set -u

binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
socket=""
trap 'tmux -L "$socket" kill-server 2> /dev/null; rm -rf "$work"' EXIT
esc=$'\e'

# A tmux server of its own for each case, so that no case sees another's screen.
new_server() {
  tmux -L "$socket" kill-server 2> /dev/null
  socket="kravo-test-$$-$1"
}

# Starts the program in a fresh session; the shell writes its status to a file afterwards and
# prints END in whatever colours the program left behind. Colour settings are scrubbed.
start() {  # start DIR ARGS...
  local dir=$1
  shift
  new_server "$(basename "$dir")"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s t -c "$dir" \
    "env -i LANG=C.UTF-8 TERM=screen '$binary' $*; echo \$? > status; printf END; sleep 60"
}

wait_for() {  # wait_for FILE-OR-TEXT: until the status file exists or the text is on screen
  for _ in $(seq 600); do
    if [ "$1" = status ] && [ -f "$dir/status" ]; then return 0; fi
    if [ "$1" != status ] && screen | grep -qF "$1"; then return 0; fi
    sleep 0.05
  done
  echo "  timed out waiting for $1"
  return 1
}

screen() { tmux -L "$socket" capture-pane -p -e -t t 2> /dev/null; }
cursor() { tmux -L "$socket" display -p -t t '#{cursor_flag} #{cursor_x} #{cursor_y}'; }

same_screen() {  # same_screen EXPECTED
  local got
  got=$(screen | head -n "$(printf '%s\n' "$1" | wc -l)")
  [ "$got" = "$1" ] || { echo "  screen was:"; printf '%s\n' "$got" | cat -A; return 1; }
}

report_screen() {
  printf '%s\n' \
    "" \
    "$esc[37m$esc[40m 279" \
    "" \
    "$esc[96mammo 4        $esc[37m&    $esc[96mnumobj 97" \
    "$esc[37mtbs 20        →    temp 7" \
    "temp2 554     →$esc[93m    reload 746" \
    "" \
    "$esc[97mRPSJL.QWX" \
    ""
}

seed279_on_terminal() {
  dir="$work/a"
  mkdir -p "$dir"
  start "$dir" -r 279
  wait_for status || return 1
  local want
  want=$(report_screen
    printf '%s\n' \
      "$esc[37mYou can set the random seed by -r (number)" \
      "$esc[91mEXAMPLE:$esc[37m c:\\tesmo\\kravo -r 279" \
      "" \
      "$esc[39m$esc[49mEND")
  same_screen "$want" && [ "$(cat "$dir/status")" = 0 ] &&
    [ "$(cursor)" = "1 3 12" ] || { echo "  cursor $(cursor)"; return 1; }
}
check "seed 279 report in its colours and columns, cursor shown again" seed279_on_terminal

fatal_stop_waits_for_a_key() {  # fatal_stop_waits_for_a_key KEY
  dir="$work/b$1"
  mkdir -p "$dir/RPSJL.QWX"
  start "$dir" -r 279
  wait_for "Hit any key to return to system" || return 1
  sleep 1
  [ ! -f "$dir/status" ] || { echo "  did not wait"; return 1; }
  [ "$(cursor | cut -d' ' -f1)" = 0 ] || { echo "  cursor shown while waiting"; return 1; }
  tmux -L "$socket" send-keys -t t "$1"
  wait_for status || return 1
  local want
  want=$(report_screen
    printf '%s\n' \
      "$esc[37mPath/File access error in module KRAVO    at address 1A2F:03D2" \
      "" \
      "Hit any key to return to system" \
      "$esc[39m$esc[49mEND")
  same_screen "$want" && [ "$(cat "$dir/status")" = 1 ] &&
    [ "$(cursor | cut -d' ' -f1)" = 1 ] && [ -z "$(ls -A "$dir/RPSJL.QWX")" ]
}
check "a fatal stop on a terminal waits for one key" fatal_stop_waits_for_a_key x
check "the interrupt key counts as the key" fatal_stop_waits_for_a_key C-c

narrow_terminal() {
  dir="$work/c"
  mkdir -p "$dir"
  new_server narrow
  tmux -L "$socket" -f /dev/null new-session -d -x 20 -y 25 -s t -c "$dir" \
    "env -i LANG=C '$binary' -r 279 > /dev/tty; echo \$? > status; sleep 60"
  wait_for status || return 1
  # Without a UTF-8 locale the arrow has its one-column stand-in.
  local got
  got=$(tmux -L "$socket" capture-pane -p -t t | head -n 13)
  local want
  want=$(printf '%s\n' "" " 279" "" "ammo 4" "&    numobj 97" "tbs 20" ">    temp 7" \
    "temp2 554" ">    reload 746" "" "RPSJL.QWX" "" "You can set the rand")
  [ "$got" = "$want" ] || { echo "  screen was:"; printf '%s\n' "$got" | cat -A; return 1; }
}
check "a 20-column terminal breaks the zone steps" narrow_terminal

finish
