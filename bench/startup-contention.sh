#!/usr/bin/env bash
# What the second core is worth while a Qt program connects to the display:
# the construction time of a QApplication (bench_appobject) in the private X
# session of the start-up benchmarks, alone and beside a LOAD_MS busy load on
# another thread or in another process, alternately, RUNS times each; prints
# the medians. On a machine where the display exchange already keeps every
# core busy, work done aside during that time (Kassando's font configuration)
# slows the main thread by most of its own length.
#
# Usage: bench/startup-contention.sh [BUILD_DIR [RUNS [LOAD_MS]]]
#   BUILD_DIR  a build with the benchmarks (default: build)
#   RUNS       runs of each kind (default: 25)
#   LOAD_MS    the busy load, in milliseconds (default: 5)
# Needs: Xvfb (xvfb), openbox, xprop (x11-utils).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-25}"
load_ms="${3:-5}"
program="$build/bench/bench_appobject"
[ -x "$program" ] || { echo "missing $program: build it first (KASSANDO_BENCHMARKS=ON)" >&2; exit 1; }

work="$(mktemp -d)"
# shellcheck source=bench/xsession.sh
source "$root/bench/xsession.sh"
xsession_start_scoped

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

kinds=(none thread process)
for kind in "${kinds[@]}"; do "$program" "$kind" "$load_ms" >/dev/null 2>&1; done # warm-up
for ((i = 1; i <= runs; ++i)); do
    for kind in "${kinds[@]}"; do
        "$program" "$kind" "$load_ms" 2>/dev/null >>"$work/$kind"
        sleep 0.05
    done
done

echo "QApplication construction, median of $runs runs, on $(nproc) processors:"
for kind in "${kinds[@]}"; do
    case "$kind" in
    none) what="alone" ;;
    thread) what="beside a $load_ms ms load on a thread" ;;
    process) what="beside a $load_ms ms load in another process" ;;
    esac
    printf '  %-45s %6.2f ms\n' "$what" "$(median <"$work/$kind")"
done
