#!/usr/bin/env bash
# Builds the game and starts it under Wine the way a player meets it: the
# first time, or after a new build, the fresh file runs like a downloaded one
# and offers to install itself; otherwise the installed copy plays. Arguments
# go to the program: "remove" asks the installed copy to uninstall itself.
# Without a display the game runs on a virtual one, served to a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/display.sh
source scripts/lib/prefix.sh

scripts/build.sh --game
built="${ZARVOK_BUILD_ROOT:-$PWD}/build-win/zarvok.exe"

data=${XDG_DATA_HOME:-$HOME/.local/share}/zarvok
export WINEPREFIX=${ZARVOK_WINEPREFIX:-$data/wine}
export WINEDEBUG=-all
log=${ZARVOK_LOG:-$data/wine.log}
mkdir -p "$(dirname "$log")"
: >"$log"

started_pids=()
finish() {
    # Wine's helpers need the display until the prefix's server has gone.
    if [ ${#started_pids[@]} -gt 0 ]; then
        timeout 10 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null || true
    fi
    stop_started
}
trap finish EXIT

if [ -z "${DISPLAY:-}" ]; then
    start_virtual_display
    echo "No display: Zarvok runs on the virtual display $DISPLAY (Xvfb), where no window manager runs."
    serve_display_to_browser
elif window_manager_runs; then
    echo "Zarvok runs on the display $DISPLAY, framed by its window manager."
else
    echo "Zarvok runs on the display $DISPLAY; no window manager runs there, so Wine draws the title bars."
fi
echo "Wine's messages go to $log."

prepare_prefix
set_window_management
cmake/wine-fonts.sh

# The installed copy, as the uninstall entry names it (a Windows path).
installed=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok' /v UninstallString 2>>"$log" |
    sed -n 's/^ *UninstallString *REG_SZ *"\(.*\)" remove\r*$/\1/p' || true)
installed_file=""
[ -n "$installed" ] && installed_file=$(winepath -u "$installed" 2>>"$log" || true)

# "\" is the root of the drive the program starts on: C:, inside the prefix.
cd "$WINEPREFIX/drive_c"
program='C:\Downloads\zarvok.exe'
if [ -n "$installed_file" ] && cmp -s "$installed_file" "$built"; then
    program=$installed
else
    mkdir -p "$WINEPREFIX/drive_c/Downloads"
    cp "$built" "$WINEPREFIX/drive_c/Downloads/zarvok.exe"
fi
status=0
wine "$program" "$@" >>"$log" 2>&1 || status=$?
# The program ends with 1 whichever way the player leaves it.
if [ "$status" -ne 1 ]; then
    echo "Zarvok ended with status $status. The last of Wine's messages ($log):" >&2
    tail -n 20 "$log" >&2
    exit "$status"
fi
