#!/usr/bin/env python3
"""Runs a command with its standard output on a pipe set non-blocking, as some parents hand out
(node.js among them), and starts reading only once the pipe is full (or the command has ended),
so that the command has met a full pipe before anyone reads it. What the command wrote goes to
this script's standard output, and its exit status is this script's.

Usage: late_reader.py COMMAND [ARGUMENTS...]
"""
import fcntl
import os
import subprocess
import sys
import termios
import time

F_GETPIPE_SZ = 1032  # Linux's fcntl for a pipe's capacity

read_end, write_end = os.pipe()
os.set_blocking(write_end, False)  # the flag belongs to the pipe, so the command sees it too
capacity = fcntl.fcntl(read_end, F_GETPIPE_SZ)
child = subprocess.Popen(sys.argv[1:], stdout=write_end)
os.close(write_end)


def queued():
    return int.from_bytes(fcntl.ioctl(read_end, termios.FIONREAD, b"\0\0\0\0"), sys.byteorder)


while child.poll() is None and queued() < capacity:
    time.sleep(0.01)
with os.fdopen(read_end, "rb") as pipe:
    while chunk := pipe.read(65536):
        sys.stdout.buffer.write(chunk)
status = child.wait()
sys.exit(status if status >= 0 else 128 - status)
