#!/usr/bin/env python3
"""Records exactly which code of others a released file carries, from its link map.

    python3 tools/linked_record.py record KIND LINK-MAP TABLE [PROGRAM] > RECORD.tsv
    python3 tools/linked_record.py versions RECORD.tsv
    python3 tools/linked_record.py static-built-using RECORD.tsv
    python3 tools/linked_record.py sbom ARTIFACT VERSION COMMIT RECORD.tsv [NPM-LOCKFILE]

record reads the libraries and objects the linker took (ld's -Map, or wasm-ld's --trace),
finds the Debian package each came from with dpkg-query, and writes one row for each: the
file kind, the library, its path, the package and version, its source package and version,
and the licence and description doc/linked-code.tsv gives it. Files no package owns (the
libraries emscripten builds into its cache) are recorded as the emscripten package's. With
PROGRAM, the shared libraries it needs (readelf's NEEDED) are recorded too, linked dynamically.
versions prints the lines a file's notices carry to name those exact versions;
static-built-using prints the Debian field's value for the archives linked in; sbom prints a
CycloneDX 1.5 bill of materials of ARTIFACT (a released file): kravo itself, then each package
the record names with its exact version, package URL, SPDX licence, the SHA-256 of each file
linked from it and how it is linked, and the npm packages the lockfile holds for the page
itself (its development tools left out). Its every
byte follows from its inputs: the time is SOURCE_DATE_EPOCH's, the serial number is derived
from the artifact's hash.
"""

import hashlib
import json
import os
import re
import subprocess
import sys
import time
import urllib.parse
import uuid

COLUMNS = ["kind", "library", "path", "package", "version", "source", "source_version",
           "licence", "code"]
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


def record(kind, map_path, table_path, program=None):
    rows = table_rows(table_path, kind)
    print("\t".join(COLUMNS))
    for path in linked_paths(map_path) + (needed_paths(program) if program else []):
        library = os.path.basename(path)
        package = owner(path)
        if not package:
            sys.exit(f"linked_record.py: no Debian package owns {path}")
        version, source, source_version = package_versions(package)
        row = rows.get(library)
        if row is None:
            sys.exit(f"linked_record.py: {kind} links {library}, which has no row in {table_path}")
        print("\t".join([kind, library, path, package, version, source, source_version,
                         row[5], row[2]]))


def read_record(record_path):
    with open(record_path, encoding="utf-8") as text:
        lines = [line.rstrip("\n").split("\t") for line in text if line.strip()]
    header, body = lines[0], lines[1:]
    return [dict(zip(header, fields)) for fields in body]


def versions(record_path):
    """One line a package: what of it is inside, its exact version and its Debian source."""
    by_package = {}
    for row in read_record(record_path):
        by_package.setdefault((row["package"], row["version"], row["source"],
                               row["source_version"]), []).append(row["library"])
    for (package, version, source, source_version), libraries in sorted(by_package.items()):
        print(f"- {', '.join(sorted(libraries))}: Debian package {package} {version}, "
              f"built from the Debian source package {source} {source_version}")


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


def sbom(artifact, version, commit, record_path, lockfile=None):
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    artifact_hash = sha256(artifact)
    name = os.path.basename(artifact)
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
        components.append(component)
    if lockfile:
        with open(lockfile, encoding="utf-8") as text:
            locked = json.load(text).get("packages", {})
        for key, entry in sorted(locked.items()):
            if not key.startswith("node_modules/") or entry.get("dev"):
                continue
            package = key[len("node_modules/"):]
            purl = f"pkg:npm/{urllib.parse.quote(package, safe='')}@{entry['version']}"
            component = {"type": "library", "bom-ref": purl, "name": package,
                         "version": entry["version"], "purl": purl,
                         "properties": [{"name": "kravo:linking", "value": "bundled"}]}
            if entry.get("license"):
                component["licenses"] = [{"expression": entry["license"]}]
            if entry.get("integrity"):
                component["properties"].append({"name": "kravo:npm-integrity",
                                                 "value": entry["integrity"]})
            components.append(component)
    kravo_purl = f"pkg:generic/kravo@{urllib.parse.quote(version, safe='')}"
    bom = {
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
                "properties": [{"name": "kravo:file", "value": name},
                               {"name": "kravo:commit", "value": commit}],
            },
        },
        "components": components,
        "dependencies": [{"ref": kravo_purl,
                          "dependsOn": [component["bom-ref"] for component in components]}]
        + [{"ref": component["bom-ref"]} for component in components],
    }
    json.dump(bom, sys.stdout, indent=2, sort_keys=False)
    sys.stdout.write("\n")


def main():
    if len(sys.argv) in (5, 6) and sys.argv[1] == "record":
        record(*sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == "versions":
        versions(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "static-built-using":
        static_built_using(sys.argv[2])
    elif len(sys.argv) in (6, 7) and sys.argv[1] == "sbom":
        sbom(*sys.argv[2:])
    else:
        sys.exit(__doc__.strip().split("\n\n")[1])


if __name__ == "__main__":
    main()
