# Sourced by the end-to-end tests: a real X server (Xvfb) with a window manager (openbox), so
# that windows have title bars and Alt+F4 closes them. Sets DISPLAY; `work` must name a
# temporary folder, and `stop_x_session` ends both programs; `x_screen` may set the screen
# (1024x768x24 unless set).
x_session_pids=()

start_x_session() {
    Xvfb -displayfd 3 -screen 0 "${x_screen:-1024x768x24}" -nolisten tcp 3>"$work/display" 2>/dev/null &
    x_session_pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
    openbox >/dev/null 2>&1 &
    x_session_pids+=($!)
    sleep 1
    export XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
}

stop_x_session() {
    for pid in "${x_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}

# Waits for the Globturn window and brings it to the front; prints its id.
activate_globturn_window() {
    local window
    window=$(timeout 30 xdotool search --sync --name '^Incremental Ball Cutting Program$' | head -n 1) ||
        { echo "FAIL: the window did not appear" >&2; exit 1; }
    xdotool windowactivate --sync "$window"
    sleep 0.5
    echo "$window"
}

# Waits up to ten seconds for the file that the program's wrapper writes its exit status to.
wait_for_status() {
    for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.1; done
    echo "FAIL: the program did not end" >&2
    exit 1
}
