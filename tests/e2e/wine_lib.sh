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
export WINEDEBUG=-all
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
