# Shared by the terminal test scripts: a detached tmux session of a fixed size per case, the
# screen read back with its colours, the cursor, and the terminal's settings before and after.
# The sourcing script has sourced lib.sh and sets `esc`.
command -v tmux > /dev/null || { echo "tmux missing: every case skipped"; exit "$skip"; }
socket=""
trap 'tmux -L "$socket" kill-server 2> /dev/null; chmod -R u+w "$work" 2> /dev/null; rm -rf "$work"' EXIT

# A tmux server of its own for each case, so that no case sees another's screen.
new_server() {
  tmux -L "$socket" kill-server 2> /dev/null
  socket="kravo-test-$$-$1"
}

# Starts COMMAND in a fresh session of the given width, in DIR: the shell writes the terminal's
# settings to `before` and `after` around it, its status to `status` last, and then prints END in
# whatever colours the program left behind, and runs THEN (by default it waits).
start_command() {  # start_command DIR WIDTH COMMAND [THEN]
  dir=$1
  mkdir -p "$dir"
  new_server "$(basename "$dir")"
  tmux -L "$socket" -f /dev/null new-session -d -x "$2" -y 25 -s t -c "$dir" \
    "stty -g > before; $3; s=\$?; stty -g > after; echo \$s > status; printf END; ${4:-sleep 60}"
}
# What the shell reads after the program: a line into the file `typed`, so that whatever the
# program left unread on the terminal shows in front of what the test types.
read_what_is_typed='IFS= read -r typed; printf %s "$typed" > typed; sleep 60'
type_line() { tmux -L "$socket" send-keys -t t -l "$1" && tmux -L "$socket" send-keys -t t Enter; }
wait_for_file() {  # wait_for_file NAME: until the file exists in DIR, not empty
  for _ in $(seq 600); do
    [ -s "$dir/$1" ] && return 0
    sleep 0.05
  done
  echo "  timed out waiting for $1"
  return 1
}
# Nothing of a key, nor anything typed before it, is left for the shell: it reads just "done".
shell_reads_only_done() {
  type_line done
  wait_for_file typed || return 1
  [ "$(cat "$dir/typed")" = done ] || { echo "  the shell read:"; od -c "$dir/typed"; return 1; }
}
pane_tty() { tmux -L "$socket" display -p -t t '#{pane_tty}'; }
wait_for_cursor_hidden() {
  for _ in $(seq 600); do
    [ "$(cursor | cut -d' ' -f1)" = 0 ] && return 0
    sleep 0.05
  done
  echo "  timed out waiting for the cursor to be hidden"
  return 1
}
cursor_hidden() { [ "$(cursor | cut -d' ' -f1)" = 0 ] || { echo "  cursor shown"; return 1; }; }
wait_for() {  # wait_for FILE-OR-TEXT: until the status file exists or the text is on screen
  for _ in $(seq 600); do
    if [ "$1" = status ] && [ -s "$dir/status" ]; then return 0; fi
    if [ "$1" != status ] && screen | grep -qF "$1"; then return 0; fi
    sleep 0.05
  done
  echo "  timed out waiting for $1"
  return 1
}

screen() { tmux -L "$socket" capture-pane -p -e -t t 2> /dev/null; }
plain_screen() { tmux -L "$socket" capture-pane -p -t t 2> /dev/null; }
cursor() { tmux -L "$socket" display -p -t t '#{cursor_flag} #{cursor_x} #{cursor_y}'; }
cursor_shown() { [ "$(cursor | cut -d' ' -f1)" = 1 ] || { echo "  cursor hidden"; return 1; }; }
status_was() { [ "$(cat "$dir/status")" = "$1" ] || { echo "  status $(cat "$dir/status"), expected $1"; return 1; }; }
settings_kept() { cmp -s "$dir/before" "$dir/after" || { echo "  terminal settings changed"; return 1; }; }
# The program's process: the only child of the pane's shell.
program_pid() { pgrep -P "$(tmux -L "$socket" display -p -t t '#{pane_pid}')" | head -n 1; }

# A key wait pauses, drops what was typed ahead, and then waits for one key with the terminal out
# of canonical mode: a key sent before it waits could be dropped. So a case waits until the
# pane's terminal has left canonical mode and the program sits waiting on its standard input:
# in a read of it, or in a poll of one descriptor without a timeout (the wait's own).
case $(uname -m) in
  x86_64) waiting_calls="^0 0x0 |^7 0x[0-9a-f]+ 0x1 0xffffffff " ;;
  aarch64) waiting_calls="^63 0x0 |^73 0x[0-9a-f]+ 0x1 0x0 " ;;
  *) waiting_calls="" ;;  # the terminal's mode alone tells
esac
wait_for_key_read() {
  local tty pid
  tty=$(tmux -L "$socket" display -p -t t '#{pane_tty}')
  for _ in $(seq 600); do
    pid=$(program_pid)
    if [ -n "$pid" ] && stty -a -F "$tty" 2> /dev/null | grep -qw -- -icanon &&
      { [ -z "$waiting_calls" ] || grep -qE "$waiting_calls" "/proc/$pid/syscall" 2> /dev/null; }; then
      return 0
    fi
    sleep 0.05
  done
  echo "  timed out waiting for the program to read a key"
  return 1
}

same_screen() {  # same_screen EXPECTED
  local got
  got=$(screen | head -n "$(printf '%s\n' "$1" | wc -l)")
  [ "$got" = "$1" ] || { echo "  screen was:"; printf '%s\n' "$got" | cat -A; return 1; }
}
# After a signal the shell reports it on the same line; only what comes before it counts, and
# the colours there must be the terminal's own again.
screen_until_the_shell() {  # screen_until_the_shell EXPECTED
  local got rest
  got=$(screen)
  rest=${got:${#1}}
  rest=${rest#$'\n'}
  [ "${got:0:${#1}}" = "$1" ] && [ "${rest:0:10}" = "$esc[39m$esc[49m" ] ||
    { echo "  screen was:"; printf '%s\n' "$got" | cat -A; return 1; }
}
# The text on screen, trailing empty lines dropped, is the layout expected at that width (one
# file per width, shared by every build).
layout_is() {  # layout_is WIDTH
  local got
  got=$(plain_screen | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}')
  [ "$got" = "$(cat "$expected/screen-$1.txt")" ] ||
    { echo "  screen was:"; printf '%s\n' "$got" | cat -A; return 1; }
}
