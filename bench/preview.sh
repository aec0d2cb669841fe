#!/usr/bin/env bash
# How long the print preview takes to appear, as a cashier meets it: the
# program is started with a CUPS server that has two queues, left alone for a
# few seconds (as while the till is counted), then Ctrl+P; the time from the
# key to the map of the preview's window, for the first opening and for a
# second one after Escape.
#   - The key is sent with xdotool (its own start, about 2 ms, is counted);
#     the map is read from the X server's notices (xev), as bench/startup.sh
#     reads the main window's.
#   - CUPS: a private cupsd on a socket in a scratch folder
#     (bench/cupsserver.sh), queues "PDF" (cups-pdf) and "Bureau".
# Both the program and cupsd run on this machine: the figures are for a
# quiet one.
#
# Usage: bench/preview.sh [BUILD_DIR [RUNS [COUNTING_SECONDS]]]
#   BUILD_DIR         a build with the program (default: build)
#   RUNS              program starts, at least 5 (default: 11)
#   COUNTING_SECONDS  between the window's map and Ctrl+P (default: 3)
# Needs: Xvfb, openbox, xdotool, xev and xprop (x11-utils), stdbuf, cups,
# printer-driver-cups-pdf.
# Exit status: 0 when the figures were measured, 1 when they could not be.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-11}"
counting="${3:-3}"
kassando="$build/app/kassando"
preview_title='^Aperçu avant impression$'
window_timeout_ms=20000

[ "$runs" -ge 5 ] || { echo "at least 5 runs" >&2; exit 1; }
[ -x "$kassando" ] || { echo "missing $kassando: build it first" >&2; exit 1; }
for tool in xdotool xev stdbuf; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work="$(mktemp -d)"
# shellcheck source=bench/xsession.sh
source "$root/bench/xsession.sh"
# shellcheck source=bench/cupsserver.sh
source "$root/bench/cupsserver.sh"
xev_pid=""
program_pid=""
cleanup() {
    local pid
    for pid in "$program_pid" "$xev_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    xsession_stop
    cups_stop
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cups_start
xsession_start

mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
xev_pid=$!
exec {events}<"$work/events"
sleep 0.5 # xev selects its events

now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }
drain() { while read -r -t 0.2 -u "$events" _; do :; done; }

# Waits for the map of an ordinary top-level window (its frame: openbox's,
# "override NO"; menus and tooltips say YES); prints the moment.
wait_map() {
    local line deadline
    deadline=$(($(now_us) + window_timeout_ms * 1000))
    while [ "$(now_us)" -lt "$deadline" ]; do
        if read -r -t 1 -u "$events" line && [[ "$line" == "MapNotify event"* ]]; then
            local when
            when=$(now_us)
            read -r -t 1 -u "$events" line || true
            if [[ "$line" == *"override NO"* ]]; then
                echo "$when"
                return 0
            fi
        fi
    done
    echo "no window mapped within $window_timeout_ms ms" >&2
    return 1
}

# open_preview: Ctrl+P to the preview's map, in milliseconds; then Escape.
open_preview() {
    local start mapped
    drain
    start=$(now_us)
    xdotool key ctrl+p
    mapped=$(wait_map) || return 1
    xdotool search --sync --onlyvisible --name "$preview_title" >/dev/null
    awk -v us="$((mapped - start))" 'BEGIN { printf "%.1f\n", us / 1000 }'
    xdotool key Escape
    local tries=0
    while xdotool search --onlyvisible --name "$preview_title" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || { echo "the preview did not close" >&2; return 1; }
        sleep 0.05
    done
}

measure() {
    local first second
    drain
    "$kassando" >"$work/program.log" 2>&1 &
    program_pid=$!
    wait_map >/dev/null
    local window
    window=$(xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Kassando' | head -n 1)
    xdotool windowactivate --sync "$window"
    sleep "$counting"
    first=$(open_preview)
    sleep 1
    xdotool windowactivate --sync "$window"
    second=$(open_preview)
    kill -TERM "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    echo "$first $second"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Display $DISPLAY, openbox; CUPS at $CUPS_SERVER with $(lpstat -p | wc -l) queues (default $(lpstat -d | sed 's/.*: //'))."
echo "$runs runs after one warm-up run; Ctrl+P $counting s after the window maps."
echo "Load average at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors."
measure >/dev/null
: >"$work/times"
for ((i = 1; i <= runs; ++i)); do
    measure >"$work/last"
    cat "$work/last" >>"$work/times"
    read -r first second <"$work/last"
    printf 'run %2d: first opening %7s ms, second %7s ms\n' "$i" "$first" "$second"
done
echo "Load average at end: $(cut -d' ' -f1-3 /proc/loadavg)."
first=$(cut -d' ' -f1 "$work/times" | median)
second=$(cut -d' ' -f2 "$work/times" | median)
worst=$(cut -d' ' -f1 "$work/times" | sort -g | tail -n 1)
printf '\nMedians: first opening %.1f ms (slowest %.1f ms), second opening %.1f ms\n' "$first" "$worst" "$second"
awk -v f="$first" 'BEGIN { printf "Goal (first opening under 200 ms): %s\n", f < 200 ? "met" : "MISSED" }'
