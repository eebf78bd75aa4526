#!/usr/bin/env bash
# Measures the Windows program under Wine: start to splash, Play to main
# window, a Tomorrow press averaged over a game, and the executable's size.
# Usage: bench/win-bench.sh [build-win]
set -euo pipefail
build=${1:-build-win}
# A prefix of its own: the start-up below registers the build as the installed copy.
export ZARVOK_WINE_ROOT=$PWD/$build/wine-bench
runner=$PWD/cmake/wine-run.sh

"$runner" "$build/win_bench.exe"
echo "zarvok.exe: $(stat -c %s "$build/zarvok.exe") bytes"

# Start-up, timed from outside with the display the tests use.
"$runner" cmd /c exit >/dev/null 2>&1 || true
export DISPLAY=":$(cat "$ZARVOK_WINE_ROOT/xvfb.display")"
export WINEPREFIX=$ZARVOK_WINE_ROOT/prefix WINEDEBUG=-all
ms() { date +%s%3N; }
wait_for_windows() { # count of windows named Zarvok to wait for
    for _ in $(seq 2000); do
        [ "$(xdotool search --onlyvisible --name '^Zarvok$' 2>/dev/null | wc -l)" -ge "$1" ] && return 0
        sleep 0.005
    done
    return 1
}
# The installed copy plays at once; any other file would offer to install itself.
wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok' /v UninstallString \
    /d "\"$(winepath -w "$PWD/$build/zarvok.exe")\" remove" /f >/dev/null 2>&1
start=$(ms)
wine "$build/zarvok.exe" >/dev/null 2>&1 &
wait_for_windows 1
splash=$(ms)
splash_window=$(xdotool search --onlyvisible --name '^Zarvok$' | head -1)
pressed=$(ms)
# Click "&Play!": its centre lies at 32/200 of the splash's width, 180/193 of its height.
eval "$(xdotool getwindowgeometry --shell "$splash_window")"
xdotool mousemove $((X + WIDTH * 32 / 200)) $((Y + HEIGHT * 180 / 193)) click 1
for _ in $(seq 2000); do
    main=$(xdotool search --onlyvisible --name '^Zarvok$' 2>/dev/null | grep -v "^$splash_window\$" | head -1 || true)
    [ -n "$main" ] && break
    sleep 0.005
done
shown=$(ms)
echo "start to splash: $((splash - start)) ms; Play to main window: $((shown - pressed)) ms"
"$PWD/cmake/wine-stop.sh"
