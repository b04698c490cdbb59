"""Reads a file over and over until a stop file appears, and counts the reads that were not one
of the given whole files (missing, empty, partial or mixed).
Usage: poll_whole.py FILE STOPFILE WHOLE..."""
import os
import sys

name, stop, wholes = sys.argv[1], sys.argv[2], sys.argv[3:]
allowed = set()
for whole in wholes:
    with open(whole, "rb") as f:
        allowed.add(f.read())
reads = bad = 0
while not os.path.exists(stop):
    try:
        with open(name, "rb") as f:
            got = f.read()
    except FileNotFoundError:
        got = None
    reads += 1
    if got not in allowed:
        bad += 1
        if bad <= 3:
            sys.stderr.write("read %d: %s\n" % (reads, "missing" if got is None else "%d bytes" % len(got)))
print(reads, bad)
