#!/usr/bin/env python3
"""Records exactly which code of others a released file carries, from its link map.

    python3 tools/linked_record.py record KIND LINK-MAP TABLE [PROGRAM] > RECORD.tsv
    python3 tools/linked_record.py versions RECORD.tsv [NPM-LOCKFILE]
    python3 tools/linked_record.py static-built-using RECORD.tsv
    python3 tools/linked_record.py sbom ARTIFACT VERSION COMMIT RECORD.tsv [NPM-LOCKFILE]
    python3 tools/linked_record.py source-sbom ARCHIVE VERSION COMMIT

record reads the libraries and objects the linker took (ld's -Map, or wasm-ld's --trace),
finds the Debian package each came from with dpkg-query, and writes one row for each: the
file kind, the library, its path, the package and version, its source package and version,
and the licence and description doc/linked-code.tsv gives it. Files no package owns (the
libraries emscripten builds into its cache) are recorded as the emscripten package's, each
with the upstream project and version emscripten's tree says that library is built from (musl,
LLVM's libc++, ...). With PROGRAM, the shared libraries it needs (readelf's NEEDED) are
recorded too, linked dynamically. A package whose version dpkg-query does not know fails.
versions prints the lines a file's notices carry to name those exact versions, and with a
lockfile those of the npm packages bundled (its development tools left out);
static-built-using prints the Debian field's value for the archives linked in; sbom prints a
CycloneDX 1.5 bill of materials of ARTIFACT (a released file): kravo itself, then each package
the record names with its exact version, package URL, SPDX licence, the SHA-256 of each file
linked from it, how it is linked and the upstream projects inside it, and the npm packages the
lockfile holds for the page itself. source-sbom prints the bill of materials of the source
archive: kravo itself, and every package that the npm lockfiles inside the archive pin, with
its licence, its hash and what it is for (bundled into the page, or a tool that builds or
tests it). Every byte of a bill follows from its inputs: the time is SOURCE_DATE_EPOCH's, the
serial number is derived from the artifact's hash.
"""

import hashlib
import json
import os
import re
import base64
import subprocess
import sys
import tarfile
import time
import urllib.parse
import uuid

COLUMNS = ["kind", "library", "path", "package", "version", "source", "source_version",
           "licence", "code", "upstream", "upstream_version", "upstream_purl"]
PROJECT_PARTS = re.compile(r"^libkravo_(core|cli)\.a$")


def linked_paths(map_path):
    """The paths of others' archives and objects in a link map, the project's own left out."""
    found = set()
    with open(map_path, encoding="utf-8", errors="replace") as text:
        for line in text:
            match = re.match(r"^(?:LOAD )?(/[^ ()]+\.(?:a(?=\()|o$))", line.rstrip("\n"))
            if not match:
                continue
            path = match.group(1)
            if "/CMakeFiles/" in path or PROJECT_PARTS.match(os.path.basename(path)):
                continue
            found.add(os.path.normpath(path))
    return sorted(found)


def query(arguments):
    result = subprocess.run(arguments, capture_output=True, text=True, check=False)
    return result.stdout.strip() if result.returncode == 0 else ""


def owner(path):
    """The package that installed path, trying it as given and with its links resolved."""
    for candidate in (path, os.path.realpath(path)):
        answer = query(["dpkg-query", "--search", candidate])
        if answer:
            return answer.splitlines()[0].split(":")[0]
    # emscripten builds its system libraries into its cache from the sources it ships.
    if "/emscripten/" in path:
        return "emscripten"
    return ""


def package_versions(package):
    answer = query(["dpkg-query", "--show", "--showformat",
                    "${Version}\t${source:Package}\t${source:Version}", package])
    parts = answer.split("\t")
    return parts if len(parts) == 3 else ["", "", ""]


def table_rows(table_path, kind):
    rows = {}
    with open(table_path, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 4 and fields[0] == kind:
                rows[fields[1]] = fields
    return rows


# Where the dynamic loader finds a Debian system's shared libraries.
LIBRARY_FOLDERS = ["/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib"]
# An arm64 program, cross-built, was linked with the cross toolchain's libraries.
CROSS_LIBRARY_FOLDERS = {"AArch64": ["/usr/aarch64-linux-gnu/lib"]}


def needed_paths(program):
    machine = re.search(r"Machine:\s+(\S+)", query(["readelf", "--file-header", program]))
    folders = CROSS_LIBRARY_FOLDERS.get(machine.group(1) if machine else "", LIBRARY_FOLDERS)
    answer = query(["readelf", "--dynamic", program])
    paths = []
    for soname in re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]", answer):
        for folder in folders:
            if os.path.exists(os.path.join(folder, soname)):
                paths.append(os.path.join(folder, soname))
                break
        else:
            sys.exit(f"linked_record.py: {program} needs {soname}, which is nowhere here")
    return paths


