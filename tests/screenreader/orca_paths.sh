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
# starts is ended on the way out; the whole run is bounded by a watchdog
# (ORCA_PATHS_LIMIT seconds, 240 by default).
set -euo pipefail
program="$1"
keep="${2:-}" # session.sh copies the scratch folder there
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../e2e/session.sh"
start_x 1280x900

# The whole run is bounded.
(sleep "${ORCA_PATHS_LIMIT:-240}" && echo "the screen reader's paths took too long" && kill $$) &
started+=($!)

start_session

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

start_program "$program"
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
begin one-line-changed
xdotool key Tab
xdotool type --delay 120 2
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
    # The press returns only once the box it opens is closed.
    /usr/bin/python3 "$here/atspi_do.py" "$app" press "Conversion en francs" >/dev/null 2>&1 &
    started+=($!)
fi
heard 3
xdotool key Return
within 10 active_is "$window"
sleep 1

# The about box, by its menu's keys.
begin about-box
xdotool key alt+a
sleep 1
xdotool key p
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
begin closing-float-explained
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
