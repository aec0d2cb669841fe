#!/usr/bin/env bash
# End to end on Wayland: the program as a native Wayland client (Qt's
# wayland platform, no X server at all) of a headless Weston on a socket of
# its own, driven and read through the accessibility tree (a Wayland
# compositor takes no synthetic input from other programs): counts in, line
# totals and grand total back, the about box with the account's owner, the
# quit with its confirmation, exit code 0.
#   run_wayland_e2e.sh PROGRAM
# Needs weston, qt6-wayland, dbus, at-spi2-core and python3-pyatspi.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
started=()
finish() {
    local status=$? p
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do kill "${started[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        for log in "$work"/*.log; do echo "--- $(basename "$log")"; tail -n 40 "$log"; done
    fi
    rm -rf "$work"
}
trap finish EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="kassando-e2e-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
started+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "weston did not start"; exit 1; }
echo "Headless Weston on $socket"

dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 4>"$work/bus" 5>"$work/buspid"
started+=("$(cat "$work/buspid")")
export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")"

# The owner the about box shows: the account's full name, or its login.
owner="$(getent passwd "$(id -u)" | cut -d: -f5 | cut -d, -f1)"
[ -n "$owner" ] || owner="$(id -un)"

# Under the sanitizers, the Wayland libraries' own allocations kept to the
# end are no leak of the program's (full stacks, so that they can be told).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/wayland-leaks.supp:fast_unwind_on_malloc=0"
env -u DISPLAY LC_ALL=C.UTF-8 WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
app=$!
started+=("$app")
/usr/bin/python3 "$here/drive_wayland.py" "$app" 30 "$owner"
# It must end by itself; a watchdog ends it after 30 seconds otherwise (its
# output goes to a log, so that a sleep left behind holds no pipe of ctest's).
(trap 'kill "$sleeper" 2>/dev/null; exit 1' TERM # ended, it ends its sleep too
    sleep 30 & sleeper=$!
    wait "$sleeper" && echo "Kassando did not end after the confirmation" && kill "$app") >"$work/watchdog.log" 2>&1 &
started+=($!)
code=0
wait "$app" || code=$?
echo "Kassando ended with exit code $code"
[ "$code" -eq 0 ]