# What each library emscripten builds is made from, and the file of its tree that names that
# project's version: a file holding the version alone, or a readme saying "based on release X".
# Any other library of emscripten's is emscripten's own code, of emscripten's version.
EMSCRIPTEN_PARTS = {
    "libc.a": ("musl", "pkg:generic/musl", "system/lib/libc/musl/VERSION"),
    # The same C library built for size, which a link at -Oz takes.
    "libc-optz.a": ("musl", "pkg:generic/musl", "system/lib/libc/musl/VERSION"),
    "libc++-noexcept.a": ("LLVM libc++", "pkg:generic/llvm/libcxx", "system/lib/libcxx/readme.txt"),
    "libc++abi-noexcept.a": ("LLVM libc++abi", "pkg:generic/llvm/libcxxabi",
                             "system/lib/libcxxabi/readme.txt"),
    "libcompiler_rt.a": ("LLVM compiler-rt", "pkg:generic/llvm/compiler-rt",
                         "system/lib/compiler-rt/readme.txt"),
}
EMSCRIPTEN_ITSELF = ("emscripten", "pkg:generic/emscripten", "emscripten-version.txt")


def emscripten_root():
    """Where the emscripten package keeps its tree, found by the version file it installs."""
    for line in query(["dpkg-query", "--listfiles", "emscripten"]).splitlines():
        if line.endswith("/emscripten-version.txt"):
            return os.path.dirname(line)
    sys.exit("linked_record.py: the emscripten package has no emscripten-version.txt")


def upstream_of(library, root):
    """The project, version and package URL of the code inside one library emscripten built."""
    name, purl, version_file = EMSCRIPTEN_PARTS.get(library, EMSCRIPTEN_ITSELF)
    path = os.path.join(root, version_file)
    try:
        with open(path, encoding="utf-8") as text:
            content = text.read()
    except OSError as error:
        sys.exit(f"linked_record.py: cannot read {path}, which names {name}'s version: {error.strerror}")
    found = re.search(r"based on release (\S+?)\.?$", content, re.MULTILINE)
    version = found.group(1) if found else content.strip().strip('"')
    if not re.fullmatch(r"[0-9][0-9A-Za-z.+~-]*", version):
        sys.exit(f"linked_record.py: {path} names no version of {name}")
    return [name, version, f"{purl}@{version}"]


def record(kind, map_path, table_path, program=None):
    rows = table_rows(table_path, kind)
    print("\t".join(COLUMNS))
    root = None
    for path in linked_paths(map_path) + (needed_paths(program) if program else []):
        library = os.path.basename(path)
        package = owner(path)
        if not package:
            sys.exit(f"linked_record.py: no Debian package owns {path}")
        version, source, source_version = package_versions(package)
        if not version:
            sys.exit(f"linked_record.py: dpkg-query knows no version of {package}, which gave {path}")
        row = rows.get(library)
        if row is None:
            sys.exit(f"linked_record.py: {kind} links {library}, which has no row in {table_path}")
        upstream = ["", "", ""]
        if package == "emscripten":
            root = root or emscripten_root()
            upstream = upstream_of(library, root)
        print("\t".join([kind, library, path, package, version, source, source_version,
                         row[5], row[2]] + upstream))


def read_record(record_path):
    with open(record_path, encoding="utf-8") as text:
        lines = [line.rstrip("\n").split("\t") for line in text if line.strip()]
    header, body = lines[0], lines[1:]
    return [dict(zip(header, fields)) for fields in body]


def upstream_parts(rows):
    """The upstream projects inside a package's libraries: (name, version, purl) to libraries."""
    parts = {}
    for row in rows:
        if row.get("upstream"):
            parts.setdefault((row["upstream"], row["upstream_version"], row["upstream_purl"]),
                             []).append(row["library"])
    # In the order of the libraries, as the line naming them lists them.
    return {part: sorted(libraries)
            for part, libraries in sorted(parts.items(), key=lambda item: min(item[1]))}


def bundled_npm_packages(lockfile):
    """The packages a lockfile pins that go into what is built (its development tools left out)."""
    return [(name, entry) for name, entry, _ in locked_packages(lockfile) if not entry.get("dev")]


