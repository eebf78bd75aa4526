# Sourced by play.sh: the display the game's windows go to.

# True when an EWMH window manager runs on $DISPLAY: the root names a check
# window that names itself (a crashed manager leaves a stale root property).
window_manager_runs() {
    local check own
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$check" ] || return 1
    own=$(xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ "$own" = "$check" ]
}

# A free TCP port on loopback, from `first` up.
free_port() {
    python3 - "$1" <<'PY'
import socket, sys
port = int(sys.argv[1])
while True:
    with socket.socket() as s:
        try:
            s.bind(("127.0.0.1", port))
            print(port)
            break
        except OSError:
            port += 1
PY
}

# Starts Xvfb on a free display and exports DISPLAY; its pid goes to
# `started_pids` for stop_started.
start_virtual_display() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >>"$log" 2>&1 &
    started_pids+=($!)
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
    if [ ! -s "$display_file" ]; then
        echo "Xvfb did not start; its messages are in $log." >&2
        exit 1
    fi
    export DISPLAY=":$(cat "$display_file")"
    rm -f "$display_file"
}

# Serves $DISPLAY to a browser on loopback (x11vnc, then noVNC through
# websockify) and prints the address to open.
serve_display_to_browser() {
    local vnc_port web_port
    vnc_port=$(free_port 5900)
    x11vnc -display "$DISPLAY" -localhost -rfbport "$vnc_port" -nopw -forever -shared -quiet >>"$log" 2>&1 &
    started_pids+=($!)
    web_port=$(free_port 6080)
    websockify --web /usr/share/novnc "127.0.0.1:$web_port" "127.0.0.1:$vnc_port" >>"$log" 2>&1 &
    started_pids+=($!)
    # websockify loads a good deal of Python first: on a busy machine that took more than 5 s.
    local answered=""
    for _ in $(seq 600); do
        (exec 3<>"/dev/tcp/127.0.0.1/$web_port") 2>/dev/null && answered=yes && break
        sleep 0.05
    done
    if [ -z "$answered" ]; then
        echo "The browser's viewer (websockify) did not answer on port $web_port within 30 s; its messages are in $log." >&2
        exit 1
    fi
    echo "To see and play it, open http://127.0.0.1:$web_port/vnc.html?autoconnect=1&resize=scale in a browser on this machine."
}

stop_started() {
    [ ${#started_pids[@]} -eq 0 ] && return
    kill "${started_pids[@]}" 2>/dev/null || true
    wait "${started_pids[@]}" 2>/dev/null || true
}
