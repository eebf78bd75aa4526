#!/usr/bin/env bash
# Builds the game and starts it under Wine the way a player meets it: the
# first time, or after a new build, the fresh file runs like a downloaded one
# and offers to install itself; otherwise the installed copy plays. Arguments
# go to the program: "remove" asks the installed copy to uninstall itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
built="$PWD/build-win/zarvok.exe"

export WINEPREFIX=${ZARVOK_WINEPREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/zarvok/wine}
export WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
if [ -z "${DISPLAY:-}" ]; then
    echo "No display: starting Zarvok on a virtual one (Xvfb)."
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" &
    trap 'kill $! 2>/dev/null' EXIT
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$display_file")"
fi
if [ ! -f "$WINEPREFIX/.zarvok-ready" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.zarvok-ready"
fi
cmake/wine-fonts.sh

# The installed copy, as the uninstall entry names it (a Windows path).
installed=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok' /v UninstallString 2>/dev/null |
    sed -n 's/^ *UninstallString *REG_SZ *"\(.*\)" remove\r*$/\1/p' || true)
installed_file=""
[ -n "$installed" ] && installed_file=$(winepath -u "$installed" 2>/dev/null || true)

# "\" is the root of the drive the program starts on: C:, inside the prefix.
cd "$WINEPREFIX/drive_c"
if [ -n "$installed_file" ] && cmp -s "$installed_file" "$built"; then
    wine "$installed" "$@"
    exit
fi
mkdir -p "$WINEPREFIX/drive_c/Downloads"
cp "$built" "$WINEPREFIX/drive_c/Downloads/zarvok.exe"
wine 'C:\Downloads\zarvok.exe' "$@"
