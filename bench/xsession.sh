# A private desktop for the start-up benchmarks, sourced by bench/startup.sh
# and bench/startup-profile.sh: an X server of its own (Xvfb, 1024 x 768,
# 24 bits), the openbox window manager and, where dbus-daemon exists, a
# session bus, as a desktop session has (without one, the first Qt program
# to start would launch one for the display and carry that cost).
#
# The caller sets "work" to a scratch folder before sourcing; everything
# started here is stopped by xsession_stop. Exports DISPLAY,
# DBUS_SESSION_BUS_ADDRESS and QT_QPA_PLATFORM=xcb.

xvfb_pid=""
openbox_pid=""
bus_pid=""

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# wait_for DESCRIPTION COMMAND...: runs COMMAND until it succeeds, 10 s at most.
wait_for() {
    local what="$1" deadline
    shift
    deadline=$(($(now_ms) + 10000))
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || { echo "$what did not start" >&2; return 1; }
        sleep 0.05
    done
}

xsession_start() {
    local tool
    for tool in Xvfb openbox xprop; do
        command -v "$tool" >/dev/null || { echo "missing $tool" >&2; return 1; }
    done
    # Xvfb picks a free display number and writes it to the fd.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_for Xvfb test -s "$work/display" || { cat "$work/xvfb.log" >&2; return 1; }
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    openbox >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    wait_for openbox sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
    if command -v dbus-daemon >/dev/null; then
        dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>/dev/null &
        bus_pid=$!
        wait_for dbus-daemon test -s "$work/bus"
        DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"
        export DBUS_SESSION_BUS_ADDRESS
    fi
    # The programs on this X server, whatever the caller's session uses.
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

xsession_stop() {
    local pid
    for pid in "$bus_pid" "$openbox_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
}

# Starts the session for a script that needs nothing else cleaned up: the
# session is stopped and the scratch folder removed when the script exits.
xsession_start_scoped() {
    trap 'xsession_stop; wait 2>/dev/null || true; rm -rf "$work"' EXIT
    xsession_start
}
