# Shared by the Windows test scripts: a wine prefix of their own in a temporary directory, and a
# wine server started apart with its output on /dev/null. The server outlives every command, and
# anything reading its output (the test runner's pipe, for one) would wait for it for ever.
# The sourcing script sets `runner` (wine) and has sourced lib.sh; `stop_wine` ends it all.
export WINEDEBUG=-all
WINEPREFIX=$(mktemp -d /tmp/kravo-wine-XXXXXX)
export WINEPREFIX
wineserver=$(dirname "$(realpath "$runner")")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
stop_wine() { "$wineserver" -k 2> /dev/null; rm -rf "$WINEPREFIX"; }
"$runner" wineboot.exe -i > /dev/null 2>&1 < /dev/null
"$wineserver" -p > /dev/null 2>&1 < /dev/null
