#!/usr/bin/env python3
"""Zips the files of a folder so that the same files always give the same zip, byte for byte.

    SOURCE_DATE_EPOCH=... python3 tools/reproducible_zip.py FOLDER OUTPUT.zip

The entries are the folder's files (no directory entries), in the order of their names' bytes,
each dated SOURCE_DATE_EPOCH in UTC (a zip stores local dates without a time zone) and
stored with a fixed mode, 0755 for an executable and 0644 for the rest, and no other extra
fields (owners, access times). What a build leaves varying, the order in which a directory
lists its files, their times, owners and the umask, thus never reaches the zip.
"""

import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: reproducible_zip.py FOLDER OUTPUT.zip")
    folder, output = sys.argv[1], sys.argv[2]
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch or not epoch.isdigit():
        sys.exit("reproducible_zip.py: SOURCE_DATE_EPOCH must be set to the release's time")
    # A zip's dates start in 1980.
    date_time = time.gmtime(max(int(epoch), 315532800))[:6]

    names = []
    for root, directories, files in os.walk(folder):
        directories.sort()
        for name in files:
            names.append(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    names.sort(key=lambda name: name.encode("utf-8"))
    if not names:
        sys.exit(f"reproducible_zip.py: {folder} holds no files")

    with zipfile.ZipFile(output, "w") as archive:
        for name in names:
            path = os.path.join(folder, name)
            entry = zipfile.ZipInfo(name, date_time)
            entry.create_system = 3  # Unix, so that unzip restores the modes below
            mode = 0o755 if os.stat(path).st_mode & 0o111 else 0o644
            entry.external_attr = (0o100000 | mode) << 16  # a regular file with that mode
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
