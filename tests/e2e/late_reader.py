#!/usr/bin/env python3
"""Runs a command with its standard output on a pipe set non-blocking, as some parents hand out
(node.js among them), and starts reading only after a pause, so that the pipe is full long
before anyone reads it. What the command wrote goes to this script's standard output, and its
exit status is this script's.

Usage: late_reader.py SECONDS COMMAND [ARGUMENTS...]
"""
import os
import subprocess
import sys
import time

read_end, write_end = os.pipe()
os.set_blocking(write_end, False)  # the flag belongs to the pipe, so the command sees it too
child = subprocess.Popen(sys.argv[2:], stdout=write_end)
os.close(write_end)
time.sleep(float(sys.argv[1]))
with os.fdopen(read_end, "rb") as pipe:
    while chunk := pipe.read(65536):
        sys.stdout.buffer.write(chunk)
status = child.wait()
sys.exit(status if status >= 0 else 128 - status)
