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
source "$here/session.sh"
# Its settings (the closing's shop, till and float) and its data (the
# journal of closings) go to the session's own folders.
start_x 1024x768
echo "X server on $DISPLAY"
start_session
start_program "$program"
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
