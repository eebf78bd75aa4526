#!/usr/bin/env bash
# A first play as a new player meets it. Without a display, scripts/play.sh
# builds the game and nothing else, shows it on a virtual display served to a
# browser with Wine drawing the title bars, ends with status 0 when the player
# leaves, and leaves nothing running; on a display where a window manager
# runs, the prefix lets the manager frame the windows.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
source "$repo/scripts/lib/display.sh"
log=$work/display.log
started_pids=()
play=""
cleanup() {
    set +e
    # The game first: play.sh takes its stop only once the program it waits for has ended, and then stops
    # what it started.
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null
    [ -n "$play" ] && kill "$play" 2>/dev/null && wait "$play" 2>/dev/null
    stop_started
    rm -rf "$work"
}
trap cleanup EXIT
export ZARVOK_BUILD_ROOT=$work/trees ZARVOK_WINEPREFIX=$work/prefix ZARVOK_LOG=$work/wine.log
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/wine.log" ] && { echo "The last of play.sh's log:" >&2; tail -n 20 "$work/wine.log" >&2; }
    exit 1
}

# Waits for the installer on `display`, checks the prefix's window management, and leaves with Escape.
leave_installer() {
    local display=$1 managed=$2 window=""
    for _ in $(seq 600); do
        window=$(DISPLAY=$display xdotool search --name '^Zarvok Installation$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || fail "no installer on $display"
    # Whole answers before grep: grep -q leaving early would break the writer's pipe, failing it under pipefail.
    local setting
    setting=$(WINEPREFIX=$work/prefix wine reg query 'HKCU\Software\Wine\X11 Driver' /v Managed 2>/dev/null || true)
    grep -q "REG_SZ *$managed" <<<"$setting" || fail "Managed is not $managed"
    DISPLAY=$display xdotool windowfocus --sync "$window" key Escape
}

# Without a display.
env -u DISPLAY "$repo/scripts/play.sh" >"$work/out" 2>&1 &
play=$!
for _ in $(seq 1200); do grep -q "^To see and play it" "$work/out" && break; kill -0 "$play" 2>/dev/null || break; sleep 0.5; done
display=$(sed -n 's/^No display: Zarvok runs on the virtual display \(:[0-9]*\) .*/\1/p' "$work/out")
address=$(sed -n 's/^To see and play it, open \(http:[^ ]*\) in a browser.*/\1/p' "$work/out")
[ -n "$display" ] && [ -n "$address" ] || { cat "$work/out"; fail "play.sh named no display or address"; }
viewer=$(curl -sf "$address") || fail "$address serves no viewer"
grep -q noVNC <<<"$viewer" || fail "$address serves something other than noVNC"
leave_installer "$display" N
status=0
wait "$play" || status=$?
[ "$status" -eq 0 ] || { cat "$work/out"; fail "play.sh ended with status $status"; }
curl -s "$address" >/dev/null && fail "the viewer still runs"
[ -e "/tmp/.X11-unix/X${display#:}" ] && fail "the virtual display still runs"

built=$(cd "$work/trees" && find . -path '*/CMakeFiles' -prune -o -type f -perm -u+x -print | sort | tr '\n' ' ')
[ "$built" = "./build-win/zarvok.exe ./build/zarvok-assets " ] || fail "built more than the game: $built"

# On a display with a window manager.
start_virtual_display
display=$DISPLAY
matchbox-window-manager >/dev/null 2>&1 &
started_pids+=($!)
for _ in $(seq 100); do window_manager_runs && break; sleep 0.05; done
DISPLAY=$display "$repo/scripts/play.sh" >"$work/out" 2>&1 &
play=$!
leave_installer "$display" Y
status=0
wait "$play" || status=$?
[ "$status" -eq 0 ] || { cat "$work/out"; fail "play.sh ended with status $status"; }
grep -q "^Zarvok runs on the display $display, framed by its window manager" "$work/out" || fail "$(cat "$work/out")"
echo "play.sh: game-only build, virtual display served, windows managed only under a window manager"
