#!/usr/bin/env bash
# End to end in a real X server: starts the built program under Xvfb with a
# window manager, types counts with real key events, reads the line totals
# and the grand total back through the accessibility tree, copies the count
# from the menu and reads the clipboard with xclip, opens and closes the print
# preview by its keys, opens and closes the journal of closings by its keys,
# opens the closing of the till by its keys and reads its
# écart back the same way, opens the user guide from the Aide menu and reads its
# heading back the same way, asks to quit with Escape, answers the
# confirmation with Enter ("Oui") and checks that the program ends with exit
# code 0. The program may be the build's or the installed one (the Debian
# package's check runs this on /usr/bin).
#   run_e2e.sh PROGRAM
# Needs Xvfb, openbox, xdotool, x11-utils, xclip, dbus, at-spi2-core and
# python3-pyatspi. Every process it starts is ended on the way out.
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

# What the window asks of the window manager, in the _MOTIF_WM_HINTS Qt
# writes from its window flags: flags, functions, decorations. Functions:
# resize, move, minimize and close, but not maximize; decorations: border,
# resize handles, title, window menu and minimize button, but no maximize
# button. (Openbox draws its maximize button on any resizable window all the
# same: it takes neither maximize bit from these hints.)
read -r mwm_flags mwm_functions mwm_decorations _ \
    < <(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/^[^=]*= //; s/,//g')
mwm_is() { # value, bits that must be set, bits that must be clear
    (( ($1 & $2) == $2 && ($1 & $3) == 0 )) ||
        { echo "_MOTIF_WM_HINTS: $mwm_flags $mwm_functions $mwm_decorations, wanted $2 set and $3 clear in $1"; exit 1; }
}
mwm_is "$mwm_flags" 0x3 0x0
mwm_is "$mwm_functions" 0x2e 0x11
mwm_is "$mwm_decorations" 0x3e 0x41
echo "The window asks for no maximize function or button"

read_fields() {
    /usr/bin/python3 "$here/read_fields.py" "$app" 20 "$@"
}

# The focus starts in the 1-cent count with its "0" selected: type 12 over
# it; Tab to the 2-cent count, whose "0" is selected in turn, and type 3.
xdotool type --delay 80 12
xdotool key --delay 80 Tab
xdotool type --delay 80 3
read_fields "Nombre de pièces de 1 cent=12" "Valeur des pièces de 1 cent=0.12" \
    "Nombre de pièces de 2 cents=3" "Valeur des pièces de 2 cents=0.06" "Total d'Euros=0.18"

# Fichier > Copier le comptage by its accelerators: the clipboard, read from
# outside by xclip, holds the count as tab-separated text and as HTML.
menus="$(xdotool search --onlyvisible --pid "$app" | wc -l)"
xdotool key alt+f
within 20 sh -c "[ \$(xdotool search --onlyvisible --pid $app | wc -l) -gt $menus ]"
xdotool key c
# grep reads the whole text (no -q): one that stopped at the first match would
# end xclip with a broken pipe, which pipefail counts as a failure.
clipboard_has() {
    xclip -o -selection clipboard -t "$1" 2>/dev/null | grep -F -- "$2" >/dev/null
}
within 20 clipboard_has UTF8_STRING "$(printf 'Pièce de 1 centime\t12\t0.12')"
clipboard_has UTF8_STRING "$(printf 'Pièce de 2 centimes\t3\t0.06')"
clipboard_has UTF8_STRING "$(printf 'Total en euros\t\t\t\t0.18')"
clipboard_has text/html 'sdval="0.12"'
clipboard_has text/html "Pièce de 1 centime</font></td>"
echo "The count was copied to the clipboard"

# Ctrl+P opens the print preview; Escape closes it and gives the window back.
xdotool key ctrl+p
within 30 xdotool search --onlyvisible --name '^Aperçu avant impression$'
preview="$(xdotool search --onlyvisible --name '^Aperçu avant impression$' | head -n 1)"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $preview ]"
xdotool key Escape
within 20 sh -c "! xdotool search --onlyvisible --name '^Aperçu avant impression\$'"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]"
echo "The print preview opened and closed"

# Ctrl+L opens the closing of the till on this count. Alt+O goes to the
# float, Alt+M to the expected amount; the total counted and the écart are
# read back through the accessibility tree at each step. Escape closes the
# window and the float is kept in the settings.
xdotool key ctrl+l
within 30 xdotool search --onlyvisible --name '^Clôture de caisse$'
closing="$(xdotool search --onlyvisible --name '^Clôture de caisse$' | head -n 1)"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $closing ]"
xdotool key alt+o
xdotool type --delay 80 '0,10'
xdotool key alt+m
xdotool type --delay 80 '0,20'
# The no-break space before the euro sign, as bytes: a \u escape needs a
# UTF-8 locale, which a bare environment does not have.
nbsp=$'\xc2\xa0'
read_fields "Total compté=0,18${nbsp}€" "Écart=Manquant de 0,02${nbsp}€"
xdotool key ctrl+a
xdotool type --delay 80 '0,02'
read_fields "Écart=Excédent de 0,16${nbsp}€"
xdotool key BackSpace BackSpace
xdotool type --delay 80 '18'
read_fields "Écart=Caisse juste"
xdotool key Escape
within 20 sh -c "! xdotool search --onlyvisible --name '^Clôture de caisse\$'"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]"
grep -q '^fondDeCaisse=10$' "$work/config/Kassando/Kassando.conf"
echo "The closing showed the écart and kept its float"

# Ctrl+J opens the journal of closings, made in the test's data folder at
# its first opening; Escape closes it.
xdotool key ctrl+j
within 30 xdotool search --onlyvisible --name '^Journal des clôtures$'
journal="$(xdotool search --onlyvisible --name '^Journal des clôtures$' | head -n 1)"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $journal ]"
[ -f "$work/data/kassando/journal.sqlite" ] || { echo "no journal in the test's data folder"; exit 1; }
xdotool key Escape
within 20 sh -c "! xdotool search --onlyvisible --name '^Journal des clôtures\$'"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]"
echo "The journal of closings opened and closed by its keys"

# Alt+A opens the Aide menu (its popup is one more visible window of the
# program), R its "Rubriques de l'aide": the viewer shows the guide found
# where the program's installation puts it, not its "not found" page.
menus="$(xdotool search --onlyvisible --pid "$app" | wc -l)"
xdotool key alt+a
within 20 sh -c "[ \$(xdotool search --onlyvisible --pid $app | wc -l) -gt $menus ]"
xdotool key r
within 20 xdotool search --onlyvisible --name '^Aide de Kassando$'
/usr/bin/python3 "$here/read_help.py" "$app" 20 "Aide de Kassando" "$here/../../resources/help/Kassando.html"
xdotool windowactivate --sync "$window"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]"

# Escape asks to close; the confirmation opens with "Oui" as default button.
xdotool key Escape
within 20 xdotool search --onlyvisible --name '^Confirmation$'
confirmation="$(xdotool search --onlyvisible --name '^Confirmation$' | head -n 1)"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $confirmation ]"
xdotool key Return

# It must end by itself; a watchdog ends it after 30 seconds otherwise.
(sleep 30 && echo "Kassando did not end after the confirmation" && kill "$app") &
started+=($!)
code=0
wait "$app" || code=$?
echo "Kassando ended with exit code $code"
[ "$code" -eq 0 ]
