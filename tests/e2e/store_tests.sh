#!/usr/bin/env bash
# End-to-end tests of storing the plugin file where players and administrators keep it: the
# earlier file's ACL, extended attributes and flags, folders that let no file be replaced, a
# file mounted over the name, signals at each step and kills, each with the real obstacle in a
# fresh folder, and the folder checked for anything left behind.
# Usage: store_tests.sh path/to/kravo. A case that cannot be set up here says SKIP and why; if
# every case did, the script ends with 77, which CTest shows as skipped.
set -u

binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
expected="$here/expected"
program=("$binary")
# shellcheck source=lib.sh
source "$here/lib.sh"

skip_status=$skip  # lib.sh's: check counts such a case as skipped, not passed
store_case() { check "$@"; }
needs() {  # needs COMMAND...: skips the case unless every command is there
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null || { echo "  ($tool missing)"; return "$skip_status"; }
  done
}
number_of() { case $1 in [0-9]*) echo "$1" ;; *) kill -l "$1" ;; esac; }
as_root() { [ "$(id -u)" -eq 0 ] || { echo "  (needs root)"; return "$skip_status"; }; }

earlier_weapon() { sed 's/^SPEED: 270/SPEED: 271/' "$expected/RPSJL.QWX" > "$1"; }
saved_whole() {  # the run ended well and the name holds the new weapon
  status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX"
}
in_place_notice() {  # in_place_notice WHY: the line that says the earlier file was at risk
  echo "kravo: RPSJL.QWX was written in place, so the earlier weapon was not kept safe while it was written: $1"
}
# A copy of the binary that any user may run, since the build folder may lie where they cannot.
user_binary() { cp "$binary" "$work/kravo-for-users" && chmod 755 "$work/kravo-for-users" "$work"; }
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }

# --- What the earlier file had ---------------------------------------------------------------

acl_kept() {
  needs setfacl getfacl || return
  fresh acl
  earlier_weapon RPSJL.QWX
  setfacl -m u:1000:rw-,g::r--,m::rw-,o::--- RPSJL.QWX 2> /dev/null ||
    { echo "  (this file system takes no ACL)"; return "$skip_status"; }
  getfacl -cn RPSJL.QWX > ../acl.before 2> /dev/null
  run -r 279
  getfacl -cn RPSJL.QWX > ../acl.after 2> /dev/null
  saved_whole && same_bytes ../acl.after ../acl.before && only_files RPSJL.QWX out.txt &&
    grep -qx 'user:1000:rw-' ../acl.after
}
store_case "a replaced file keeps its ACL: another user's access, the group's and the mask" acl_kept

attributes_and_flags_kept() {
  needs python3 lsattr chattr || return
  fresh xattr
  earlier_weapon RPSJL.QWX
  python3 -c 'import os; os.setxattr("RPSJL.QWX", "user.note", b"my best one")' 2> /dev/null ||
    { echo "  (this file system takes no user attributes)"; return "$skip_status"; }
  chattr +d RPSJL.QWX 2> /dev/null || { echo "  (this file system takes no file flags)"; return "$skip_status"; }
  local flags
  flags=$(lsattr -d RPSJL.QWX | cut -d' ' -f1)
  run -r 279
  saved_whole && [ "$(lsattr -d RPSJL.QWX | cut -d' ' -f1)" = "$flags" ] &&
    [ "$(python3 -c 'import os; print(os.getxattr("RPSJL.QWX", "user.note").decode())')" = "my best one" ] ||
    { echo "  flags $flags became $(lsattr -d RPSJL.QWX)"; return 1; }
}
store_case "a replaced file keeps its extended attributes and its file flags (chattr +d)" \
  attributes_and_flags_kept

# --- Folders and names that let no file be replaced: written in place, and said so ----------

closed_folder() {
  as_root && needs setpriv || return
  fresh closed
  user_binary
  earlier_weapon RPSJL.QWX
  chown 65534:65534 RPSJL.QWX && chmod 644 RPSJL.QWX && chmod 555 .
  as_nobody "$work/kravo-for-users" -r 279 > ../closed.out 2> "$case_dir.stderr"
  status=$?
  chmod 755 .
  saved_whole && stderr_is "$(in_place_notice "no new file may be made in this folder")" &&
    [ "$(stat -c %U:%a RPSJL.QWX)" = "nobody:644" ] && only_files RPSJL.QWX
}
store_case "a writable file in a folder the user may not write to is written in place" closed_folder

