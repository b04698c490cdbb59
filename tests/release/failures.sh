#!/usr/bin/env bash
# tools/release when it cannot finish: interrupted (the interrupt key reaches its whole process
# group), it removes its temporary folders and writes nothing; when OUTDIR's file system cannot
# take the files, it names the step with the end of its log, leaves OUTDIR as it was (here an
# empty folder) and nothing beside it. Needs root (a small tmpfs in a mount namespace
# of its own) and a tree with everything committed; the second case makes a whole release.
# Usage: tests/release/failures.sh
set -uo pipefail
release=$(cd "$(dirname "$0")/../.." && pwd -P)/tools/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
pass() { echo "PASS $1"; }
fail() {
  echo "FAIL $1"
  sed 's/^/    /' "$work/err.txt"
  failed=1
}
temporary_folders() { find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'kravo-release.*' | LC_ALL=C sort; }

# Interrupted while it builds.
before=$(temporary_folders)
setsid "$release" --snapshot "$work/interrupted" > /dev/null 2> "$work/err.txt" &
leader=$!
for _ in $(seq 100); do
  grep -q "building the Linux program" "$work/err.txt" && break
  sleep 0.1
done
sleep 2
kill -INT -- "-$leader"
wait "$leader"
status=$?
if [ "$status" -eq 130 ] && [ ! -e "$work/interrupted" ] && [ "$(temporary_folders)" = "$before" ] &&
  [ -z "$(find "$work" -maxdepth 1 -name '.kravo-release.*')" ] &&
  grep -q "interrupted: nothing was written" "$work/err.txt"; then
  pass "an interrupt removes the temporary folders and writes nothing"
else
  fail "an interrupt (status $status) left: $(comm -13 <(echo "$before") <(temporary_folders)) $(ls -A "$work")"
fi

# OUTDIR, an empty folder, on a file system too small for the release.
small=$work/small
mkdir "$small"
unshare --mount bash -c '
  mount -t tmpfs -o size=512k tmpfs "$1" || exit 99
  mkdir "$1/empty"
  "$2" --snapshot "$1/empty" > /dev/null 2> "$3/err.txt"
  echo $? > "$3/status"
  ls -A "$1" > "$3/left.txt"
  ls -A "$1/empty" > "$3/left-in-empty.txt"
' _ "$small" "$release" "$work"
for kept in $(sed -n 's/.*the build folders are kept in //p' "$work/err.txt"); do
  rm -rf "$kept"
done
if [ "$(cat "$work/status")" = 1 ] && [ "$(cat "$work/left.txt")" = empty ] &&
  [ ! -s "$work/left-in-empty.txt" ] &&
  grep -q "FAILED: writing the files beside .*/empty" "$work/err.txt" &&
  grep -q "No space left on device" "$work/err.txt"; then
  pass "an OUTDIR that cannot take the files is left as it was, the step named with its log"
else
  fail "a full OUTDIR: status $(cat "$work/status"), left: $(cat "$work/left.txt") / $(cat "$work/left-in-empty.txt")"
fi
exit "$failed"
