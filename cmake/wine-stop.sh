#!/usr/bin/env bash
# Stops what wine-run.sh keeps running for later runs: the prefix's Wine
# server and the display of that build tree (ZARVOK_WINE_ROOT).
set -u
root=${ZARVOK_WINE_ROOT:?ZARVOK_WINE_ROOT must name the folder that wine-run.sh used}
[ -d "$root/prefix" ] && WINEPREFIX="$root/prefix" wineserver -k 2>/dev/null
if [ -f "$root/xvfb.pid" ]; then
    kill "$(cat "$root/xvfb.pid")" 2>/dev/null
    rm -f "$root/xvfb.pid"
fi
exit 0
