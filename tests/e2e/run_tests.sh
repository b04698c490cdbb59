#!/usr/bin/env bash
# End-to-end tests: the real binary in a fresh directory, with real failures in the way.
# Compares the plugin file, the redirected console bytes and the exit status.
# Usage: run_tests.sh path/to/kravo
set -u

binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
expected="$here/expected"
work=$(mktemp -d /tmp/kravo-e2e-XXXXXX)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
passed=0
failed=0

# The fatal report for a message and the address of its failing step.
report() { printf '\r\n%s in module KRAVO    at address %s\r\n' "$1" "$2"; }

# A fresh directory for one case; the case runs inside it.
fresh() {
  case_dir="$work/$1"
  mkdir -p "$case_dir"
  cd "$case_dir" || exit 2
}

check() {  # check NAME CONDITION-DESCRIPTION COMMAND...
  local name=$1
  shift
  if "$@"; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
  fi
}

same_bytes() { cmp -s "$1" "$2" || { echo "  $1 differs from $2:"; od -c "$1" | head -20; return 1; }; }
status_is() { [ "$status" -eq "$1" ] || { echo "  exit status $status, expected $1"; return 1; }; }
only_files() { [ "$(ls -A | sort | tr '\n' ' ')" = "$* " ] || { echo "  directory holds: $(ls -A)"; return 1; }; }

run() { "$binary" "$@" > out.txt; status=$?; }

# --- Normal runs -----------------------------------------------------------------------------

seed279_case() {
  fresh "$1"
  shift
  run "$@"
  cat "$expected/seed279-head.out" "$expected/hint.out" > want.txt
  status_is 0 && same_bytes out.txt want.txt && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" &&
    only_files RPSJL.QWX out.txt want.txt
}
check "seed 279 writes RPSJL.QWX and the exact console bytes" seed279_case a -r 279
check "upper-case option gives the same weapon" seed279_case b -R 279
check "option without a blank gives the same weapon" seed279_case c -r279
check "option split over arguments gives the same weapon" seed279_case d "-r 279"

echo_case() {  # echo_case DIR ECHO ARGS...
  fresh "$1"
  local echo_text=$2
  shift 2
  run "$@"
  printf '\r\n%s\r\n\r\nammo' "$echo_text" > want.txt
  status_is 0 && [ "$(head -c "$(wc -c < want.txt)" out.txt)" = "$(cat want.txt)" ] &&
    [ "$(ls ./*.QWX | wc -l)" -eq 1 ] && [ "$(tr -cd '\n' < ./*.QWX | wc -c)" -eq 49 ] ||
    { echo "  output was:"; od -c out.txt | head -5; return 1; }
}
check "a bare number skips two characters: 279 is seed 9" echo_case e " 9 " 279
check "large seed echoes in exponent form" echo_case f " 1.234568E+07 " -r 12345678
check "negative seed echoes its sign" echo_case g "-5 " -r -5
check "seed without digits is zero" echo_case h " 0 " -r abc

clock_case() {
  fresh "$1"
  shift
  run "$@"
  status_is 0 && [ "$(head -c 6 out.txt | od -An -c | tr -s ' ')" = " \r \n a m m o" ] &&
    [ "$(ls ./*.QWX | wc -l)" -eq 1 ]
}
check "no command line keeps the clock seed and shows no echo" clock_case i
check "a blank command line is no option" clock_case j "   " ""

hostile_case() {
  fresh k
  local long
  long=$(head -c 100000 /dev/zero | tr '\0' '9')
  run -r 5 -x "$long" "$long"
  printf '\r\n 5 \r\n' > want.txt
  status_is 0 && [ "$(head -c 7 out.txt)" = "$(cat want.txt)" ]
}
check "a 200,000-character command line is read like any other" hostile_case

