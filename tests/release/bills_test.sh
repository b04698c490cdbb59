#!/usr/bin/env bash
# tools/linked_record.py's bills of materials and version lines, on small fixtures: the source
# archive's bill names exactly what the npm lockfiles inside the archive pin (a package the page
# bundles required, the page's build tools and the tests' packages excluded, a scoped name as
# the package URL's namespace, a package pinned twice once with both places, the lockfile's
# hash and licence), is valid CycloneDX, and is the same bytes from the same archive made
# twice, its time the commit's; an archive with no lockfile fails. The notices' version lines
# name a package's Debian source when it is another, and the upstream projects inside
# emscripten's libraries in their place.
# Usage: tests/release/bills_test.sh
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
npm ci --prefix "$source_dir/tests/release" --no-audit --no-fund > /dev/null 2>&1 ||
  { echo "FAIL npm ci --prefix tests/release: the bills are validated with its packages"; exit 1; }
linked() { python3 "$source_dir/tools/linked_record.py" "$@"; }
failed=0
check() {
  if [ "$2" -eq 0 ]; then
    echo "PASS $1"
  else
    echo "FAIL $1"
    [ ! -s out.txt ] || sed 's/^/    /' out.txt
    failed=1
  fi
}

# A source tree with the page's lockfile and a test's.
mkdir -p tree/kravo-9.9.9/web tree/kravo-9.9.9/tests/tool tree/kravo-9.9.9/src
echo 'int main() {}' > tree/kravo-9.9.9/src/main.cpp
cat > tree/kravo-9.9.9/web/package-lock.json << 'JSON'
{"lockfileVersion": 3, "packages": {
  "": {"name": "page", "dependencies": {"zipper": "1.2.3"}},
  "node_modules/zipper": {"version": "1.2.3", "license": "MIT",
    "resolved": "https://registry.npmjs.org/zipper/-/zipper-1.2.3.tgz",
    "integrity": "sha512-AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+Pw=="},
  "node_modules/@bundler/linux-x64": {"version": "0.5.0", "license": "MIT", "dev": true, "optional": true,
    "integrity": "sha512-AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+Pw=="},
  "node_modules/local-thing": {"resolved": "../local", "link": true}
}}
JSON
cat > tree/kravo-9.9.9/tests/tool/package-lock.json << 'JSON'
{"lockfileVersion": 3, "packages": {
  "": {"name": "tool"},
  "node_modules/runner": {"version": "2.0.0", "license": "Apache-2.0",
    "integrity": "sha512-AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+Pw=="},
  "node_modules/runner/node_modules/width": {"version": "7.0.0", "license": "MIT",
    "integrity": "sha512-AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+Pw=="},
  "node_modules/wrap/node_modules/width": {"version": "7.0.0", "license": "MIT",
    "integrity": "sha512-AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+Pw=="}
}}
JSON
archive() {
  tar --create --format=gnu --sort=name --mtime=@1700000000 --owner=0 --group=0 --numeric-owner \
    -C tree kravo-9.9.9 | gzip -9 --no-name > "$1"
}
archive first.tar.gz
mkdir again
archive again/first.tar.gz
export SOURCE_DATE_EPOCH=1700000000
linked source-sbom first.tar.gz 9.9.9 0123456789abcdef > first.cdx.json 2> out.txt
check "the source archive's bill is made" $?
linked source-sbom again/first.tar.gz 9.9.9 0123456789abcdef > second.cdx.json 2> out.txt
cmp first.cdx.json second.cdx.json > out.txt 2>&1
check "the same archive made twice gives the same bill, byte for byte" $?
node "$source_dir/tests/release/validate_sbom.mjs" first.cdx.json > out.txt 2>&1
check "the source archive's bill is valid CycloneDX" $?

# What it names, whole, against what the two lockfiles pin.
python3 - first.cdx.json first.tar.gz > out.txt 2>&1 << 'PY'
import hashlib, json, sys
bom = json.load(open(sys.argv[1]))
kravo = bom["metadata"]["component"]
assert kravo["name"] == "kravo" and kravo["version"] == "9.9.9", kravo
assert kravo["hashes"] == [{"alg": "SHA-256", "content": hashlib.sha256(open(sys.argv[2], "rb").read()).hexdigest()}]
assert bom["metadata"]["timestamp"] == "2023-11-14T22:13:20Z", bom["metadata"]["timestamp"]
digest = bytes(range(64)).hex()
got = {c["purl"]: (c["scope"], c["licenses"], c["hashes"], [p["value"] for p in c["properties"]])
       for c in bom["components"]}
