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

# A wine prefix of its own, made once before the first case and removed at the end.
export WINEDEBUG=-all
WINEPREFIX=$(mktemp -d /tmp/kravo-wine-XXXXXX)
export WINEPREFIX
trap 'wineserver -k 2> /dev/null; rm -rf "$work" "$WINEPREFIX"' EXIT
"$runner" wineboot.exe -i > /dev/null 2>&1

common_cases

# --- Windows only ----------------------------------------------------------------------------

full_device() {
  fresh r
  ln -s /dev/full RPSJL.QWX
  run -r 279
  file_failure_want "Disk full" 1A2F:0412
  status_is 1 && same_bytes out.txt want.txt
}
check "the file name as a link to /dev/full" full_device

long_command_line() {
  fresh k
  local long
  long=$(head -c 30000 /dev/zero | tr '\0' '9')  # near the Windows command-line limit
  run -r 5 -x "$long"
  status_is 0 && [ "$(head -c 7 out.txt)" = "$(printf '\r\n 5 \r\n')" ]
}
check "a 30,000-character command line is read like any other" long_command_line

same_as_linux() {  # same_as_linux DIR ARGS...: console and file bytes equal the Linux build's
  [ -n "$linux_binary" ] || { echo "  (no Linux binary given: skipped)"; return 0; }
  fresh "$1"
  shift
  mkdir linux windows
  (cd linux && "$linux_binary" "$@" > ../linux.txt)
  local linux_status=$?
  (cd windows && run "$@" && mv out.txt ../windows.txt && return "$status")
  local windows_status=$?
  [ "$linux_status" = "$windows_status" ] || { echo "  status $windows_status, Linux $linux_status"; return 1; }
  same_bytes windows.txt linux.txt && diff -r linux windows > /dev/null ||
    { echo "  files differ: $(ls linux) / $(ls windows)"; return 1; }
}
i=0
for seed in 0 1 -1 9 279 -279 65535 2097153 12345678 16777216 2.5 0.1 1e-40 3.4028235E38 \
  "&HFFFF" "&H1F&" "&777" "12 34" "1234567890123456789012345" ".000000000000000000001" \
  "4.9406564584124654E-324" "1.7976931348623157E308"; do
  i=$((i + 1))
  check "seed $seed gives the Linux bytes" same_as_linux "x$i" -r "$seed"
done

finish
