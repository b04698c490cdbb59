#!/usr/bin/env bash
# tools/release when it cannot finish, and OUTDIR as a mount point: interrupted (SIGINT to its
# process group or to it alone, SIGTERM), it removes its temporary folders and writes nothing;
# when OUTDIR's file system cannot take the files, it names the step with the end of its log,
# leaves OUTDIR as it was (here an empty folder) and nothing beside it; an empty mount point is
# filled in place and keeps its mode; offline without npm's packages, it names them. Needs root (tmpfs mounts in a mount namespace of its own)
# and a tree with everything committed; the last two cases make whole releases.
# Usage: tests/release/failures.sh
set -uo pipefail
release=$(cd "$(dirname "$0")/../.." && pwd -P)/tools/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The releases made here keep their temporary folders in a folder of this script's own, so that
# what they leave, and the processes still working in it, are theirs alone and not those of
# another release made on the machine at the same time.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
failed=0
pass() { echo "PASS $1"; }
fail() {
  echo "FAIL $1"
  sed 's/^/    /' "$work/err.txt"
  failed=1
}
temporary_folders() { find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'kravo-release.*' | LC_ALL=C sort; }

# Started in a session of its own or as a script's background job (which starts with SIGINT
# ignored), and signalled once its first build is under way: the whole process group, or the
# release's own pid alone. Each ends it with its status, its temporary folders and the step's
# processes gone and nothing written.
interrupt_case() {
  local name=$1 how=$2 signal=$3 want=$4
  local before target made leader status
  before=$(temporary_folders)
  target=$work/interrupted
  if [ "$how" = group ]; then
    setsid "$release" --snapshot "$target" > /dev/null 2> "$work/err.txt" &
  else
    "$release" --snapshot "$target" > /dev/null 2> "$work/err.txt" &
  fi
  leader=$!
  # Under way: a build folder has been configured.
  made=
  while kill -0 "$leader" 2> /dev/null; do
    made=$(comm -13 <(echo "$before") <(temporary_folders) | head -n 1)
    [ -n "$made" ] && [ -e "$made/linux/CMakeCache.txt" ] && break
    sleep 0.1
  done
  if [ "$how" = group ]; then
    kill "-$signal" -- "-$leader"
  else
    kill "-$signal" "$leader"
  fi
  wait "$leader"
  status=$?
  local left_running=""
  [ -n "$made" ] && left_running=$(grep -lF -- "$made" /proc/[0-9]*/cmdline 2> /dev/null || true)
  if [ "$status" -eq "$want" ] && [ ! -e "$target" ] && [ "$(temporary_folders)" = "$before" ] &&
    [ -z "$(find "$work" -maxdepth 1 -name '.kravo-release.*')" ] && [ -z "$left_running" ] &&
    grep -q "interrupted: nothing was written" "$work/err.txt"; then
    pass "$name"
  else
    fail "$name (status $status, want $want) left: $(comm -13 <(echo "$before") <(temporary_folders)) $(ls -A "$work") $left_running"
  fi
}
interrupt_case "SIGINT to the process group removes the temporary folders and writes nothing" group INT 130
interrupt_case "SIGINT to the release's pid alone, started in the background, ends it cleanly" pid INT 130
interrupt_case "SIGTERM to the release's pid alone ends it cleanly" pid TERM 143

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
  grep -q "FAILED: writing the files to .*/empty" "$work/err.txt" &&
  grep -q "No space left on device" "$work/err.txt"; then
  pass "an OUTDIR that cannot take the files is left as it was, the step named with its log"
else
  fail "a full OUTDIR: status $(cat "$work/status"), left: $(cat "$work/left.txt") / $(cat "$work/left-in-empty.txt")"
fi
# Offline, with an empty npm cache: the page's packages cannot be had. In a clone, as npm ci
# empties web/node_modules before it installs.
clone=$work/offline/kravo
git clone --quiet "$(dirname "$release")/.." "$clone"
cp "$release" "$clone/tools/release"
git -C "$clone" -c user.name=kravo -c user.email=dev@kravo.invalid commit --quiet --all \
  --allow-empty --message "the release command under test"
mkdir "$work/offline/cache"
npm_config_cache=$work/offline/cache npm_config_offline=true \
  "$clone/tools/release" --snapshot "$work/offline/out" > /dev/null 2> "$work/err.txt"
status=$?
for kept in $(sed -n 's/.*the build folders are kept in //p' "$work/err.txt"); do
  rm -rf "$kept"
done
missing=$(sed -n "s/^Not in npm's cache ([^)]*): //p" "$work/err.txt")
if [ "$status" -eq 1 ] && [ ! -e "$work/offline/out" ] && grep -q "FAILED: building the web page" "$work/err.txt" &&
  [[ " $missing" == *" fflate@"* && " $missing" == *" esbuild@"* ]] && grep -q "npm cache add NAME@VERSION" "$work/err.txt"; then
  pass "offline with an empty npm cache: the missing packages named, and how to get them"
else
  fail "offline with an empty npm cache: status $status, named: $missing"
fi

# OUTDIR, an empty mount point of a file system large enough, as a container's volume is.
mkdir "$work/mounted"
unshare --mount bash -c '
  mount -t tmpfs -o size=64m,mode=0751 tmpfs "$1" || exit 99
  "$2" --snapshot "$1" > /dev/null 2> "$3/err.txt"
  echo $? > "$3/status"
  stat -c %a "$1" > "$3/mode"
  (cd "$1" && ls -A && sha256sum --check --strict --quiet SHA256SUMS && echo sums-good) > "$3/listing"
' _ "$work/mounted" "$release" "$work"
if [ "$(cat "$work/status")" = 0 ] && [ "$(cat "$work/mode")" = 751 ] &&
  grep -qx sums-good "$work/listing" && grep -qx SHA256SUMS "$work/listing" &&
  ! grep -q '^\.kravo-release' "$work/listing"; then
  pass "an empty mount point is filled in place and keeps its mode"
else
  fail "a mount point: status $(cat "$work/status"), mode $(cat "$work/mode"), holds: $(tr '\n' ' ' < "$work/listing")"
fi
exit "$failed"
