#!/usr/bin/env bash
# tools/release's refusals, each before anything is built: --help answers with the usage, a
# wrong call gets status 2, and an OUTDIR that starts with "-", is a symbolic link to nothing or
# a folder that is not empty is refused with status 1, as are signing keys that cannot sign; in
# every case nothing is written.
# Usage: tests/release/refusals.sh
set -uo pipefail
release=$(cd "$(dirname "$0")/../.." && pwd -P)/tools/release
work=$(mktemp -d)
# An empty keyring of the test's own, whatever the caller's holds.
GNUPGHOME=$(mktemp -d)
export GNUPGHOME
trap 'gpgconf --kill all 2> /dev/null; rm -rf "$work" "$GNUPGHOME"' EXIT
cd "$work" || exit 1
unset KRAVO_SIGN_KEY KRAVO_CODE_SIGNING_CERT KRAVO_CODE_SIGNING_KEY
failed=0
# case NAME STATUS STREAM TEXT ARGS...: the status, TEXT in STREAM (out or err), and nothing new
# in the folder but what the case made before.
case_is() {
  local name=$1 want=$2 stream=$3 text=$4
  shift 4
  local before after status
  before=$(ls -A | LC_ALL=C sort)
  "$release" "$@" > out.txt 2> err.txt < /dev/null
  status=$?
  after=$(ls -A | grep -vxE 'out\.txt|err\.txt' | LC_ALL=C sort)
  if [ "$status" -eq "$want" ] && grep -qF -- "$text" "$stream.txt" && [ "$before" = "$after" ]; then
    echo "PASS $name"
  else
    echo "FAIL $name: status $status (want $want), left: $after"
    cat out.txt err.txt
    failed=1
  fi
  rm -f out.txt err.txt
}
case_is "--help prints the usage and makes nothing" 0 out "usage: tools/release [--snapshot]" --help
case_is "no OUTDIR is a wrong call" 2 err "usage: tools/release [--snapshot]"
case_is "two folders are a wrong call" 2 err "usage: tools/release [--snapshot]" one two
case_is "an OUTDIR that starts with - is refused" 2 err "may not start with '-'" -o
ln -s nowhere dangling
case_is "a symbolic link to nothing is refused" 1 err "is a symbolic link to nothing" dangling
mkdir full && touch full/file
case_is "a folder that is not empty is refused" 1 err "is not an empty folder" full
touch plain
case_is "a file is refused" 1 err "is not an empty folder" plain
# The keys are looked at before anything is built.
case_is "an option without its value is a wrong call" 2 err "--sign-key takes a value" --sign-key
case_is "a key gpg does not have is refused" 1 err "gpg has no secret key no-such-key@kravo.invalid" \
  --sign-key no-such-key@kravo.invalid --snapshot out
case_is "a code-signing certificate without its key is refused" 1 err "give both" \
  --code-signing-cert plain --snapshot out
case_is "an unreadable code-signing key is refused" 1 err "cannot read nowhere.pem" \
  --code-signing-cert plain --code-signing-key nowhere.pem --snapshot out
[ -L dangling ] && [ ! -e dangling ] && [ "$(ls full)" = file ] || { echo "FAIL the refused paths changed"; failed=1; }
exit "$failed"
