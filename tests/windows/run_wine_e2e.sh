#!/usr/bin/env bash
# End to end under Wine: kassando.exe in an X server (Xvfb, openbox), its
# registered owner and organisation written into Wine's registry first.
# Types a count with real key events; reads the line totals and the grand
# total back from the count it copies to the clipboard by Ctrl+Maj+C (Wine hands the
# Windows clipboard to X, xclip reads it); opens the franc box by a click on
# the flag and the about box from the Aide menu, and reads what they show
# from screenshots (tesseract, French); asks to quit with Escape, answers
# the confirmation with Enter and checks that the program ends with exit
# code 0.
#   run_wine_e2e.sh KASSANDO.exe
# Needs wine64, Xvfb, openbox, xdotool, x11-utils, xclip, imagemagick and
# tesseract-ocr-fra.
set -euo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
[ -n "${DISPLAY:-}" ] || exec "$(dirname "$0")/with-xvfb.sh" bash "$0" "$@"
here="$(cd "$(dirname "$0")" && pwd)"
wine64=/usr/lib/wine/wine64
work="$(mktemp -d)"
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
started=()
finish() {
    local status=$? p
    for p in "${started[@]}"; do kill "$p" 2>/dev/null || true; done
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        for log in "$work"/*.log "$work"/*.txt; do [ -f "$log" ] && { echo "--- $(basename "$log")"; tail -n 40 "$log"; }; done
        [ -n "${KASSANDO_E2E_SHOTS:-}" ] && cp "$work"/*.png "$KASSANDO_E2E_SHOTS"/ 2>/dev/null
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

"$wine64" wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver -w
registration='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
"$wine64" reg add "$registration" /v RegisteredOwner /d "Jeanne Martin" /f /reg:64 >/dev/null
"$wine64" reg add "$registration" /v RegisteredOrganization /d "Boulangerie Durand" /f /reg:64 >/dev/null

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
within 20 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q \"window id\""

# The program, in a locale whose decimal separator is ".".
LC_ALL=C.UTF-8 "$wine64" "$program" >"$work/program.log" 2>&1 &
app=$!
started+=("$app")
within 60 xdotool search --onlyvisible --name '^Kassando v1\.1$'
window="$(xdotool search --onlyvisible --name '^Kassando v1\.1$' | head -n 1)"
xdotool windowactivate --sync "$window"
within 20 sh -c "[ \"\$(xdotool getactivewindow)\" = $window ]"
echo "Kassando is up under Wine (window $window)"

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | sort; }
# The window that appears after a command, among those named $1.
new_window() { # name, windows before
    comm -13 <(echo "$2") <(visible "$1") | head -n 1
}
# The text of a window, as a person reads it: its screenshot, enlarged, to
# tesseract.
read_window() { # window, name of the files
    import -window "$1" "$work/$2.png"
    convert "$work/$2.png" -filter Lanczos -resize 400% -colorspace Gray "$work/$2-large.png"
    tesseract "$work/$2-large.png" - -l fra 2>/dev/null | tee "$work/$2.txt"
}

# The focus starts in the 1-cent count with its "0" selected: type 12 over
# it; Tab to the 2-cent count, whose "0" is selected in turn, and type 3.
xdotool type --delay 80 12
xdotool key --delay 80 Tab
xdotool type --delay 80 3

# Copier le comptage by its shortcut: the clipboard holds the count with
# its totals.
xdotool key --delay 80 ctrl+shift+c
clipboard_has() {
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | grep -qF -- "$1"
}
within 20 clipboard_has "$(printf 'Pièce de 1 centime\t12\t0.12')"
clipboard_has "$(printf 'Pièce de 2 centimes\t3\t0.06')"
clipboard_has "$(printf 'Total en euros\t\t\t\t0.18')"
echo "The totals were read back: 0.12 + 0.06 = 0.18"

# A click on the flag: the franc box, captioned with the title, shows the
# total in francs (0.18 x 6.55957, cut to centimes).
before="$(visible '^Kassando v1\.1$')"
box_opened() { [ -n "$(new_window '^Kassando v1\.1$' "$before")" ]; }
xdotool mousemove --window "$window" 31 273 click 1 # the flag, in the window's design pixels
within 20 box_opened
box="$(new_window '^Kassando v1\.1$' "$before")"
sleep 0.5
read_window "$box" francs | grep -q "Valeur en Francs.*1[.,]18 FF"
xdotool key Return
box_closed() { ! visible '^Kassando v1\.1$' | grep -qx "$box"; }
within 20 box_closed
echo "The franc box showed 1.18 FF"

# Aide > A propos de...: the owner and organisation from Wine's registry.
# (A menu opens in its own time on a busy machine: one more try if the
# box did not come.)
xdotool windowactivate --sync "$window"
for attempt in 1 2 3; do
    xdotool key --delay 80 alt+a
    sleep 1
    xdotool key p
    within 10 xdotool search --onlyvisible --name '^A propos de\.\.\.$' && break
    xdotool key Escape
done
within 1 xdotool search --onlyvisible --name '^A propos de\.\.\.$'
about="$(xdotool search --onlyvisible --name '^A propos de\.\.\.$' | head -n 1)"
sleep 0.5
shown="$(read_window "$about" about)"
grep -q "Jeanne Martin" <<<"$shown"
grep -q "Boulangerie Durand" <<<"$shown"
xdotool key Return
within 20 sh -c "! xdotool search --onlyvisible --name '^A propos de\\.\\.\\.\$'"
echo "The about box showed the registered owner and organisation"

# Escape asks to close; Enter answers the confirmation with "Oui".
xdotool windowactivate --sync "$window"
xdotool key Escape
within 20 xdotool search --onlyvisible --name '^Confirmation$'
xdotool key Return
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
echo "1 passed, 0 failed"
