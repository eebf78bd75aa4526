# Sourced by play.sh: the player's Wine prefix, made once and told whether a
# window manager draws the windows' frames.

prepare_prefix() {
    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/.zarvok-ready" ]; then
        wineboot --init >>"$log" 2>&1
        wineserver -w
        touch "$WINEPREFIX/.zarvok-ready"
    fi
}

# Without a window manager, Wine's X11 driver must draw title bars itself
# (unmanaged); managed windows there get no frame and every hide stalls 2 s.
set_window_management() {
    local managed=N
    window_manager_runs && managed=Y
    [ "$(cat "$WINEPREFIX/.zarvok-managed" 2>/dev/null)" = "$managed" ] && return
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >>"$log" 2>&1
    echo "$managed" >"$WINEPREFIX/.zarvok-managed"
}
