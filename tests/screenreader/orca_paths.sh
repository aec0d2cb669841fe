#!/usr/bin/env bash
# The paths a blind cashier takes, with Orca listening: starts the program
# and Orca on a session bus of their own, in a private X server with
# openbox, drives the program with real key events and prints what Orca
# said on each path (the "SPEECH OUTPUT" lines of its debug file; no sound
# is made, Orca is given no speech server).
#   orca_paths.sh PROGRAM [FOLDER]
# FOLDER, when given, keeps Orca's whole debug file and one file of speech
# per path. Needs orca besides what tests/e2e/run_e2e.sh needs. One Orca at a
# time per session bus: this script makes its own bus. Every process it
# starts is ended on the way out; the whole run is bounded by a watchdog.
set -euo pipefail
program="$1"
keep="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
started=()

tree() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do tree "$child"; done
    echo "$1"
}
finish() {
    local status=$? p
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        for p in $(tree "${started[i]}"); do kill "$p" 2>/dev/null || true; done
    done
    wait 2>/dev/null || true
    if [ -n "$keep" ]; then mkdir -p "$keep" && cp -r "$work"/. "$keep"/ 2>/dev/null || true; fi
    if [ "$status" -ne 0 ]; then
        for log in "$work"/*.log; do echo "--- $(basename "$log")"; tail -n 30 "$log"; done
    fi
    rm -rf "$work"
}
trap finish EXIT

within() {
    local seconds="$1"; shift
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$end" ]; then echo "timed out waiting for: $*"; return 1; fi
        sleep 0.2
    done
}

start_x() {
    local attempt n xvfb
    for attempt in 1 2 3 4 5 6 7 8; do
        n=$((100 + RANDOM % 800))
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x900x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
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
start_x

# The whole run is bounded.
(sleep 240 && echo "the screen reader's paths took too long" && kill $$) &
started+=($!)

export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" HOME="$work/home"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 4>"$work/bus" 5>"$work/buspid"
started+=("$(cat "$work/buspid")")
export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")"
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
within 20 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q \"window id\""

# Orca without a speech server: what it would say goes to its debug file.
mkdir -p "$work/orca"
cat >"$work/orca/orca-customizations.py" <<'PY'
import orca.settings
orca.settings.speechFactoryModules = []
orca.settings.speechServerFactory = "none"
orca.settings.enableSound = False
PY
orca --replace -u "$work/orca" --debug-file="$work/orca-debug.log" >"$work/orca.log" 2>&1 &
orca=$!
started+=("$orca")
within 30 sh -c "grep -a -q 'SPEECH: Initialized' '$work/orca-debug.log'"
sleep 2

LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
app=$!
started+=("$app")
within 30 xdotool search --onlyvisible --name '^Kassando v1\.1$'
window="$(xdotool search --onlyvisible --name '^Kassando v1\.1$' | head -n 1)"
xdotool windowactivate --sync "$window"
sleep 3

# Each path is a section of the speech, from the moment it begins; Orca's
# debug file is read once Orca has ended and written it whole.
begin() { current="$1"; echo "$(date +%H:%M:%S.%N) $1" >>"$work/sections"; }
heard() { sleep "${1:-2.5}"; }
active_is() { [ "$(xdotool getactivewindow)" = "$1" ]; }

# 1. Count a till and hear the total: 12 one-cent coins, 3 two-cent coins,
#    a pause, then the key that speaks the total.
begin count
xdotool type --delay 120 12
xdotool key --delay 120 Tab
xdotool type --delay 120 3
heard 3
begin total-key
xdotool key ctrl+t
heard

# 2. An error box: a letter in the count.
begin error-box
xdotool type --delay 120 a
heard 3
xdotool key Return
within 10 active_is "$window"
xdotool key BackSpace
sleep 1.5

# 3. The francs: the key, or the flag pressed through its accessible action
#    where the window has no key for it.
begin francs
xdotool key ctrl+f
sleep 1.5
if active_is "$window"; then
    begin francs-no-key-so-the-flag-pressed-through-its-action
    /usr/bin/python3 "$here/atspi_do.py" "$app" press "Conversion en francs" || true
fi
heard 3
xdotool key Return
within 10 active_is "$window"
sleep 1

# 4. Quit, answering Non.
begin quit-non
xdotool key Escape
heard 3
xdotool key n
within 10 active_is "$window"
sleep 1

# 5. A closing recorded: shop, till, float, expected, then Enregistrer.
begin closing-open
xdotool key ctrl+l
within 20 xdotool search --onlyvisible --name '^Clôture de caisse$'
heard 3
begin closing-float-error
xdotool key alt+o
xdotool type --delay 120 'x'
heard 3
begin closing-no-exact-float
xdotool key BackSpace
xdotool type --delay 120 '0,05'
heard 3
begin closing-recorded
xdotool key ctrl+a
xdotool type --delay 120 '0,10'
sleep 1
xdotool key alt+t
sleep 0.5
xdotool type --delay 120 'Boutique'
sleep 1
xdotool key alt+a
sleep 0.5
xdotool type --delay 120 'Caisse 1'
sleep 1
xdotool key alt+m
sleep 0.5
xdotool type --delay 120 '0,18'
heard 2
begin closing-record-key
xdotool key alt+e
heard 3
xdotool key Escape
within 10 active_is "$window"
sleep 1

# 6. The journal filtered by till.
begin journal-open
xdotool key ctrl+j
within 20 xdotool search --onlyvisible --name '^Journal des clôtures$'
heard 3
begin journal-till
xdotool key alt+s
heard 2
begin journal-till-down
xdotool key Down
heard 3
xdotool key Escape
within 10 active_is "$window"
sleep 1

# 7. A page of the guide read: opened from the Aide menu, a few lines down,
#    a link by Tab, then Escape.
begin guide-open
xdotool key alt+a
sleep 1
xdotool key r
within 20 xdotool search --onlyvisible --name '^Aide de Kassando$'
heard 3
begin guide-lines
xdotool key Down
sleep 1
xdotool key Down
sleep 1
xdotool key Down
heard 2
begin guide-link
xdotool key Tab
heard 2
begin guide-follow
xdotool key Return
heard 2
begin guide-escape
xdotool key Escape
heard 2
begin end

# Orca ends and writes its file whole; then each section's speech.
kill "$orca"
wait "$orca" 2>/dev/null || true
/usr/bin/python3 - "$work/sections" "$work/orca-debug.log" "$work" <<'PY'
import re, sys
sections = [line.split(" ", 1) for line in open(sys.argv[1]).read().splitlines()]
said = {name: [] for _, name in sections}
speech = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'\s*(\{.*)?$")
for line in open(sys.argv[2], errors="replace"):
    m = speech.match(line.rstrip("\n"))
    if not m:
        continue
    name = None
    for start, section in sections:
        if start[:15] <= m.group(1)[:15]:
            name = section
    if name:
        said[name].append(m.group(2))
for _, name in sections:
    if name == "end":
        continue
    print(f"=== {name}")
    for text in said[name]:
        print(f"  {text}")
    with open(f"{sys.argv[3]}/path-{name}.txt", "w") as out:
        out.write("\n".join(said[name]) + "\n")
PY