information_case() {  # information_case DIR FIRST-LINE ARGUMENT
  fresh "$1"
  run "$3"
  status_is 0 && [ "$(head -n 1 out.txt)" = "$2" ] && only_files out.txt
}
check "--help shows the usage and writes no file" information_case h1 "Usage: kravo [-r NUMBER]" --help
check "--version shows the version and writes no file" information_case h2 "kravo 1.0.0" --version
check "--help after a seed is still a run with that seed" echo_case h3 " 5 " -r 5 --help

# --- Seed number out of range ----------------------------------------------------------------

seed_failure_case() {  # seed_failure_case DIR MESSAGE ARGS...
  fresh "$1"
  local message=$2
  shift 2
  run "$@"
  report "$message" 1A2F:0094 > want.txt
  status_is 1 && same_bytes out.txt want.txt && only_files out.txt want.txt
}
check "seed beyond the single range stops with Overflow" seed_failure_case l Overflow -r 1E39
check "seed beyond the double range stops with Overflow" seed_failure_case m Overflow -r 1E400
check "a 16-bit mark on a fraction stops with Type mismatch" seed_failure_case n "Type mismatch" -r 1.5%
check "32768% stops with Type mismatch" seed_failure_case o "Type mismatch" -r 32768%

# --- The plugin file cannot be made ----------------------------------------------------------

file_failure_want() {  # the summary and file name stay above the report; no hint follows
  cat "$expected/seed279-head.out" > want.txt
  report "$1" "$2" >> want.txt
}

directory_in_the_way() {
  fresh p
  mkdir RPSJL.QWX
  run -r 279
  file_failure_want "Path/File access error" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && [ -d RPSJL.QWX ] && [ -z "$(ls -A RPSJL.QWX)" ]
}
check "a directory where the file should go" directory_in_the_way

deleted_directory() {
  fresh q
  mkdir gone && cd gone && rmdir ../gone
  "$binary" -r 279 > ../out.txt
  status=$?
  cd .. || return 1
  file_failure_want "Path not found" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt
}
check "a working directory that was deleted" deleted_directory

full_device() {
  fresh r
  ln -s /dev/full RPSJL.QWX
  run -r 279
  file_failure_want "Disk full" 1A2F:0412
  status_is 1 && same_bytes out.txt want.txt && [ "$(readlink RPSJL.QWX)" = /dev/full ]
}
check "the file name as a link to /dev/full" full_device

# Starts the program under strace, which holds it for ten seconds at the opening of its plugin
# file, and returns once it is waiting there: $tracer is strace, $pid the program.
hold_at_file_open() {  # hold_at_file_open ARGS...
  # Leak checking cannot run under ptrace; and a background job would start with the interrupt
  # signal ignored, which must be the program's own doing.
  ASAN_OPTIONS=detect_leaks=0 env --default-signal=INT strace -qq -P RPSJL.QWX -e trace=openat \
    -e inject=openat:delay_enter=10000000 -o /dev/null "$binary" "$@" > out.txt &
  tracer=$!
  pid=""
  local seen=0
  for _ in $(seq 180); do
    pid=${pid:-$(pgrep -P "$tracer" 2> /dev/null)}
    if [ -n "$pid" ] && grep -q '^257 ' "/proc/$pid/syscall" 2> /dev/null; then
      seen=$((seen + 1))
      [ "$seen" -ge 3 ] && return 0
    else
      seen=0
    fi
    sleep 0.05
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
  have_strace || return 0
  fresh s
  hold_at_file_open -r 279 || return 1
  prlimit --pid "$pid" --nofile=3:3
  wait "$tracer"
  status=$?
  file_failure_want "Too many files" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && only_files out.txt want.txt
}
check "no free file handle" no_free_handle

read_only_file() {
  fresh t
  printf 'keep me' > RPSJL.QWX
  chmod 444 RPSJL.QWX
  chmod 777 .
  if [ "$(id -u)" -eq 0 ]; then
    # Root may write anything; run as an ordinary user so the file's mode counts.
    command -v setpriv > /dev/null || { echo "  (setpriv missing: skipped)"; return 0; }
    setpriv --reuid=65534 --regid=65534 --clear-groups "$binary" -r 279 > out.txt
    status=$?
  else
    run -r 279
  fi
  file_failure_want "Path/File access error" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && [ "$(cat RPSJL.QWX)" = "keep me" ]
}
check "a read-only file of that name" read_only_file