sticky_folder() {
  as_root && needs setpriv || return
  fresh sticky
  user_binary
  chmod 1777 .
  earlier_weapon RPSJL.QWX
  chown 1000:1000 RPSJL.QWX && chmod 666 RPSJL.QWX
  as_nobody "$work/kravo-for-users" -r 279 > ../sticky.out 2> "$case_dir.stderr"
  status=$?
  saved_whole &&
    stderr_is "$(in_place_notice "the file belongs to another user, and a new one would be yours")" &&
    [ "$(stat -c %u:%g:%a RPSJL.QWX)" = "1000:1000:666" ] && only_files RPSJL.QWX
}
store_case "someone else's 0666 file in a sticky folder is written in place and stays theirs" sticky_folder

bind_mounted() {
  as_root && needs unshare || return
  unshare --mount true 2> /dev/null || { echo "  (no mount namespace here)"; return "$skip_status"; }
  fresh bind
  earlier_weapon RPSJL.QWX
  mkdir ../bind-source && earlier_weapon ../bind-source/RPSJL.QWX
  unshare --mount --propagation private bash -c '
    mount --bind ../bind-source/RPSJL.QWX RPSJL.QWX || exit 99
    "$1" -r 279 > ../bind.out 2> "$2"' _ "$binary" "$case_dir.stderr"
  status=$?
  # What the mount showed under the name is the file that got the weapon.
  status_is 0 && same_bytes ../bind-source/RPSJL.QWX "$expected/RPSJL.QWX" &&
    stderr_is "$(in_place_notice "another file system is mounted over the name")" &&
    only_files RPSJL.QWX && [ "$(ls -A ../bind-source)" = RPSJL.QWX ]
}
store_case "a file bind-mounted over the name, as containers do, is written in place" bind_mounted

flagged_folder() {  # flagged_folder DIR FLAG WORDS: the folder's flag named in the notice
  as_root && needs chattr unshare || return
  fresh "$1"
  earlier_weapon RPSJL.QWX
  : > out.txt  # an immutable folder takes no new name, not even the console text's
  chattr "+$2" . 2> /dev/null || { echo "  (this file system takes no folder flags)"; return "$skip_status"; }
  run -r 279
  chattr "-$2" .
  saved_whole && stderr_is "$(in_place_notice "this folder is $3: no file in it can be replaced")" &&
    only_files RPSJL.QWX out.txt
}
store_case "an append-only folder: written in place, and nothing is left that cannot be removed" \
  flagged_folder append a append-only
store_case "an immutable folder: written in place, and said so in its own words" \
  flagged_folder immutable i immutable

# --- Refusals that say what a player can do about them ----------------------------------------

# The lease is looked for among every lock on the machine (/proc/locks, read in blocks): the
# holder then takes OTHERS locks of its own, some 60 bytes of that list each, which the kernel
# mostly lists before the lease.
leased_untouched() {  # leased_untouched DIR OTHERS
  needs python3 || return
  fresh "$1"
  earlier_weapon RPSJL.QWX
  cp RPSJL.QWX "../$1.earlier"
  mkdir "../$1.locks"
  mkfifo ready
  # The holder notes it if the lease is broken (the kernel tells it with SIGIO).
  python3 -c '
import fcntl, os, signal, sys
signal.signal(signal.SIGIO, lambda *_: open(sys.argv[1] + ".broken", "w").close())
fd = os.open("RPSJL.QWX", os.O_RDONLY)
fcntl.fcntl(fd, fcntl.F_SETLEASE, fcntl.F_RDLCK)
held = []
for number in range(int(sys.argv[2])):
    held.append(os.open("%s.locks/%d" % (sys.argv[1], number), os.O_RDWR | os.O_CREAT))
    fcntl.flock(held[-1], fcntl.LOCK_EX)
open("ready", "w").close()
signal.pause()' "../$1" "$2" &
  local holder=$!
  cat ready > /dev/null
  rm ready
  timeout 10 "$binary" -r 279 > out.txt 2> "$case_dir.stderr"
  status=$?
  kill "$holder"
  wait "$holder" 2> /dev/null
  file_failure_want "Permission denied" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && same_bytes RPSJL.QWX "../$1.earlier" &&
    [ ! -e "../$1.broken" ] && only_files RPSJL.QWX out.txt want.txt &&
    stderr_is "kravo: cannot create RPSJL.QWX: another program holds a lease on the file (it watches or shares it): close that program and run again"
}
store_case "a file with a lease is refused with its cause, and the lease is not broken" \
  leased_untouched lease 0
store_case "a lease listed after 400 other locks (some 25 KiB) is found all the same" \
  leased_untouched lease-many 400

