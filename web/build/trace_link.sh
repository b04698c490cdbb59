#!/bin/sh
# Runs the page's link command with what the linker prints (its --trace of every file and
# library member it takes) written to the file named first, and fails when the link fails.
# Usage: sh trace_link.sh TRACE-FILE LINK-COMMAND...
trace=$1
shift
"$@" > "$trace"