want = {
    "pkg:npm/%40bundler/linux-x64@0.5.0": ("excluded", [{"expression": "MIT"}], [{"alg": "SHA-512", "content": digest}],
        ["web/package-lock.json node_modules/@bundler/linux-x64: builds kravo.html"]),
    "pkg:npm/runner@2.0.0": ("excluded", [{"expression": "Apache-2.0"}], [{"alg": "SHA-512", "content": digest}],
        ["tests/tool/package-lock.json node_modules/runner: runs kravo's tests"]),
    "pkg:npm/width@7.0.0": ("excluded", [{"expression": "MIT"}], [{"alg": "SHA-512", "content": digest}],
        ["tests/tool/package-lock.json node_modules/runner/node_modules/width: runs kravo's tests",
         "tests/tool/package-lock.json node_modules/wrap/node_modules/width: runs kravo's tests"]),
    "pkg:npm/zipper@1.2.3": ("required", [{"expression": "MIT"}], [{"alg": "SHA-512", "content": digest}],
        ["web/package-lock.json node_modules/zipper: bundled into kravo.html"]),
}
for purl in sorted(set(got) | set(want)):
    assert got.get(purl) == want.get(purl), f"{purl}:\n  got  {got.get(purl)}\n  want {want.get(purl)}"
assert [d["ref"] for d in bom["dependencies"]][0] == kravo["bom-ref"]
assert sorted(bom["dependencies"][0]["dependsOn"]) == sorted(want)
PY
check "the bill names each pinned package once, with its place, scope, licence and hash" $?

# Another archive, another serial number; none at all without a lockfile.
echo "int other;" >> tree/kravo-9.9.9/src/main.cpp
archive changed.tar.gz
linked source-sbom changed.tar.gz 9.9.9 0123456789abcdef > changed.cdx.json 2> out.txt
[ "$(python3 -c 'import json, sys; print(len({json.load(open(f))["serialNumber"] for f in sys.argv[1:]}))' \
  first.cdx.json changed.cdx.json 2> out.txt)" = 2 ]
check "another archive's bill has another serial number" $?
rm tree/kravo-9.9.9/web/package-lock.json tree/kravo-9.9.9/tests/tool/package-lock.json
archive bare.tar.gz
linked source-sbom bare.tar.gz 9.9.9 0123456789abcdef > /dev/null 2> out.txt
[ $? -ne 0 ] && grep -qF "bare.tar.gz holds no npm lockfile" out.txt
check "an archive with no lockfile fails" $?

# The notices' version lines, from a record of each form: a package built from a source package
# of another name, and emscripten's libraries by the upstream projects inside them.
printf '%s\n' "kind	library	path	package	version	source	source_version	licence	code	upstream	upstream_version	upstream_purl" \
  "static	libc.a	/x/libc.a	libc6-dev	2.36-9	glibc	2.36-9	LGPL-2.1-or-later	GNU C Library			" \
  "static	rcrt1.o	/x/rcrt1.o	libc6-dev	2.36-9	glibc	2.36-9	LGPL-2.1-or-later	start-up			" \
  "page	libc.a	/e/libc.a	emscripten	3.1.6~dfsg-5	emscripten	3.1.6~dfsg-5	MIT	musl	musl	1.2.2	pkg:generic/musl@1.2.2" \
  "page	libnoexit.a	/e/libnoexit.a	emscripten	3.1.6~dfsg-5	emscripten	3.1.6~dfsg-5	MIT	runtime	emscripten	3.1.6	pkg:generic/emscripten@3.1.6" \
  "page	libstubs.a	/e/libstubs.a	emscripten	3.1.6~dfsg-5	emscripten	3.1.6~dfsg-5	MIT	runtime	emscripten	3.1.6	pkg:generic/emscripten@3.1.6" \
  > record.tsv
echo '{"packages": {"node_modules/zipper": {"version": "1.2.3"}, "node_modules/tool": {"version": "4.0.0", "dev": true}}}' \
  > lock.json
cat > want.txt << 'TEXT'
- Debian package emscripten 3.1.6~dfsg-5: musl 1.2.2 (libc.a), emscripten 3.1.6 (libnoexit.a, libstubs.a)
- libc.a, rcrt1.o: Debian package libc6-dev 2.36-9, built from the Debian source package glibc 2.36-9
- zipper: npm package zipper@1.2.3
TEXT
linked versions record.tsv lock.json > got.txt 2>&1
diff want.txt got.txt > out.txt
check "the version lines: the Debian source where it is another, emscripten's upstream parts, the npm package bundled" $?
exit "$failed"