socket_in_the_way() {
  needs python3 || return
  fresh socket
  python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind("RPSJL.QWX")'
  run -r 279
  file_failure_want "Path/File access error" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && [ -S RPSJL.QWX ] &&
    stderr_is "kravo: cannot create RPSJL.QWX: a socket of that name is in the way (a program talks through it)"
}
store_case "a socket of that name is refused, and said to be one" socket_in_the_way

# --- Standard output into the weapon's own file ------------------------------------------------

read_write_output() {
  fresh own-rw
  earlier_weapon RPSJL.QWX
  "$binary" -r 279 1<> RPSJL.QWX 2> "$case_dir.stderr"
  status=$?
  saved_whole && only_files RPSJL.QWX &&
    stderr_is "kravo: the report is not written: standard output is RPSJL.QWX, the weapon's own file"
}
store_case "standard output opened read-write on the weapon's own file (1<>): the whole weapon" \
  read_write_output

# --- Signals ----------------------------------------------------------------------------------

inherited_blocked_signal() {  # inherited_blocked_signal SIGNAL: blocked and pending at the start
  needs python3 || return
  fresh "blocked-$1"
  earlier_weapon RPSJL.QWX
  python3 -c '
import os, signal, sys
number = int(sys.argv[1])
signal.pthread_sigmask(signal.SIG_BLOCK, {number})
os.kill(os.getpid(), number)
os.execv(sys.argv[2], sys.argv[2:])' "$(number_of "$1")" "$binary" -r 279 > out.txt 2> "$case_dir.stderr"
  status=$?
  cat "$expected/seed279-head.out" "$expected/hint.out" > want.txt
  saved_whole && same_bytes out.txt want.txt && [ ! -s "$case_dir.stderr" ] &&
    only_files RPSJL.QWX out.txt want.txt
}
for signal in USR1 TERM; do
  store_case "SIG$signal blocked and pending when the run starts stops nothing" inherited_blocked_signal "$signal"
done

# Starts the run under strace, which stops it (SIGSTOP) as the given system call returns, and
# comes back once it is stopped there: $tracer is strace, $pid the program. Signals sent then
# arrive at a known step of the store; `kill -CONT "$pid"` lets it go on.
stop_after() {  # stop_after SYSCALL
  earlier_weapon RPSJL.QWX
  cp RPSJL.QWX "../$(basename "$case_dir").earlier"
  # Leak checking cannot run under ptrace. A background job would start with the interrupt
  # and quit signals ignored, and the tests themselves may run with others ignored (under
  # nohup, the hangup): what the run does with each signal must be its own doing, so every
  # one starts at its default.
  ASAN_OPTIONS=detect_leaks=0 env --default-signal strace -qq -o /dev/null \
    -e trace="$1" -e inject="$1":signal=SIGSTOP:when=1 "$binary" -r 279 \
    > "$case_dir.out" 2> "$case_dir.stderr" &
  tracer=$!
  pid=""
  while kill -0 "$tracer" 2> /dev/null; do
    pid=${pid:-$(pgrep -P "$tracer")}
    [ -n "$pid" ] && grep -q '^State:.*(tracing stop)' "/proc/$pid/status" 2> /dev/null &&
      [ -e ".RPSJL.QWX.$pid-0" ] && return 0
    sleep 0.01  # a look a hundred times a second, not a wait for time to pass
  done
  echo "  the run ended before it stopped after $1"
  return 1
}
# A signal before the last look: the run ends by it, the earlier file whole, nothing left.
signal_before_last_look() {  # signal_before_last_look SIGNAL
  needs strace || return
  fresh "before-$1"
  stop_after linkat || return 1
  kill "-$1" "$pid"
  kill -CONT "$pid"
  { wait "$tracer"; } 2> /dev/null  # the shell would say what ended it
  status=$?
  status_is $((128 + $(number_of "$1"))) && same_bytes RPSJL.QWX "../before-$1.earlier" &&
    only_files RPSJL.QWX
}
# A signal after the last look: the file takes the name, and the run says so before it ends.
signal_after_last_look() {  # signal_after_last_look SIGNAL
  needs strace || return
  fresh "after-$1"
  stop_after rt_sigpending || return 1
  kill "-$1" "$pid"
  kill -CONT "$pid"
  { wait "$tracer"; } 2> /dev/null  # the shell would say what ended it
  status=$?
  status_is $((128 + $(number_of "$1"))) && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" &&
    only_files RPSJL.QWX && stderr_is "kravo: RPSJL.QWX is saved; then the run was stopped by a signal"
}
# Signals 32 and 33 are those the C library keeps for its threads; 40 a real-time one.
for signal in TERM HUP QUIT USR1 32 33 40; do
  store_case "signal $signal before the last look: the earlier file, nothing else" \
    signal_before_last_look "$signal"
  store_case "signal $signal after the last look: the new file, and standard error says so" \
    signal_after_last_look "$signal"
