#!/usr/bin/env bash
# A signed release checked as a user checks a download: with only the signer's public key
# imported into an empty keyring, SHA256SUMS.asc verifies and every file matches SHA256SUMS;
# a file changed by one byte fails the sums, SHA256SUMS changed to match it fails the
# signature, and so does SHA256SUMS signed by another key. The zip's kravo.exe has an
# Authenticode signature that verifies against the certificate, and fails once changed.
# Usage: tests/release/signatures.sh RELEASE PUBLIC-KEY CERTIFICATE
set -uo pipefail
[ "$#" -eq 3 ] || { echo "usage: tests/release/signatures.sh RELEASE PUBLIC-KEY CERTIFICATE" >&2; exit 2; }
release=$(cd "$1" && pwd -P) || exit 1
public_key=$(realpath "$2") certificate=$(realpath "$3")
work=$(mktemp -d)
# The agents gpg starts for the keyrings made here end with them.
trap 'for home in "$work"/*-keyring; do GNUPGHOME=$home gpgconf --kill all 2> /dev/null; done; rm -rf "$work"' EXIT
failed=0
# The user's keyring holds the signer's public key alone.
export GNUPGHOME=$work/user-keyring
mkdir -m 0700 "$GNUPGHOME"
gpg --batch --quiet --import "$public_key" 2> /dev/null || { echo "FAIL cannot import $public_key"; exit 1; }

# The user's two steps, as the README gives them, in a copy of the release in DIR.
user_check() {
  (cd "$1" && gpg --batch --verify SHA256SUMS.asc SHA256SUMS && sha256sum --check --strict SHA256SUMS)
}
# flip FILE: one byte in the middle of FILE changed.
flip() {
  python3 - "$1" << 'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
data[len(data) // 2] ^= 0x01
open(path, "wb").write(bytes(data))
PY
}
# expect NAME WANT TEXT COMMAND...: COMMAND passes (WANT pass) or fails (WANT fail) saying TEXT.
expect() {
  local name=$1 want=$2 text=$3
  shift 3
  "$@" > "$work/out.txt" 2>&1
  local status=$?
  if { { [ "$want" = pass ] && [ "$status" -eq 0 ]; } || { [ "$want" = fail ] && [ "$status" -ne 0 ]; }; } &&
    grep -qF -- "$text" "$work/out.txt"; then
    echo "PASS $name"
  else
    echo "FAIL $name: status $status"
    sed 's/^/    /' "$work/out.txt"
    failed=1
  fi
}
copy() {
  rm -rf "$work/copy"
  cp -r "$release" "$work/copy"
}
deb=$(cd "$release" && ls -- kravo_*_amd64.deb)

copy
expect "the release as made: a good signature and every sum" pass "Good signature" user_check "$work/copy"

copy
flip "$work/copy/$deb"
expect "a file changed by one byte fails its sum" fail "$deb: FAILED" user_check "$work/copy"

copy
flip "$work/copy/$deb"
sed -i "s/^[0-9a-f]*  $deb\$/$(cd "$work/copy" && sha256sum -- "$deb" | sed 's/ .*//')  $deb/" \
  "$work/copy/SHA256SUMS"
expect "SHA256SUMS changed to match a changed file fails the signature" fail "BAD signature" \
  user_check "$work/copy"

# Someone else's key, which the user never imported, signs a SHA256SUMS of their own.
copy
intruder=$work/intruder-keyring
mkdir -m 0700 "$intruder"
GNUPGHOME=$intruder gpg --batch --quiet --passphrase '' --quick-gen-key "someone else <x@example.invalid>" \
  ed25519 sign 1d 2> /dev/null
echo "0000000000000000000000000000000000000000000000000000000000000000  $deb" > "$work/copy/SHA256SUMS"
GNUPGHOME=$intruder gpg --batch --yes --armor --detach-sign --output "$work/copy/SHA256SUMS.asc" \
  "$work/copy/SHA256SUMS" 2> /dev/null
expect "SHA256SUMS signed by a key the user does not have fails" fail "No public key" \
  user_check "$work/copy"

# The exe in the zip.
zip=$(cd "$release" && ls -- kravo-*-windows-x86_64.zip)
unzip -q "$release/$zip" kravo.exe -d "$work/exe"
expect "the zip's kravo.exe has an Authenticode signature that verifies" pass "Signature verification: ok" \
  osslsigncode verify -CAfile "$certificate" -in "$work/exe/kravo.exe"
flip "$work/exe/kravo.exe"
expect "kravo.exe changed by one byte fails its Authenticode signature" fail "MISMATCH" \
  osslsigncode verify -CAfile "$certificate" -in "$work/exe/kravo.exe"
exit "$failed"
