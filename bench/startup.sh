#!/usr/bin/env bash
# Start-up figures of Kassando as a whole process, beside the toolkit's floor:
# bench_barewindow, a QApplication whose one window is a QLineEdit holding
# "0", titled "bare", 652 x 345 (Kassando's outer size), shown, exec().
#   - time from the fork to the first MapNotify of the program's window, in
#     milliseconds (the moment the window manager puts it on screen);
#   - peak memory (the process's high-water resident set, VmHWM), in MB;
#   - the CPU time the process used until the map, all the threads still
#     running then (Kassando's font loader has ended by then and is not
#     counted): it depends less than the wall-clock time on what else the
#     machine is doing.
# Both programs run in a private X server with openbox (bench/xsession.sh),
# alternately, RUNS times each after one warm-up run each; the medians are
# compared with the goal: Kassando within 1.05 times the bare window's time.
#
# Usage: bench/startup.sh [BUILD_DIR [RUNS]]
#   BUILD_DIR  a build with the program and the benchmarks (default: build)
#   RUNS       measured runs of each program, at least 9 (default: 11)
# Needs: Xvfb (xvfb), openbox, xdotool, xev and xprop (x11-utils), stdbuf
# (coreutils).
# Exit status: 0 when the figures were measured, whether or not they meet the
# goal (the last line says); 1 when they could not be measured.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-11}"
kassando="$build/app/kassando"
bare="$build/bench/bench_barewindow"
kassando_title='^Kassando v1\.1$'
bare_title='^bare$'
goal_ratio=1.05
settle_seconds=1 # after the window maps: the first paint and idle
window_timeout_ms=20000

[ "$runs" -ge 9 ] || { echo "at least 9 runs of each program" >&2; exit 1; }
for program in "$kassando" "$bare"; do
    [ -x "$program" ] || { echo "missing $program: build it first (KASSANDO_BENCHMARKS=ON)" >&2; exit 1; }
done
for tool in xdotool xev stdbuf; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work="$(mktemp -d)"
# shellcheck source=bench/xsession.sh
source "$root/bench/xsession.sh"
xev_pid=""
program_pid=""
cleanup() {
    local pid
    for pid in "$program_pid" "$xev_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    xsession_stop
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
xsession_start

# The moment a window maps is read from the X server's own notices, not by
# polling: xev reports every change below the root window as it happens,
# and a read that waits on its output costs the measured program no CPU.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
xev_pid=$!
exec {events}<"$work/events"
sleep 0.5 # xev selects its events

now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# Forgets the notices of earlier runs.
drain() { while read -r -t 0.2 -u "$events" _; do :; done; }

# The CPU time the process has used so far, all its threads, in microseconds.
cpu_us() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%d", ns / 1000 }'; }

# measure PROGRAM TITLE: prints "milliseconds kilobytes cpu-milliseconds"
# for one run, the times to a tenth of a millisecond.
measure() {
    local program="$1" title="$2" start mapped="" cpu="" peak line
    drain
    start=$(now_us)
    "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    while [ -z "$mapped" ]; do
        if read -r -t 1 -u "$events" line; then
            # "MapNotify event, ..." then a line that says "override NO" for
            # an ordinary top-level window (menus and tooltips say YES): the
            # window manager's frame around the program's window.
            if [[ "$line" == "MapNotify event"* ]]; then
                local when
                when=$(now_us)
                read -r -t 1 -u "$events" line || true
                if [[ "$line" == *"override NO"* ]]; then
                    mapped=$when
                    cpu=$(cpu_us "$program_pid")
                fi
            fi
        elif ! kill -0 "$program_pid" 2>/dev/null; then
            echo "$program ended before showing its window:" >&2
            cat "$work/program.log" >&2
            return 1
        elif [ $(($(now_us) - start)) -gt $((window_timeout_ms * 1000)) ]; then
            echo "$program showed no window within $window_timeout_ms ms" >&2
            return 1
        fi
    done
    sleep "$settle_seconds"
    if ! xdotool search --onlyvisible --pid "$program_pid" --name "$title" >/dev/null 2>&1; then
        echo "the first window mapped was not that of $program" >&2
        return 1
    fi
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$program_pid/status")
    # Kassando asks before it closes; a signal ends it without asking.
    kill -TERM "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    awk -v us="$((mapped - start))" -v kb="$peak" -v cpu="$cpu" 'BEGIN { printf "%.1f %d %.1f\n", us / 1000, kb, cpu / 1000 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Display $DISPLAY, openbox${bus_pid:+, own session bus}; $runs runs of each program after one warm-up run each."
echo "Load average at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors (figures are only comparable on a quiet machine)."
measure "$kassando" "$kassando_title" >/dev/null
measure "$bare" "$bare_title" >/dev/null
: >"$work/kassando"
: >"$work/bare"
for ((i = 1; i <= runs; ++i)); do
    measure "$kassando" "$kassando_title" >"$work/kassando.last"
    measure "$bare" "$bare_title" >"$work/bare.last"
    cat "$work/kassando.last" >>"$work/kassando"
    cat "$work/bare.last" >>"$work/bare"
    read -r k_run_ms k_run_kb k_run_cpu <"$work/kassando.last"
    read -r b_run_ms b_run_kb b_run_cpu <"$work/bare.last"
    printf 'run %2d: kassando %6s ms %6s kB (CPU %5s ms), bare window %6s ms %6s kB (CPU %5s ms)\n' "$i" \
        "$k_run_ms" "$k_run_kb" "$k_run_cpu" "$b_run_ms" "$b_run_kb" "$b_run_cpu"
done
echo "Load average at end: $(cut -d' ' -f1-3 /proc/loadavg)."

k_ms=$(cut -d' ' -f1 "$work/kassando" | median)
b_ms=$(cut -d' ' -f1 "$work/bare" | median)
k_kb=$(cut -d' ' -f2 "$work/kassando" | median)
b_kb=$(cut -d' ' -f2 "$work/bare" | median)
k_cpu=$(cut -d' ' -f3 "$work/kassando" | median)
b_cpu=$(cut -d' ' -f3 "$work/bare" | median)

awk -v km="$k_ms" -v bm="$b_ms" -v kk="$k_kb" -v bk="$b_kb" -v kc="$k_cpu" -v bc="$b_cpu" -v goal="$goal_ratio" 'BEGIN {
    ratio = km / bm
    printf "\nMedians            to first map    peak memory   CPU time to first map\n"
    printf "kassando           %8.1f ms     %7.1f MB    %8.1f ms\n", km, kk / 1024, kc
    printf "bench_barewindow   %8.1f ms     %7.1f MB    %8.1f ms\n", bm, bk / 1024, bc
    printf "kassando / bare    %8.3f x      %+7.1f MB    %8.3f x\n", ratio, (kk - bk) / 1024, kc / bc
    printf "Goal (time <= %.2f x the bare window): %s\n", goal, ratio <= goal ? "met" : "MISSED"
}'
