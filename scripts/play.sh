#!/usr/bin/env bash
# Builds the game and starts it under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh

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
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    # The settings key that an installation makes: it keeps the high scores.
    wine reg add 'HKCU\Software\Zarvok' /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.zarvok-ready"
fi
wine build-win/zarvok.exe "$@"