def versions(record_path, lockfile=None):
    """One line a package: what of it is inside, its exact version and its Debian source (unless
    it is its own), or the upstream projects and versions its libraries are built from; then one
    line an npm package bundled."""
    by_package = {}
    for row in read_record(record_path):
        by_package.setdefault((row["package"], row["version"], row["source"],
                               row["source_version"]), []).append(row)
    for (package, version, source, source_version), rows in sorted(by_package.items()):
        named = f"Debian package {package} {version}"
        if (source, source_version) != (package, version):
            named += f", built from the Debian source package {source} {source_version}"
        parts = [f"{name} {part_version} ({', '.join(inside)})"
                 for (name, part_version, _), inside in upstream_parts(rows).items()]
        if parts and all(row.get("upstream") for row in rows):
            print(f"- {named}: {', '.join(parts)}")
        else:
            print(f"- {', '.join(sorted(row['library'] for row in rows))}: {named}"
                  + (f", which holds {', '.join(parts)}" if parts else ""))
    if lockfile:
        for name, entry in bundled_npm_packages(lockfile):
            print(f"- {name}: npm package {name}@{entry['version']}")


def static_built_using(record_path):
    sources = sorted({(row["source"], row["source_version"]) for row in read_record(record_path)
                      if row["library"].endswith(".a")})
    print(", ".join(f"{source} (= {version})" for source, version in sources))


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as data:
        for block in iter(lambda: data.read(1 << 16), b""):
            digest.update(block)
    return digest.hexdigest()


def deb_purl(package, version, architecture):
    quoted = urllib.parse.quote(version, safe="")
    return f"pkg:deb/debian/{package}@{quoted}?arch={architecture}&distro=debian-12"


def architecture_of(package):
    return query(["dpkg-query", "--show", "--showformat", "${Architecture}", package]) or "all"


def npm_purl(name, version):
    """A package URL of npm's: a scope is its namespace (pkg:npm/%40scope/name@version)."""
    scope, _, base = name.rpartition("/")
    path = f"{urllib.parse.quote(scope, safe='')}/" if scope else ""
    return f"pkg:npm/{path}{urllib.parse.quote(base, safe='')}@{urllib.parse.quote(version, safe='')}"


def locked_packages(lockfile, text=None):
    """Every package a lockfile (npm's, version 2 or 3) pins: its name, its entry and its key."""
    locked = json.loads(text if text is not None else open(lockfile, encoding="utf-8").read())
    found = []
    for key, entry in sorted(locked.get("packages", {}).items()):
        if "node_modules/" not in key or "version" not in entry or entry.get("link"):
            continue
        found.append((key.rsplit("node_modules/", 1)[1], entry, key))
    return found


def npm_component(name, entry):
    """An npm package as a component: its version, package URL, licence and the lockfile's hash."""
    purl = npm_purl(name, entry["version"])
    component = {"type": "library", "bom-ref": purl, "name": name, "version": entry["version"],
                 "purl": purl}
    if entry.get("license"):
        component["licenses"] = [{"expression": entry["license"]}]
    integrity = entry.get("integrity", "")
    if integrity.startswith("sha512-"):
        digest = base64.b64decode(integrity[len("sha512-"):]).hex()
        component["hashes"] = [{"alg": "SHA-512", "content": digest}]
    if entry.get("resolved"):
        component["externalReferences"] = [{"type": "distribution", "url": entry["resolved"]}]
    return component


def bom_document(artifact, version, commit, components):
    """The bill of materials of one released file, kravo itself its subject."""
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    artifact_hash = sha256(artifact)
    kravo_purl = f"pkg:generic/kravo@{urllib.parse.quote(version, safe='')}"
    return {
        "bomFormat": "CycloneDX",
        "specVersion": "1.5",
        "serialNumber": f"urn:uuid:{uuid.uuid5(uuid.NAMESPACE_URL, 'sha256:' + artifact_hash)}",
        "version": 1,
        "metadata": {
            "timestamp": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(epoch)),
            "component": {
                "type": "application",
                "bom-ref": kravo_purl,
                "name": "kravo",
                "version": version,
                "purl": kravo_purl,
                "licenses": [{"license": {"id": "MIT"}}],
                "hashes": [{"alg": "SHA-256", "content": artifact_hash}],
                "properties": [{"name": "kravo:file", "value": os.path.basename(artifact)},
                               {"name": "kravo:commit", "value": commit}],
            },
        },
        "components": components,
        "dependencies": [{"ref": kravo_purl,
                          "dependsOn": [component["bom-ref"] for component in components]}]
        + [{"ref": component["bom-ref"]} for component in components],
    }


