# A private desktop session for the end-to-end checks, to be sourced by a
# bash script run with `set -euo pipefail`: an X server on a display of its
# own, a session bus (through which the accessibility bus starts) and
# openbox. Every process a script adds to `started` is ended on the way
# out, deepest first; `work` is its scratch folder, removed then.
work="$(mktemp -d)"
started=()

# A process and all its descendants, deepest first.
tree() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do tree "$child"; done
    echo "$1"
}
session_finish() {
    local status=$? p
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        for p in $(tree "${started[i]}"); do kill "$p" 2>/dev/null || true; done
    done
    wait 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        for log in "$work"/*.log; do
            [ -f "$log" ] || continue
            echo "--- $(basename "$log")"
            tail -n 40 "$log"
        done
    fi
    if [ -n "${keep:-}" ]; then mkdir -p "$keep" && cp -r "$work"/. "$keep"/ 2>/dev/null || true; fi
    rm -rf "$work"
}
trap session_finish EXIT

# Polls a command until it succeeds, for at most $1 seconds.
within() {
    local seconds="$1"; shift
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$end" ]; then echo "timed out waiting for: $*"; return 1; fi
        sleep 0.2
    done
}

# An X server of the given size on a free display picked at random, taken
# only when the server holding its lock is the one just started.
start_x() {
    local size="$1" attempt n xvfb
    for attempt in 1 2 3 4 5 6 7 8; do
        n=$((100 + RANDOM % 800))
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        if within 10 xdpyinfo -display ":$n" && kill -0 "$xvfb" 2>/dev/null &&
            [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb" ]; then
            started+=("$xvfb")
            export DISPLAY=":$n"
            return 0
        fi
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    done
    return 1
}

# The session bus, the folders of a user of the session's own, openbox.
start_session() {
    export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    export XDG_CACHE_HOME="$work/cache" HOME="$work/home" GSETTINGS_BACKEND=memory
    mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
    dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 4>"$work/bus" 5>"$work/buspid"
    started+=("$(cat "$work/buspid")")
    export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    started+=($!)
    within 20 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q \"window id\""
}

# The program, with its accessibility bridge on, in a locale whose decimal
# separator is "."; its pid in `app`, its window in `window`.
start_program() {
    LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >"$work/program.log" 2>&1 &
    app=$!
    started+=("$app")
    within 30 xdotool search --onlyvisible --name '^Kassando v1\.1$'
    window="$(xdotool search --onlyvisible --name '^Kassando v1\.1$' | head -n 1)"
    xdotool windowactivate --sync "$window"
    within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]"
}
