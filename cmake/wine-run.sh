#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix with its own Xvfb
# display, both kept per build tree (ZARVOK_WINE_ROOT) so that later runs start
# fast. Wine's output is replayed after it exits: its helper processes inherit
# the pipes and would otherwise keep the caller waiting.
set -u
root=${ZARVOK_WINE_ROOT:?ZARVOK_WINE_ROOT must name a folder for the Wine prefix}
mkdir -p "$root"
export WINEPREFIX="$root/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

start_display() {
    if [ -f "$root/xvfb.pid" ] && kill -0 "$(cat "$root/xvfb.pid")" 2>/dev/null; then
        return
    fi
    rm -f "$root/xvfb.display"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$root/xvfb.display" 9>&- \
        </dev/null >/dev/null 2>&1 &
    echo $! >"$root/xvfb.pid"
    for _ in $(seq 100); do
        [ -s "$root/xvfb.display" ] && break
        sleep 0.05
    done
}

prepare_prefix() {
    [ -f "$WINEPREFIX/.zarvok-ready" ] && return
    wineboot --init >/dev/null 2>&1
    wineserver -w
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.zarvok-ready"
}

(
    flock 9
    start_display
    export DISPLAY=":$(cat "$root/xvfb.display")"
    prepare_prefix
    "$(dirname "$0")/wine-fonts.sh"
    wineserver -p30 9>&- </dev/null >/dev/null 2>&1
) 9>"$root/lock"

export DISPLAY=":$(cat "$root/xvfb.display")"
out=$(mktemp)
err=$(mktemp)
# One program at a time on the shared display: focus belongs to one window.
flock -o "$root/run.lock" wine "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
