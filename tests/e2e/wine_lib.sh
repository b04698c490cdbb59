# Shared by the Windows test scripts: a wine prefix of their own in a temporary directory, and
# one wine server for the whole script, started apart with its output on /dev/null. Anything
# reading a server's output (the test runner's pipe, for one) would wait for it for ever.
# The sourcing script sets `runner` (wine) and has sourced lib.sh; `stop_wine` ends it all.
#
# The server must stay up between commands. Debian's wineserver starts every server with -p0,
# so one that a command starts ends with its last process, and the next command starts another:
# each command then also pays for a server's start and end, and races its shutdown. Asking for a
# persistent server while the one booting the prefix is still up does nothing (status 2), so that
# one is waited out first; without a persistent server the tests stop.
#
# Debian's wine64 is not position-independent and ships no preloader, and now and then (about one
# process in 5,800, a minimal program as often as kravo.exe) the kernel starts its heap over the
# page wine must map at 0x7ffe0000: wine then ends at once with status 1, no output and no file.
# With the address space's randomisation off the heap always starts clear of that page, so the
# whole script runs so, and every wine, wine server and tmux it starts inherits it. Wine's
# errors are kept in sight for that failure alone; a failing case shows them if they are there.
no_randomisation=0x0040000  # ADDR_NO_RANDOMIZE, the personality flag setarch -R sets
if [ $((0x$(cat /proc/self/personality) & no_randomisation)) -eq 0 ]; then
  [ -z "${KRAVO_WINE_UNRANDOMISED-}" ] ||
    { echo "setarch -R did not turn the address space's randomisation off"; exit 2; }
  rm -rf "$work"  # made by lib.sh, and no exit trap runs across exec
  export KRAVO_WINE_UNRANDOMISED=1
  exec setarch -R "$BASH" "$(realpath "$0")" "$@"
fi
export WINEDEBUG=-all,err+virtual
wine_early_end="failed to map the shared user data"
explain_failure() {  # wine's own early end, in what the case left or on its screen
  local seen
  seen=$({
    find "$work" -type f -newer "$work/.case-start" -exec grep -hs "$wine_early_end" {} +
    [ -z "${socket-}" ] || plain_screen
  } | grep -m 1 -F "$wine_early_end")
  [ -z "$seen" ] || echo "  wine ended early, before the program ran: $seen"
}
WINEPREFIX=$(mktemp -d /tmp/kravo-wine-XXXXXX)
export WINEPREFIX
wineserver=$(dirname "$(realpath "$runner")")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
stop_wine() { "$wineserver" -k 2> /dev/null; rm -rf "$WINEPREFIX"; }
"$runner" wineboot.exe -i > /dev/null 2>&1 < /dev/null
"$wineserver" -w > /dev/null 2>&1 < /dev/null
# Status 2 would mean a server was up still, and this one, not persistent, never started.
"$wineserver" -p > /dev/null 2>&1 < /dev/null ||
  { echo "no persistent wine server could be started for $WINEPREFIX"; rm -rf "$WINEPREFIX"; exit 2; }
