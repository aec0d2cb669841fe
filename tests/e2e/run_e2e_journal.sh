#!/usr/bin/env bash
# The journal as a screen reader hears it, end to end in a real X server:
# the closing of a count recorded from the closing window, the same closing
# typed again in a new closing window, the question about the day's closing
# answered by its key, then the journal window; at each step the texts that
# change (the recording's status, the question, the totals line) are read
# back through the accessibility tree (AT-SPI), where they must be what the
# screen shows.
#   run_e2e_journal.sh PROGRAM
# Needs what run_e2e.sh needs. Every process it starts is ended on the way out.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
started=()

# A process and all its descendants, deepest first.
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
    wait 2>/dev/null || true # our own children gone, their displays free again
    if [ "$status" -ne 0 ]; then
        for log in "$work"/*.log; do echo "--- $(basename "$log")"; tail -n 60 "$log"; done
    fi
    rm -rf "$work"
}
trap finish EXIT

# Polls a command until it succeeds, for at most $1 seconds.
within() {
    local seconds="$1"; shift
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$end" ]; then echo "timed out waiting for: $*"; return 1; fi
        sleep 0.2
    done
}

# An X server on a display of its own: a free number picked at random, taken
# only when the server holding its lock is the one just started (a server
# going away, or another one starting at the same moment, may hold it).
# -noreset: a server resets when its last client leaves, and a client that
# connects meanwhile (the window manager, after the probe) is turned away.
start_x() {
    local attempt n xvfb
    for attempt in 1 2 3 4 5 6 7 8; do
        n=$((100 + RANDOM % 800))
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        if within 10 xdpyinfo -display ":$n" && kill -0 "$xvfb" 2>/dev/null &&
            [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb" ]; then
            started+=("$xvfb")
            export DISPLAY=":$n"
            return 0
        fi
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        echo "display :$n was not ours, trying another (attempt $attempt)"
    done
    return 1
}
start_x
echo "X server on $DISPLAY"

# A session bus of its own, through which the accessibility bus starts.
dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 4>"$work/bus" 5>"$work/buspid"
started+=("$(cat "$work/buspid")")
export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
within 20 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q \"window id\""

# The program, in a locale whose decimal separator is ".".
# Its settings (the closing's shop, till and float) and its data (the journal
# of closings) go to folders of the test's own.
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/program.log" 2>&1 &
app=$!
started+=("$app")
within 30 xdotool search --onlyvisible --name '^Kassando v1\.1$'
window="$(xdotool search --onlyvisible --name '^Kassando v1\.1$' | head -n 1)"
xdotool windowactivate --sync "$window"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]"
echo "Kassando is up (window $window)"

say() {
    /usr/bin/python3 "$here/read_labels.py" "$app" 20 "$@"
}
nbsp=$'\xc2\xa0'
nnbsp=$'\xe2\x80\xaf'
minus=$'\xe2\x88\x92'
year="$(date +%Y)"

# Twelve 1-cent coins: 0,12 €, expected 0,20 €, 0,08 € short.
xdotool type --delay 80 12
open_closing() {
    xdotool key ctrl+l
    within 30 xdotool search --onlyvisible --name '^Clôture de caisse$'
    closing="$(xdotool search --onlyvisible --name '^Clôture de caisse$' | head -n 1)"
    within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $closing ]"
}
close_closing() {
    xdotool key Escape
    within 20 sh -c "! xdotool search --onlyvisible --name '^Clôture de caisse\$'"
    within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]"
}
open_closing
xdotool key alt+t
xdotool type --delay 40 'Boutique du Port'
xdotool key alt+a
xdotool type --delay 40 'Caisse 1'
xdotool key alt+o
xdotool type --delay 80 '0,10'
xdotool key alt+m
xdotool type --delay 80 '0,20'
xdotool key alt+e
say "Enregistrement=Clôture n°${nbsp}${year}-000001 · Enregistrée"
echo "The recording's status is heard"
close_closing

# The same closing typed again: nothing is recorded until the cashier
# chooses, and the question is heard.
open_closing
xdotool key alt+m
xdotool type --delay 80 '0,20'
xdotool key alt+e
say "Clôture de la journée=Le journal a déjà une clôture de cette caisse pour cette journée, la clôture n°${nbsp}${year}-000001. Corrigez-la, ou enregistrez une nouvelle clôture de la journée (un changement de caissier, par exemple)." \
    "Corriger la clôture n°${nbsp}${year}-000001=Enregistre cette clôture comme correction de celle de la journée" \
    "Nouvelle clôture de la journée=Enregistre cette clôture à part, par exemple après un changement de caissier" \
    "Enregistrement="
echo "The question about the day's closing is heard"
xdotool key alt+g
say "Enregistrement=Clôture n°${nbsp}${year}-000002 · Enregistrée" \
    "Enregistrée comme correction de la clôture n°${nbsp}${year}-000001.=Enregistrée comme correction de la clôture n°${nbsp}${year}-000001."
echo "The correction is heard"
close_closing

# The journal: its totals line counts the current closing alone, and says
# so to a screen reader; with the corrected ones shown, it counts it apart.
xdotool key ctrl+j
within 30 xdotool search --onlyvisible --name '^Journal des clôtures$'
journal="$(xdotool search --onlyvisible --name '^Journal des clôtures$' | head -n 1)"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $journal ]"
totals="1 clôture · somme des écarts${nnbsp}: ${minus}0,08${nbsp}€ · 1 manquant"
say "Totaux=$totals"
xdotool key alt+m
say "Totaux=$totals · 1 corrigée"
echo "The journal's totals are heard"
xdotool key Escape
within 20 sh -c "! xdotool search --onlyvisible --name '^Journal des clôtures\$'"
echo "The journal tells a screen reader what it shows"