file_size_limit() {
  command -v prlimit > /dev/null || { echo "  (prlimit missing: skipped)"; return 0; }
  fresh s2
  # 600 bytes fit: the first 512-byte block and part of the rest; then the file is full.
  prlimit --fsize=600 "$binary" -r 279 > out.txt
  status=$?
  file_failure_want "Disk full" 1A2F:0459
  status_is 1 && same_bytes out.txt want.txt &&
    same_bytes RPSJL.QWX <(head -c 600 "$expected/RPSJL.QWX")
}
check "a file size limit keeps what was written and reports Disk full" file_size_limit

interrupt_during_run() {
  have_strace || return 0
  fresh s3
  hold_at_file_open -r 279 || return 1
  kill -INT "$pid"
  wait "$tracer"
  status=$?
  cat "$expected/seed279-head.out" "$expected/hint.out" > want.txt
  status_is 0 && same_bytes out.txt want.txt && same_bytes RPSJL.QWX "$expected/RPSJL.QWX"
}
check "the interrupt signal during the run has no effect" interrupt_during_run

# --- Replacing a file ------------------------------------------------------------------------

longer_file() {
  fresh u
  head -c 5000 /dev/zero | tr '\0' 'x' > RPSJL.QWX
  chmod 640 RPSJL.QWX
  run -r 279
  status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" && [ "$(stat -c %a RPSJL.QWX)" = 640 ]
}
check "an existing longer file is replaced exactly and keeps its permissions" longer_file

handed_over_in_blocks() {
  command -v strace > /dev/null || { echo "  (strace missing: skipped)"; return 0; }
  fresh v
  printf 'old' > RPSJL.QWX
  # A sanitizer build cannot check for leaks under ptrace; everything else is still checked.
  ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=openat,ftruncate,write -o trace.txt "$binary" -r 279 > out.txt
  status=$?
  # Only the plugin file's calls: opened without emptying, emptied just before 512 bytes, then
  # the remaining 287 at closing.
  local fd
  fd=$(sed -n 's/.*openat(.*"RPSJL.QWX", [^)]*) = \([0-9]*\)$/\1/p' trace.txt)
  local calls
  calls=$(grep -E "^[0-9]+ +(openat\(.*RPSJL|ftruncate\($fd,|write\($fd,)" trace.txt |
    tr -s ' ' | sed -E 's/^[0-9]+ +//; s/^(write\([0-9]+,) .*\) = ([0-9]+)$/\1 \2/; s/^openat.*O_TRUNC.*/TRUNCATING OPEN/; s/^openat.*/openat/')
  local want
  want=$(printf 'openat\nftruncate(%s, 0) = 0\nwrite(%s, 512\nwrite(%s, 287' "$fd" "$fd" "$fd")
  status_is 0 && [ "$calls" = "$want" ] ||
    { echo "  calls were:"; echo "$calls"; od -c out.txt | tail -4; return 1; }
}
check "bytes reach the file in one 512-byte block and the rest at closing" handed_over_in_blocks

# --- Standard output in a poor state ---------------------------------------------------------

closed_output() {
  fresh w
  "$binary" -r 279 >&-
  status=$?
  status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" && only_files RPSJL.QWX
}
check "standard output closed" closed_output

full_output() {
  fresh x
  "$binary" -r 279 > /dev/full
  status=$?
  status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX"
}
check "standard output on a full device" full_output

broken_pipe() {
  fresh y
  mkfifo pipe
  # Open the pipe for reading and writing, give the program a write end, then close the only
  # reader: every write the program makes finds the pipe broken.
  exec 6<> pipe 7> pipe 6<&-
  "$binary" -r 279 >&7
  status=$?
  exec 7>&-
  status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX"
}
check "standard output a pipe nobody reads" broken_pipe

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
