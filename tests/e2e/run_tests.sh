#!/usr/bin/env bash
# End-to-end tests: the real binary in a fresh directory, with real failures in the way.
# Compares the plugin file, the redirected console bytes and the exit status.
# Usage: run_tests.sh path/to/kravo [path/to/libkravo_failing_allocation.so]
set -u

binary=$(realpath "$1")
failing_allocation=${2:+$(realpath "$2")}
here=$(cd "$(dirname "$0")" && pwd)
expected="$here/expected"
program=("$binary")
# shellcheck source=lib.sh
source "$here/lib.sh"

is_a_directory="a folder of that name is in the way"
read_only="the file is read-only"
missing_file="No such file or directory"
folder_problem="Is a directory"
device_full="No space left on device"
# Control sequences (retitle, clear the screen, the one-byte CSI), a line break that would forge
# an answer line, bytes that are no UTF-8, a direction override, the empty argument, and text
# that only looks like the quoted form.
hostile_arguments=($'\e]2;X\a' $'\e[2J' $'a\nkravo -r 1' $'\xff\xfe' $'\x9b2J' $'\xc2\x9b2J'
  $'tab\there' $'cr\rhere' '' $'\xe2\x80\xaeXWQ.LJSPR' "\$'x'" $'back\\slash\x01' $'\x7f')
line_end=$'\n'
unix_modes=yes
common_cases
catalogue_cases 2048
check "a blank command line is no option" clock_case j "   " ""

clock_seeded_file() {
  command -v faketime > /dev/null || { echo "  (faketime missing: skipped)"; return "$skip"; }
  fresh clock/made
  # A sanitizer build wants its runtime first; the fake clock comes as a preloaded library.
  ASAN_OPTIONS=verify_asan_link_order=0 TZ=UTC faketime -f '2026-12-22 13:05:42' "$binary" > out.txt
  local file
  file=$(ls -- *.QWX)
  run --seed-of "$file"
  local seed=${status:+$(sed -n 's/^kravo -r \([0-9]*\)$/\1/p' out.txt)}
  [ -n "$seed" ] || { echo "  --seed-of said: $(cat out.txt "$case_dir.stderr")"; return 1; }
  fresh clock/again
  run -r "$seed"
  echo "  (the clock's $file is seed $seed)"
  same_bytes "$file" "$work/clock/made/$file"
}
check "a clock-seeded file gives a seed that writes it again" clock_seeded_file

# The Windows words with a slash or "?" are seed text here: the first two characters are
# skipped and the rest holds no digits, so each is seed 0. Those of "-" and a letter are no
# options here, and are refused.
i=0
for word in "/?" "-?" /h /help /list /version; do
  i=$((i + 1))
  check "$word is seed text here" echo_case "seedtext$i" " 0 " "$word"
done
for word in -help -H -list -version -seed-of; do
  i=$((i + 1))
  check "$word is no option here: refused, nothing written" mistyped_option "seedtext$i" \
    "kravo: unknown option $word (see kravo --help)" "$word" RPSJL.QWX
done

con_is_a_file_here() {  # the name Windows keeps for its console is an ordinary file name here
  fresh con
  run -r 2066
  status_is 0 && [ "$(tr -cd '\n' < CON.QWX | wc -c)" -eq 49 ] && only_files CON.QWX out.txt &&
    [ "$(tail -c "$(wc -c < "$expected/hint.out")" out.txt)" = "$(cat "$expected/hint.out")" ] &&
    run --seed-of CON.QWX && [ "$(cat out.txt)" = "kravo -r 2066" ]
}
check "seed 2066 writes CON.QWX" con_is_a_file_here

# --- Arguments that would reach the terminal raw --------------------------------------------

