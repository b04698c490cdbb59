# Shared by the end-to-end test scripts: a fresh directory per case, byte comparisons, and the
# cases every build of the program must pass. The sourcing script sets `program` (the command
# that runs the binary) and `expected` (the folder of expected bytes).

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

check() {  # check NAME COMMAND...: runs one case and counts it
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

# Runs the program under test (with its runner, if any) in the case's directory. Standard error
# goes beside the directory, so that it never counts as a file the program left.
run() { "${program[@]}" "$@" > out.txt 2> "$case_dir.stderr"; status=$?; }
stderr_is() {  # stderr_is TEXT: the one line the last run wrote to standard error
  [ "$(tr -d '\r' < "$case_dir.stderr")" = "$1" ] ||
    { echo "  standard error was: $(cat "$case_dir.stderr")"; echo "  expected: $1"; return 1; }
}

finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# --- Cases every build passes ------------------------------------------------------------

seed279_case() {
  fresh "$1"
  shift
  run "$@"
  cat "$expected/seed279-head.out" "$expected/hint.out" > want.txt
  status_is 0 && same_bytes out.txt want.txt && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" &&
    only_files RPSJL.QWX out.txt want.txt
}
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
clock_case() {
  fresh "$1"
  shift
  run "$@"
  status_is 0 && [ "$(head -c 6 out.txt | od -An -c | tr -s ' ')" = " \r \n a m m o" ] &&
    [ "$(ls ./*.QWX | wc -l)" -eq 1 ]
}
information_case() {  # information_case DIR FIRST-LINE ARGUMENT
  fresh "$1"
  run "$3"
  status_is 0 && [ "$(head -n 1 out.txt)" = "$2" ] && only_files out.txt
}
seed_failure_case() {  # seed_failure_case DIR MESSAGE ARGS...
  fresh "$1"
  local message=$2
  shift 2
  run "$@"
  report "$message" 1A2F:0094 > want.txt
  status_is 1 && same_bytes out.txt want.txt && only_files out.txt want.txt
}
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
longer_file() {
  fresh u
  head -c 5000 /dev/zero | tr '\0' 'x' > RPSJL.QWX
  chmod 640 RPSJL.QWX
  run -r 279
  status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" && [ "$(stat -c %a RPSJL.QWX)" = 640 ]
}

common_cases() {
  check "seed 279 writes RPSJL.QWX and the exact console bytes" seed279_case a -r 279
  check "upper-case option gives the same weapon" seed279_case b -R 279
  check "option without a blank gives the same weapon" seed279_case c -r279
  check "option split over arguments gives the same weapon" seed279_case d "-r 279"
  check "a bare number skips two characters: 279 is seed 9" echo_case e " 9 " 279
  check "large seed echoes in exponent form" echo_case f " 1.234568E+07 " -r 12345678
  check "negative seed echoes its sign" echo_case g "-5 " -r -5
  check "seed without digits is zero" echo_case h " 0 " -r abc
  check "no command line keeps the clock seed and shows no echo" clock_case i
  check "a blank command line is no option" clock_case j "   " ""
  check "--help shows the usage and writes no file" information_case h1 "Usage: kravo [-r NUMBER]" --help
  check "--version shows the version and writes no file" information_case h2 "kravo 1.0.0" --version
  check "--help after a seed is still a run with that seed" echo_case h3 " 5 " -r 5 --help
  check "seed beyond the single range stops with Overflow" seed_failure_case l Overflow -r 1E39
  check "seed beyond the double range stops with Overflow" seed_failure_case m Overflow -r 1E400
  check "a 16-bit mark on a fraction stops with Type mismatch" seed_failure_case n "Type mismatch" -r 1.5%
  check "32768% stops with Type mismatch" seed_failure_case o "Type mismatch" -r 32768%
  check "a directory where the file should go" directory_in_the_way
  check "an existing longer file is replaced exactly and keeps its permissions" longer_file
}
