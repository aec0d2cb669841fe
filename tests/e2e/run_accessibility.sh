#!/usr/bin/env bash
# What a screen reader finds in every window of the program: starts the
# built program in a private X server with openbox and a session bus of its
# own, and runs check_accessibility.py on it (each box's text where a screen
# reader reads it, every changing text in the accessibility tree, the Tab
# walk of each window, the journal's filter keeping the focus).
#   run_accessibility.sh PROGRAM
# Needs what run_e2e.sh needs. Every process it starts is ended on the way out.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session.sh"
start_x 1280x900
start_session
start_program "$program"
/usr/bin/python3 "$here/check_accessibility.py" "$app"