hostile_together() {
  fresh q3
  run -r 279
  cp RPSJL.QWX $'a\nkravo -r 1'
  run --seed-of "${hostile_arguments[@]}" RPSJL.QWX
  printf '%s\n' "\$'a\\nkravo -r 1': kravo -r 279" "RPSJL.QWX: kravo -r 279" > want.txt
  status_is 1 && same_bytes out.txt want.txt &&
    lines_are_clean "$case_dir.stderr" $((${#hostile_arguments[@]} - 1))
}
check "--seed-of: a file named with a line break gives one labelled line, the rest one each" \
  hostile_together

hostile_seed_text() {
  fresh q4
  run -r $'1e39\e]2;x\a'
  local line
  line=$(cat "$case_dir.stderr")
  status_is 1 && lines_are_clean "$case_dir.stderr" 1 &&
    reads_back_as "${line#kravo: seed number out of range: }" $'1E39\e]2;X\a'
}
check "a seed text with a control sequence is shown quoted" hostile_seed_text

# --- POSIX failures and states ---------------------------------------------------------------

hostile_case() {
  fresh k
  local long
  long=$(head -c 100000 /dev/zero | tr '\0' '9')
  run -r 5 -x "$long" "$long"
  printf '\r\n 5 \r\n' > want.txt
  status_is 0 && [ "$(head -c 7 out.txt)" = "$(cat want.txt)" ]
}
check "a 200,000-character command line is read like any other" hostile_case

deleted_directory() {
  fresh q
  mkdir gone && cd gone && rmdir ../gone
  "$binary" -r 279 > ../out.txt 2> ../stderr.txt
  status=$?
  cd .. || return 1
  file_failure_want "Path not found" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt &&
    [ "$(cat stderr.txt)" = "kravo: cannot create RPSJL.QWX: the current folder has been deleted: go to a folder that exists and run it again" ]
}
check "a working directory that was deleted" deleted_directory

# A real file system that is full: a small tmpfs mounted in a mount namespace of our own, so
# that no privilege is needed. What the run leaves there is copied out before it goes away.
full_disk() {  # full_disk DIR none|earlier
  unshare --user --map-root-user --mount true 2> /dev/null ||
    { echo "  (no user namespaces here to mount a small disk in: skipped)"; return "$skip"; }
  fresh "$1"
  [ "$2" = earlier ] && sed 's/^SPEED: 270/SPEED: 271/' "$expected/RPSJL.QWX" > earlier.QWX
  mkdir disk left
  unshare --user --map-root-user --mount bash -c '
    mount -t tmpfs -o size=64k tmpfs disk && cd disk || exit 99
    [ ! -e ../earlier.QWX ] || cp ../earlier.QWX RPSJL.QWX
    head -c 1M /dev/zero > filler 2> /dev/null
    "$1" -r 279 > ../out.txt 2> "$2"
    status=$?
    cp -a . ../left/
    exit "$status"' _ "$binary" "$case_dir.stderr"
  status=$?
  rm -f left/filler
  file_failure_want "Disk full" 1A2F:0412
  status_is 1 && same_bytes out.txt want.txt &&
    stderr_is "kravo: cannot write RPSJL.QWX: the disk is full" || return 1
  if [ "$2" = earlier ]; then
    [ "$(ls -A left)" = RPSJL.QWX ] && same_bytes left/RPSJL.QWX earlier.QWX
  else
    [ -z "$(ls -A left)" ] || { echo "  left on the disk: $(ls -A left)"; return 1; }
  fi
}
check "a full disk: no file is left" full_disk r none
check "a full disk: the earlier weapon stays whole" full_disk r2 earlier

# --- Links under the weapon's name ------------------------------------------------------------

# A symbolic link planted in a shared weapon folder, pointing out of it. The tests run as root
# in CI, where the kernel would let the program write anything the link points to.
outside="$work/outside"
mkdir -p "$outside/folder"
printf 'nobody else may change this' > "$outside/victim"
chmod 600 "$outside/victim"
planted_link() {  # planted_link DIR TARGET: RPSJL.QWX -> TARGET is refused, both left as they are
  fresh "$1"
  ln -s "$2" RPSJL.QWX
  run -r 279
  file_failure_want "Path/File access error" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && [ "$(readlink RPSJL.QWX)" = "$2" ] &&
    [ "$(cat "$outside/victim")" = "nobody else may change this" ] && [ ! -e "$outside/nowhere" ] &&
    [ -z "$(ls -A "$outside/folder")" ] && only_files RPSJL.QWX out.txt want.txt &&
    stderr_is "kravo: cannot create RPSJL.QWX: it is a symbolic link, which is never written through"
}
check "a planted link to a file outside is refused$( [ "$(id -u)" -eq 0 ] && echo ', run as root')" \
  planted_link l1 "$outside/victim"
check "a planted link by a relative path is refused" planted_link l2 ../../outside/victim
check "a dangling link is refused and its target not created" planted_link l3 "$outside/nowhere"
check "a link to a folder is refused" planted_link l4 "$outside/folder"
check "a link to /dev/full is refused" planted_link l5 /dev/full

hard_link() {
  fresh l6
  printf 'old' > RPSJL.QWX
  ln RPSJL.QWX ../l6-other-name
  run -r 279
  status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" && [ "$(cat ../l6-other-name)" = old ]
}
check "a hard link's name is replaced: its other names keep the earlier file" hard_link

# Starts the program under strace, which stops it right after it has shown the file name and
# before it opens the file, and returns once it is held there: $tracer is strace, $pid the
# program. `kill -CONT "$pid"` lets it go on; `wait "$tracer"` gives its exit status.
hold_before_file_open() {  # hold_before_file_open ARGS...
  # Leak checking cannot run under ptrace; and a background job would start with the interrupt
  # signal ignored, which must be the program's own doing: every signal is reset, as the tests
  # themselves may run with some ignored (under nohup, say). The report up to the file name goes
  # out in the first write to standard output; the injected stop takes effect as it returns.
  ASAN_OPTIONS=detect_leaks=0 env --default-signal strace -qq -P out.txt -e trace=write \
    -e inject=write:signal=SIGSTOP:when=1 -o /dev/null "$binary" "$@" > out.txt 2> "$case_dir.stderr" &
  tracer=$!
  pid=""
  local seen=0
  for _ in $(seq 400); do
    pid=${pid:-$(pgrep -P "$tracer" 2> /dev/null)}
    if [ -n "$pid" ] && [ "$(tail -c 11 out.txt)" = "$(printf 'RPSJL.QWX\r\n')" ] &&
      grep -q '^State:.*(tracing stop)' "/proc/$pid/status" 2> /dev/null; then
      seen=$((seen + 1))
      [ "$seen" -ge 3 ] && return 0
    else
      seen=0
    fi
    sleep 0.02
  done
  echo "  the program never reached its file"
  kill "$tracer"
  return 1
}

have_strace() {
  command -v strace > /dev/null && command -v prlimit > /dev/null ||
    { echo "  (strace or prlimit missing: skipped)"; return 1; }
}

no_free_handle() {
  # The dynamic loader needs a descriptor of its own at start, so the limit is lowered while the
  # program waits at the opening of its plugin file.
  have_strace || return "$skip"
  fresh s
  hold_before_file_open -r 279 || return 1
  prlimit --pid "$pid" --nofile=3:3
  kill -CONT "$pid"
  wait "$tracer"
  status=$?
  file_failure_want "Too many files" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && only_files out.txt want.txt
}
check "no free file handle" no_free_handle

read_only_file_for_an_ordinary_user() {
  [ "$(id -u)" -eq 0 ] || { echo "  (not root: skipped, the common case covers it)"; return "$skip"; }
  command -v setpriv > /dev/null || { echo "  (setpriv missing: skipped)"; return "$skip"; }
  fresh t2
  printf 'keep me' > RPSJL.QWX
  chmod 444 RPSJL.QWX
  chmod 777 .
  # A copy of the binary, since the build folder may lie where that user cannot go.
  cp "$binary" kravo && chmod 755 kravo
  setpriv --reuid=65534 --regid=65534 --clear-groups ./kravo -r 279 > out.txt 2> "$case_dir.stderr"
  status=$?
  file_failure_want "Path/File access error" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && [ "$(cat RPSJL.QWX)" = "keep me" ] &&
    stderr_is "kravo: cannot create RPSJL.QWX: Permission denied"
}
check "a read-only file of that name, for an ordinary user" read_only_file_for_an_ordinary_user

# --- Special files that could make the run wait ------------------------------------------------

pipe_without_reader() {
  fresh f1
  mkfifo RPSJL.QWX
  # Bounded, so that a hang fails the case instead of the suite; 124 would be the timeout's.
  ASAN_OPTIONS=detect_leaks=0 timeout 10 "$binary" -r 279 > out.txt 2> "$case_dir.stderr"
  status=$?
  file_failure_want "Disk not ready" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && [ -p RPSJL.QWX ] &&
    stderr_is "kravo: cannot create RPSJL.QWX: No such device or address"
}
check "a named pipe nobody reads ends the run at once" pipe_without_reader

pipe_with_reader() {
  fresh f2
  mkfifo RPSJL.QWX
  exec 3<> RPSJL.QWX  # a reader that is there before the program comes
  timeout 10 "$binary" -r 279 > out.txt
  status=$?
  timeout 10 head -c 799 <&3 > got.QWX
  exec 3<&-
  cat "$expected/seed279-head.out" "$expected/hint.out" > want.txt
  status_is 0 && same_bytes out.txt want.txt && same_bytes got.QWX "$expected/RPSJL.QWX"
}
check "a named pipe with a reader receives the plugin text" pipe_with_reader

leased_file() {
  command -v python3 > /dev/null || { echo "  (python3 missing: skipped)"; return "$skip"; }
  fresh f3
  printf 'keep me' > RPSJL.QWX
  # A read lease would make an open for writing wait until it is given up (45 seconds by default).
  mkfifo ready
  python3 -c '
import fcntl, os, sys, time
fd = os.open("RPSJL.QWX", os.O_RDONLY)
fcntl.fcntl(fd, fcntl.F_SETLEASE, fcntl.F_RDLCK)
open("ready", "w").close()
time.sleep(30)' &
  local holder=$!
  cat ready > /dev/null
  timeout 10 "$binary" -r 279 > out.txt 2> "$case_dir.stderr"
  status=$?
  kill "$holder"
  wait "$holder" 2> /dev/null
  file_failure_want "Permission denied" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && [ "$(cat RPSJL.QWX)" = "keep me" ]
}
check "a file another process holds a lease on ends the run at once" leased_file


file_size_limit() {  # file_size_limit DIR none|earlier
  command -v prlimit > /dev/null || { echo "  (prlimit missing: skipped)"; return "$skip"; }
  fresh "$1"
  [ "$2" = earlier ] && sed 's/^SPEED: 270/SPEED: 271/' "$expected/RPSJL.QWX" > RPSJL.QWX
  cp -p RPSJL.QWX ../"$1".earlier 2> /dev/null
  # 600 bytes fit: the first 512-byte block and part of the rest; then the file is full.
  prlimit --fsize=600 "$binary" -r 279 > out.txt 2> "$case_dir.stderr"
  status=$?
  file_failure_want "Disk full" 1A2F:0459
  status_is 1 && same_bytes out.txt want.txt &&
    stderr_is "kravo: cannot write RPSJL.QWX: File too large" || return 1
  if [ "$2" = earlier ]; then
    same_bytes RPSJL.QWX ../"$1".earlier && only_files RPSJL.QWX out.txt want.txt
  else
    only_files out.txt want.txt
  fi
}
check "a file size limit: Disk full, and no part of a file" file_size_limit fsz1 none
check "a file size limit: Disk full, and the earlier weapon byte for byte" file_size_limit fsz2 earlier

output_size_limit() {  # output_size_limit DIR ARGS...: a mode's output beyond the limit
  command -v prlimit > /dev/null || { echo "  (prlimit missing: skipped)"; return "$skip"; }
  fresh "$1"
  shift
  "$binary" "$@" > whole.txt 2> /dev/null
  prlimit --fsize=100 "$binary" "$@" > out.txt 2> "$case_dir.stderr"
  status=$?
  status_is 1 && same_bytes out.txt <(head -c 100 whole.txt) &&
    stderr_is "kravo: cannot write to standard output: File too large" && only_files out.txt whole.txt
}
for mode in --list --help --version; do
  check "a file size limit on $mode's output is reported, status 1" output_size_limit "fs$mode" "$mode"
done
check "a file size limit on --seed-of's output is reported, status 1" output_size_limit fs-seed-of \
  --seed-of RPSJL RPSJL RPSJL RPSJL RPSJL RPSJL RPSJL RPSJL

write_takes_nothing() {
  command -v strace > /dev/null || { echo "  (strace missing: skipped)"; return "$skip"; }
  fresh tn1
  # The plugin file's first write takes none of its bytes and reports no error, as some FUSE
  # mounts answer; it is the run's second write, after the report on standard output. Bounded,
  # so that an endless retry fails the case (124) instead of the suite.
  ASAN_OPTIONS=detect_leaks=0 timeout 10 strace -qq -o /dev/null \
    -e trace=write -e inject=write:retval=0:when=2 "$binary" -r 279 > out.txt 2> "$case_dir.stderr"
  status=$?
  file_failure_want "Disk full" 1A2F:0412
  status_is 1 && same_bytes out.txt want.txt && only_files out.txt want.txt &&
    stderr_is "kravo: cannot write RPSJL.QWX: the file system took none of the bytes"
}
check "a file system that takes no bytes and says nothing ends the run with Disk full" write_takes_nothing

interrupt_during_run() {
  have_strace || return "$skip"
  fresh s3
  hold_before_file_open -r 279 || return 1
  kill -INT "$pid"
  kill -CONT "$pid"
  wait "$tracer"
  status=$?
  cat "$expected/seed279-head.out" "$expected/hint.out" > want.txt
  status_is 0 && same_bytes out.txt want.txt && same_bytes RPSJL.QWX "$expected/RPSJL.QWX"
}
check "the interrupt signal during the run has no effect" interrupt_during_run

# The smallest address space, in steps of 64 KiB, in which the program starts and shows its
# version; empty when it never does (a sanitizer build reserves far more to begin with).
smallest_address_space() {
  local limit
  for limit in $(seq 2000000 65536 8000000); do
    prlimit --as="$limit" "$binary" --version > /dev/null 2>&1 && { echo "$limit"; return; }
  done
}
out_of_memory() {
  command -v prlimit > /dev/null || { echo "  (prlimit missing: skipped)"; return "$skip"; }
  local limit
  limit=$(smallest_address_space)
  [ -n "$limit" ] || { echo "  (the program never starts in a small address space: skipped)"; return "$skip"; }
  limit=$((limit + 131072))
  echo "  (address space limited to $limit bytes)"
  fresh oom-list
  prlimit --as="$limit" "$binary" --list > out.txt 2> "$case_dir.stderr"
  status=$?
  status_is 1 && stderr_is "kravo: out of memory" && only_files out.txt || return 1
  fresh oom-seed-of
  prlimit --as="$limit" "$binary" --seed-of RPSJL > out.txt 2> "$case_dir.stderr"
  status=$?
  status_is 1 && stderr_is "kravo: out of memory" && only_files out.txt || return 1
  # A run needs far less; whether it gets what it needs or not, it leaves no part of a file.
  fresh oom-run
  prlimit --as="$limit" "$binary" -r 279 > out.txt 2> "$case_dir.stderr"
  status=$?
  if [ "$status" -eq 0 ]; then
    same_bytes RPSJL.QWX "$expected/RPSJL.QWX"
  else
    status_is 1 && stderr_is "kravo: out of memory" && only_files out.txt
  fi
}
check "out of memory: --list and --seed-of say so with status 1; a run leaves no part of a file" \
  out_of_memory

# Allocation failing for good after each count in turn, until the program needs no more: every
# run either ends as it does with memory to spare, or says "kravo: out of memory" with status 1
# and leaves the folder as it found it or as the whole run leaves it (never part of a file, nor
# a temporary one).
folder_state() { find . -mindepth 1 -printf '%y %p\n' | sort; find . -type f -print0 | sort -z | xargs -0r md5sum; }
earlier_weapon() { sed 's/^SPEED: 270/SPEED: 271/' "$expected/RPSJL.QWX" > RPSJL.QWX; }
folder_in_the_way() { mkdir RPSJL.QWX; }
saved_weapon() { cp "$expected/RPSJL.QWX" .; }
allocation_fails_for_good() {  # allocation_fails_for_good DIR SETUP ARGS...
  [ -n "$failing_allocation" ] || { echo "  (no allocation-failing preload in this build)"; return "$skip"; }
  fresh "$1"
  local setup=$2
  shift 2
  mkdir whole && (cd whole && $setup && "$binary" "$@" > ../whole.out 2> ../whole.err; echo $? > ../whole.status)
  local whole_after count before after status
  whole_after=$(cd whole && folder_state)
  for count in $(seq 0 2000); do
    mkdir "n$count"
    cd "n$count" || return 1
    $setup
    before=$(folder_state)
    KRAVO_ALLOCATIONS_BEFORE_FAILURE=$count LD_PRELOAD=$failing_allocation "$binary" "$@" \
      > ../"n$count.out" 2> ../"n$count.err"
    status=$?
    after=$(folder_state)
    cd .. || return 1
    if [ "$status" -eq "$(cat whole.status)" ] && cmp -s "n$count.out" whole.out &&
      cmp -s "n$count.err" whole.err && [ "$after" = "$whole_after" ]; then
      echo "  (it needs $count allocations)"
      return 0
    fi
    [ "$status" -eq 1 ] && [ "$(cat "n$count.err")" = "kravo: out of memory" ] &&
      { [ "$after" = "$before" ] || [ "$after" = "$whole_after" ]; } || {
      echo "  after $count allocations: status $status, standard error: $(head -c 300 "n$count.err")"
      echo "  the folder holds: $after"
      return 1
    }
  done
  echo "  still failing after 2000 allocations"
  return 1
}
check "out of memory for good at each allocation of a run" allocation_fails_for_good oa1 : -r 279
check "out of memory for good at each allocation of a run replacing a weapon" \
  allocation_fails_for_good oa2 earlier_weapon -r 279
check "out of memory for good at each allocation of a fatal stop" \
  allocation_fails_for_good oa3 folder_in_the_way -r 279
check "out of memory for good at each allocation of --seed-of" \
  allocation_fails_for_good oa4 saved_weapon --seed-of RPSJL.QWX
check "out of memory for good at each allocation of --list" allocation_fails_for_good oa5 : --list

# --- Paths a file manager passes --------------------------------------------------------------

# A file manager passes absolute paths: whatever they name, they are looked up, never seed text.
dropped_absolute_paths() {  # dropped_absolute_paths DIR STATUS STDOUT STDERR PATH...: in weapons/
  drop_fixture "$1"
  local want_status=$2 want_out=$3 want_err=$4 path paths=()
  shift 4
  for path in "$@"; do paths+=("$case_dir/weapons/$path"); done
  keep_files
  run "${paths[@]}"
  status_is "$want_status" && [ "$(cat out.txt)" = "${want_out//@/$case_dir/weapons/}" ] &&
    stderr_is "${want_err//@/$case_dir/weapons/}" && nothing_written ||
    { echo "  output was: $(cat out.txt)"; return 1; }
}
not_weapon_text="not a plugin file: the first line is not TARVOLIN:WEAPONPLUGIN"
check "a dropped text file: not a plugin file, nothing written" dropped_absolute_paths da1 1 "" \
  "kravo: @notes.txt: $not_weapon_text" notes.txt
check "a dropped folder: not a plugin file, nothing written" dropped_absolute_paths da2 1 "" \
  "kravo: @: not a plugin file: it is a folder" ""
check "a plugin file dropped with a text file: each answered, nothing written" \
  dropped_absolute_paths da3 1 "@RPSJL.QWX: kravo -r 279" "kravo: @notes.txt: $not_weapon_text" \
  RPSJL.QWX notes.txt
check "a dropped plugin file by its absolute path: its seed" dropped_absolute_paths da4 0 \
  "kravo -r 279" "" RPSJL.QWX

# A seed text stays one even when a file of that name is there: 279 is seed 9.
seed_text_beside_its_file() {
  fresh da5
  printf 'not a seed\n' > 279
  run 279
  printf '\r\n 9 \r\n' > want.txt
  status_is 0 && [ "$(head -c 7 out.txt)" = "$(cat want.txt)" ] && [ "$(cat 279)" = "not a seed" ]
}
check "279 beside a file named 279 is still seed 9" seed_text_beside_its_file

# A lookup whose standard output is the file it reads leaves that file as it is.
lookup_into_its_own_file() {  # lookup_into_its_own_file DIR OUTPUT ARGS...
  fresh "$1"
  local output=$2
  shift 2
  cp "$expected/RPSJL.QWX" .
  ln RPSJL.QWX SAME.QWX
  "$binary" "$@" >> "$output" 2> "$case_dir.stderr"
  status=$?
  status_is 1 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" && only_files RPSJL.QWX SAME.QWX &&
    stderr_is "kravo: RPSJL.QWX: standard output is this file, so nothing is looked up, and the file is left as it is"
}
check "a dropped file appended to itself (kravo RPSJL.QWX >> RPSJL.QWX) is left as it is" \
  lookup_into_its_own_file lo1 RPSJL.QWX RPSJL.QWX
check "--seed-of a file appended to itself is left as it is" \
  lookup_into_its_own_file lo2 RPSJL.QWX --seed-of RPSJL.QWX
check "--seed-of a file appended to another of its names is left as it is" \
  lookup_into_its_own_file lo3 SAME.QWX --seed-of YNU RPSJL.QWX

# --- Console text that is not taken ----------------------------------------------------------

# The file is saved whatever standard output does; when it took nothing, or not all, standard
# error says so after the file is in place, and the status is 1.
report_not_taken() {  # report_not_taken DIR REASON COMMAND...: COMMAND runs the program
  fresh "$1"
  local reason=$2
  shift 2
  "$@" 2> "$case_dir.stderr"
  status=$?
  status_is 1 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" &&
    stderr_is "kravo: standard output did not take the report: $reason; RPSJL.QWX is saved"
}
to_full_device() { "$binary" -r 279 > /dev/full; }
# A pipe whose only reader is closed before the program starts: nothing ever reads it.
to_unread_pipe() {
  local pipe="$case_dir.pipe" status
  mkfifo "$pipe"
  exec 6<> "$pipe" 7> "$pipe" 6<&-
  "$binary" -r 279 >&7
  status=$?
  exec 7>&-
  return "$status"
}
# Standard output already at the file size limit: not one byte more goes in.
to_full_file() {
  head -c 1024 /dev/zero > ../"$(basename "$PWD")".out
  (ulimit -f 1 && "$binary" -r 279 >> ../"$(basename "$PWD")".out)
}
check "a weapon run to a full device: the file saved, said on standard error, status 1" \
  report_not_taken nt1 "$device_full" to_full_device
check "a weapon run to a pipe nobody reads: the file saved, said on standard error, status 1" \
  report_not_taken nt2 "nothing reads the pipe" to_unread_pipe
check "a weapon run to output at its file size limit: the file saved, said, status 1" \
  report_not_taken nt3 "File too large" to_full_file

# A reader that takes part of the report and leaves has what it wanted: no failure.
reader_leaves_early() {
  fresh nt4
  "$binary" -r 279 2> "$case_dir.stderr" | head -c 10 > ../nt4.out
  local statuses=("${PIPESTATUS[@]}")
  status=${statuses[0]}
  status_is 0 && [ ! -s "$case_dir.stderr" ] && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" &&
    [ "$(wc -c < ../nt4.out)" -eq 10 ]
}
check "a weapon run whose reader leaves after part of the report: status 0, nothing said" \
  reader_leaves_early

# --- Replacing a file ------------------------------------------------------------------------

handed_over_in_blocks() {
  command -v strace > /dev/null || { echo "  (strace missing: skipped)"; return "$skip"; }
  fresh v
  printf 'old' > RPSJL.QWX
  # A sanitizer build cannot check for leaks under ptrace; everything else is still checked.
  # Where there is no rename call (arm64), the C library renames with renameat.
  ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=openat,ftruncate,write,linkat,rename,renameat,renameat2 \
    -o trace.txt "$binary" -r 279 > out.txt
  status=$?
  # Only the plugin file's calls: the earlier file opened to see that it may be written (and
  # never emptied), a nameless file in the same folder that gets 512 bytes, then the remaining
  # 287 at closing; then it is named and renamed over the earlier file in one step.
  local fd
  fd=$(sed -n 's/.*openat(AT_FDCWD, ".", [^)]*O_TMPFILE[^)]*) = \([0-9]*\)$/\1/p' trace.txt)
  local calls
  calls=$(grep -E "^[0-9]+ +(openat\(.*(RPSJL|O_TMPFILE)|ftruncate|write\($fd,|linkat|rename)" trace.txt |
    tr -s ' ' | sed -E 's/^[0-9]+ +//; s/^(write\([0-9]+,) .*\) = ([0-9]+)$/\1 \2/;
      s/^openat.*O_TRUNC.*/TRUNCATING OPEN/; s/^openat.*O_TMPFILE.*/nameless file/;
      s/^openat.*"RPSJL.QWX".*/openat/; s/^linkat.*, "(\.RPSJL\.QWX\.)[0-9]+-0".*= 0$/linkat \1/;
      s/^renameat2?\(AT_FDCWD, ("[^"]*"), AT_FDCWD, ("[^"]*")(, 0)?\)/rename(\1, \2)/;
      s/^rename\("(\.RPSJL\.QWX\.)[0-9]+-0", "RPSJL.QWX"\) = 0$/rename \1 RPSJL.QWX/')
  local want
  want=$(printf 'openat\nnameless file\nwrite(%s, 512\nwrite(%s, 287\nlinkat .RPSJL.QWX.\nrename .RPSJL.QWX. RPSJL.QWX' "$fd" "$fd")
  status_is 0 && [ "$calls" = "$want" ] && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" ||
    { echo "  calls were:"; echo "$calls"; od -c out.txt | tail -4; return 1; }
}
check "bytes reach a new file in one 512-byte block and the rest, then it replaces the name" \
  handed_over_in_blocks

# --- What --seed-of may look at ----------------------------------------------------------------

fifo_with_a_waiting_writer() {
  fresh sp1
  mkfifo RPSJL.QWX
  # A writer waits in its open until a reader comes; released, it would leave a mark.
  (exec 3> RPSJL.QWX && echo released > ../sp1.released) &
  local writer=$! waiting=no
  for _ in $(seq 100); do
    [ "$(cat "/proc/$writer/wchan" 2> /dev/null)" = wait_for_partner ] && { waiting=yes; break; }
    sleep 0.02
  done
  [ "$waiting" = yes ] || { echo "  (the writer's wait cannot be seen here: skipped)"; kill "$writer"; return "$skip"; }
  ASAN_OPTIONS=detect_leaks=0 timeout 10 "$binary" --seed-of RPSJL.QWX > out.txt 2> "$case_dir.stderr"
  status=$?
  local still released=no
  still=$(cat "/proc/$writer/wchan" 2> /dev/null)
  [ -e ../sp1.released ] && released=yes
  timeout 5 cat RPSJL.QWX > /dev/null  # now let it go, so that nothing is left behind
  wait "$writer"
  status_is 1 && [ "$still" = wait_for_partner ] && [ "$released" = no ] && [ ! -s out.txt ] &&
    stderr_is "kravo: RPSJL.QWX: not an ordinary file" || { echo "  the writer: $still, released: $released"; return 1; }
}
check "--seed-of a named pipe leaves the writer waiting on it" fifo_with_a_waiting_writer

devices_not_opened() {
  command -v strace > /dev/null || { echo "  (strace missing: skipped)"; return "$skip"; }
  fresh sp2
  ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=open,openat -o trace.txt "$binary" \
    --seed-of /dev/zero /dev/full > out.txt 2> "$case_dir.stderr"
  status=$?
  status_is 1 && ! grep -E '"/dev/(zero|full)"' trace.txt &&
    stderr_is "$(printf 'kravo: /dev/zero: not an ordinary file\nkravo: /dev/full: not an ordinary file')"
}
check "--seed-of never opens a device" devices_not_opened

broken_link_named_like_a_file() {
  fresh sp3
  ln -s gone.QWX RPSJL.QWX
  run --seed-of RPSJL.QWX
  status_is 1 && [ ! -s out.txt ] &&
    stderr_is "kravo: RPSJL.QWX: a broken symbolic link: what it points to does not exist"
}
check "--seed-of a dangling link named like a plugin file says it is a broken link" \
  broken_link_named_like_a_file

long_name() {
  fresh sp4
  local name
  name=$(head -c 256 /dev/zero | tr '\0' 'Q')
  run --seed-of "$name"
  status_is 1 && stderr_is "kravo: $name: no such file, and no weapon is named $name"
}
check "--seed-of a name of 256 letters: no weapon has it" long_name

name_in_a_folder_that_cannot_be_searched() {
  [ "$(id -u)" -eq 0 ] || { echo "  (not root: skipped)"; return "$skip"; }
  command -v setpriv > /dev/null || { echo "  (setpriv missing: skipped)"; return "$skip"; }
  fresh sp5
  mkdir -p bin closed
  cp "$binary" bin/kravo
  chmod 711 "$work" "$case_dir" && chmod 755 bin/kravo && chmod 0 closed
  (cd closed && setpriv --reuid=65534 --regid=65534 --clear-groups "$case_dir/bin/kravo" \
    --seed-of rpsjl zzz > "$case_dir/out.txt" 2> "$case_dir.stderr")
  status=$?
  chmod 755 closed
  printf 'rpsjl: kravo -r 279\n' > want.txt
  status_is 1 && same_bytes out.txt want.txt &&
    stderr_is "kravo: zzz: no weapon is named ZZZ, and whether there is such a file cannot be told: Permission denied"
}
check "--seed-of a name in a folder the user may not search" name_in_a_folder_that_cannot_be_searched

name_beside_a_file_in_another_case() {
  fresh sp6
  run -r 12681
  [ -f YNU.QWX ] || { echo "  seed 12681 did not write YNU.QWX"; return 1; }
  printf 'not a weapon\n' > ZZZ.QWX
  run --seed-of ynu.qwx
  printf 'kravo -r %s\n' 12681 49579 63834 63956 > want.txt
  status_is 0 && same_bytes out.txt want.txt &&
    stderr_is "kravo: ynu.qwx: answered as the name YNU; the file YNU.QWX differs from it only in letter case and was not read" &&
    run --seed-of zzz.qwx && status_is 1 &&
    stderr_is "kravo: zzz.qwx: no such file, and no weapon is named ZZZ; the file ZZZ.QWX differs from it only in letter case and was not read"
}
check "--seed-of a name beside a file that differs only in letter case says so" \
  name_beside_a_file_in_another_case

# --- Standard output in a poor state ---------------------------------------------------------

closed_output() {
  fresh w
  "$binary" -r 279 >&-
  status=$?
  status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" && only_files RPSJL.QWX
}
check "standard output closed" closed_output

nonblocking_list() {
  command -v python3 > /dev/null || { echo "  (python3 missing: skipped)"; return "$skip"; }
  fresh nb
  "$binary" --list > want.txt
  python3 "$here/late_reader.py" "$binary" --list > out.txt 2> "$case_dir.stderr"
  status=$?
  status_is 0 && same_bytes out.txt want.txt && [ "$(wc -l < out.txt)" -eq 65537 ] &&
    [ ! -s "$case_dir.stderr" ] || { echo "  $(wc -l < out.txt) lines; $(cat "$case_dir.stderr")"; return 1; }
}
check "--list into a non-blocking pipe read late: all 65,537 lines, status 0" nonblocking_list

# --- Replacing a file while others look or replace it too ----------------------------------------

# Seeds 12681 and 63956 both make YNU.QWX, with different bytes. Four runs of each at once in one
# folder, round after round, while a reader polls the name: every read is one whole weapon.
side_by_side() {
  command -v python3 > /dev/null || { echo "  (python3 missing: skipped)"; return "$skip"; }
  fresh sb
  mkdir a b
  (cd a && "$binary" -r 12681 > /dev/null) && (cd b && "$binary" -r 63956 > /dev/null)
  cmp -s a/YNU.QWX b/YNU.QWX && { echo "  the two seeds made the same bytes"; return 1; }
  cp a/YNU.QWX .
  python3 "$here/poll_whole.py" YNU.QWX ../sb.stop a/YNU.QWX b/YNU.QWX > ../sb.poll &
  local poller=$! round statuses=""
  for round in $(seq 60); do
    local pids=()
    for _ in 1 2 3 4; do
      "$binary" -r 12681 > /dev/null 2>> ../sb.stderr &
      pids+=($!)
      "$binary" -r 63956 > /dev/null 2>> ../sb.stderr &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do
      wait "$pid"
      statuses+="$?"
    done
  done
  touch ../sb.stop
  wait "$poller"
  local reads bad
  read -r reads bad < ../sb.poll
  echo "  ($reads reads while 480 runs replaced the file, $bad not whole)"
  run --seed-of YNU.QWX
  [ "$bad" -eq 0 ] && [ -z "${statuses//0/}" ] && [ ! -s ../sb.stderr ] &&
    { cmp -s YNU.QWX a/YNU.QWX || cmp -s YNU.QWX b/YNU.QWX; } &&
    grep -qxE 'kravo -r (12681|63956)' out.txt && [ "$(ls -A)" = "$(printf 'YNU.QWX\na\nb\nout.txt')" ]
}
check "runs side by side replace one name: every read is a whole weapon" side_by_side

own_file_cases
mapfile -t many_names < <(yes RPSJL | head -n 20000)
check "--seed-of many names | head: status 0 and nothing on standard error" early_close ec2 \
  --seed-of "${many_names[@]}"

finish