done

interrupt_in_the_window() {
  needs strace || return
  fresh interrupt
  stop_after rt_sigpending || return 1
  kill -INT "$pid"
  kill -CONT "$pid"
  { wait "$tracer"; } 2> /dev/null  # the shell would say what ended it
  status=$?
  cat "$expected/seed279-head.out" "$expected/hint.out" > want.txt
  saved_whole && same_bytes "$case_dir.out" want.txt && [ ! -s "$case_dir.stderr" ]
}
store_case "the interrupt key while the file takes its name has no effect" interrupt_in_the_window

# --- Kills at each step, and what the next run cleans up ------------------------------------------

# The store's system calls after the file name is shown, one trace line each: "name number".
store_steps() {
  local calls=openat,ioctl,flock,dup,fchown,fchmod,fsetxattr,write,ftruncate,linkat,close,rename,rt_sigprocmask,rt_sigpending,getdents64,unlink
  ASAN_OPTIONS=detect_leaks=0 strace -qq -o "$1" -e trace="$calls" "$binary" -r 279 > /dev/null 2>&1
  # From the first write on (the report up to the file name), each call with its count so far.
  awk -F'(' '/^write\(1,/ { on = 1 } on { seen[$1]++; print $1, seen[$1] }' "$1"
}
killed_at_each_step() {
  needs strace || return
  fresh kills
  earlier_weapon RPSJL.QWX
  cp RPSJL.QWX ../kills.earlier
  local steps
  steps=$(store_steps ../kills.trace)
  [ -n "$steps" ] || { echo "  no steps were traced"; return 1; }
  local name number killed=0
  while read -r name number; do
    # The call is not made: the run is killed on its way in.
    { ASAN_OPTIONS=detect_leaks=0 strace -qq -o /dev/null -e trace="$name" \
      -e inject="$name":error=EINTR:signal=SIGKILL:when="$number" "$binary" -r 279 > /dev/null; } 2> /dev/null
    killed=$((killed + 1))
    cmp -s RPSJL.QWX ../kills.earlier || cmp -s RPSJL.QWX "$expected/RPSJL.QWX" ||
      { echo "  killed at $name #$number: RPSJL.QWX is neither weapon whole"; return 1; }
    local left
    left=$(ls -A | grep -v -x -e RPSJL.QWX -e '\.RPSJL\.QWX\.[0-9]*-0')
    [ -z "$left" ] || { echo "  killed at $name #$number: left $left"; return 1; }
    # The next run removes what the killed one left, and then leaves nothing itself.
    "$binary" -r 279 > /dev/null 2>&1 || { echo "  the run after a kill at $name #$number failed"; return 1; }
    [ "$(ls -A)" = RPSJL.QWX ] || { echo "  after a kill at $name #$number: $(ls -A)"; return 1; }
    earlier_weapon RPSJL.QWX
  done <<< "$steps"
  echo "  (killed at each of $killed steps)"
}
store_case "a run killed at any step leaves a whole weapon, and the next run removes what it left" \
  killed_at_each_step

left_by_others() {
  needs python3 || return
  fresh others
  # A run that is gone (its process number is free), one still running, and one whose maker this
  # run cannot see but which still holds its lock (a run in another container).
  true &
  local gone=$!
  wait "$gone"
  sleep 300 &
  local alive=$!
  printf 'half' > ".RPSJL.QWX.$gone-0"
  printf 'half' > ".YNU.QWX.$gone-3"
  printf 'half' > ".RPSJL.QWX.$alive-0"
  printf 'half' > ".CZQ.QWX.$gone-1"
  printf 'keep' > ".notes.$gone-0"
  mkfifo locked
  python3 -c '
import fcntl, os, signal, sys
fd = os.open(".CZQ.QWX.%s-1" % sys.argv[1], os.O_RDONLY)
fcntl.flock(fd, fcntl.LOCK_EX)
open("locked", "w").close()
signal.pause()' "$gone" &
  local holder=$!
  cat locked > /dev/null
  rm locked
  run -r 279
  kill "$alive" "$holder"
  wait "$alive" "$holder" 2> /dev/null
  saved_whole && only_files ".CZQ.QWX.$gone-1" ".RPSJL.QWX.$alive-0" ".notes.$gone-0" RPSJL.QWX out.txt
}
store_case "temporary files of runs that are gone are removed; a running one's are kept" left_by_others

finish