def print_bom(bom):
    json.dump(bom, sys.stdout, indent=2, sort_keys=False)
    sys.stdout.write("\n")


def sbom(artifact, version, commit, record_path, lockfile=None):
    components = []
    by_package = {}
    for row in read_record(record_path):
        by_package.setdefault(row["package"], []).append(row)
    for package, rows in sorted(by_package.items()):
        first = rows[0]
        architecture = architecture_of(package)
        purl = deb_purl(package, first["version"], architecture)
        licences = sorted({row["licence"] for row in rows})
        linking = "dynamic" if all(".so" in row["library"] for row in rows) else "static"
        component = {
            "type": "library",
            "bom-ref": purl,
            "name": package,
            "version": first["version"],
            "purl": purl,
            "licenses": [{"expression": " AND ".join(f"({l})" if " " in l else l
                                                      for l in licences)}]
            if len(licences) > 1 else [{"expression": licences[0]}],
            "properties": [{"name": "kravo:linking", "value": linking},
                           {"name": "kravo:debian-source",
                            "value": f"{first['source']} {first['source_version']}"}]
            + [{"name": "kravo:linked-file",
                "value": f"{row['library']} sha256:{sha256(row['path'])}"}
               for row in sorted(rows, key=lambda row: row["library"])],
        }
        # The upstream projects the package's libraries are built from, each with its version.
        parts = []
        for (name, part_version, part_purl), inside in upstream_parts(rows).items():
            part_licences = sorted({row["licence"] for row in rows if row["library"] in inside})
            parts.append({"type": "library", "bom-ref": part_purl, "name": name,
                          "version": part_version, "purl": part_purl,
                          "licenses": [{"expression": " AND ".join(part_licences)}],
                          "properties": [{"name": "kravo:linked-file", "value": library}
                                         for library in inside]})
        if parts:
            component["components"] = parts
        components.append(component)
    if lockfile:
        for name, entry in bundled_npm_packages(lockfile):
            component = npm_component(name, entry)
            component["properties"] = [{"name": "kravo:linking", "value": "bundled"}]
            components.append(component)
    print_bom(bom_document(artifact, version, commit, components))


# What a package pinned by a lockfile of the source tree is for, by the lockfile's folder: the
# page's own packages are bundled into it (or build it, its development tools); the others run
# the tests. Only what goes into a built file is required; the rest is no part of any.
LOCKFILE_ROLES = {"web": ("bundled into kravo.html", "builds kravo.html")}
TEST_ROLE = ("runs kravo's tests", "runs kravo's tests")


def source_sbom(archive, version, commit):
    """The bill of materials of the source archive: what its npm lockfiles pin."""
    merged = {}
    with tarfile.open(archive, "r:gz") as tar:
        lockfiles = [member for member in tar.getmembers()
                     if member.isfile() and member.name.endswith("/package-lock.json")]
        for member in sorted(lockfiles, key=lambda member: member.name):
            inside = member.name.split("/", 1)[1]  # the path below the archive's one folder
            folder = os.path.dirname(inside)
            roles = LOCKFILE_ROLES.get(folder, TEST_ROLE)
            text = tar.extractfile(member).read().decode("utf-8")
            for name, entry, key in locked_packages(None, text):
                component = merged.setdefault(npm_purl(name, entry["version"]),
                                              dict(npm_component(name, entry), scope="excluded",
                                                   properties=[]))
                role = roles[1] if entry.get("dev") else roles[0]
                if folder in LOCKFILE_ROLES and not entry.get("dev"):
                    component["scope"] = "required"
                component["properties"].append({"name": "kravo:locked-in",
                                                "value": f"{inside} {key}: {role}"})
    if not merged:
        sys.exit(f"linked_record.py: {archive} holds no npm lockfile")
    print_bom(bom_document(archive, version, commit, [merged[purl] for purl in sorted(merged)]))


def main():
    if len(sys.argv) in (5, 6) and sys.argv[1] == "record":
        record(*sys.argv[2:])
    elif len(sys.argv) in (3, 4) and sys.argv[1] == "versions":
        versions(*sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == "static-built-using":
        static_built_using(sys.argv[2])
    elif len(sys.argv) in (6, 7) and sys.argv[1] == "sbom":
        sbom(*sys.argv[2:])
    elif len(sys.argv) == 5 and sys.argv[1] == "source-sbom":
        source_sbom(*sys.argv[2:])
    else:
        sys.exit(__doc__.strip().split("\n\n")[1])


if __name__ == "__main__":
    main()
