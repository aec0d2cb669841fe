#!/usr/bin/env bash
# Where Kassando's start-up goes, beside the bare window of bench/startup.sh,
# in figures that do not depend on the machine's load:
#   - instructions executed (callgrind) on the main thread from the first
#     one, in the dynamic loader, until the window is exposed (right after it
#     is mapped), then in the first paint; and on the other threads (Qt's X
#     event reader, the session bus, Kassando's font loader), which run beside
#     the main thread;
#   - the files the process opens until then, and the Qt plugins among them
#     (strace).
# Each program runs in a private X server with openbox (bench/xsession.sh),
# with the probe libkassando_startupprobe.so preloaded: it ends the process
# once the window is exposed and painted.
#
# Usage: bench/startup-profile.sh [BUILD_DIR [OUT_DIR]]
#   BUILD_DIR  a build with the program and the benchmarks (default: build)
#   OUT_DIR    keeps the callgrind and strace files there, for
#              callgrind_annotate (default: a scratch folder, removed)
# Needs: valgrind, strace, Xvfb (xvfb), openbox, xprop (x11-utils).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
kassando="$build/app/kassando"
bare="$build/bench/bench_barewindow"
probe="$build/bench/libkassando_startupprobe.so"

for file in "$kassando" "$bare" "$probe"; do
    [ -e "$file" ] || { echo "missing $file: build it first (KASSANDO_BENCHMARKS=ON)" >&2; exit 1; }
done
for tool in valgrind strace; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work="$(mktemp -d)"
out="${2:-$work}"
mkdir -p "$out"
# shellcheck source=bench/xsession.sh
source "$root/bench/xsession.sh"
xsession_start_scoped

# The instruction count of callgrind parts: their "summary:" lines, added.
instructions() { awk '/^summary:/ { n += $2 } END { printf "%d", n }' "$@"; }

# The files an strace log shows opened, each once.
opened() { grep -v ENOENT "$1" | grep -o 'openat([^"]*"[^"]*"' | sed 's/.*"\(.*\)"/\1/' | sort -u; }

# profile NAME PROGRAM: prints "main-until-map main-first-paint other-threads
# files-opened plugin-files-opened". The main thread's parts are
# callgrind.NAME.1-01 and .2-01; the other threads' counts are those of the
# whole run, which ends with the first paint.
profile() {
    local name="$1" program="$2"
    rm -f "$out/callgrind.$name".* "$out/callgrind.$name"-*
    LD_PRELOAD="$probe" valgrind --tool=callgrind --separate-threads=yes \
        --callgrind-out-file="$out/callgrind.$name" "$program" >"$out/valgrind.$name.log" 2>&1
    LD_PRELOAD="$probe" strace -f -qq -e trace=openat -o "$out/strace.$name" "$program" >/dev/null 2>&1
    local others=("$out/callgrind.$name"-0[2-9])
    printf '%s %s %s %s %s\n' \
        "$(instructions "$out/callgrind.$name.1-01")" "$(instructions "$out/callgrind.$name.2-01")" \
        "$(instructions "${others[@]}")" \
        "$(opened "$out/strace.$name" | wc -l)" "$(opened "$out/strace.$name" | grep -c '/plugins/.*\.so$')"
}

read -r k_map k_paint k_other k_files k_plugins < <(profile kassando "$kassando")
read -r b_map b_paint b_other b_files b_plugins < <(profile bare "$bare")

awk -v km="$k_map" -v kp="$k_paint" -v ko="$k_other" -v kf="$k_files" -v kl="$k_plugins" \
    -v bm="$b_map" -v bp="$b_paint" -v bo="$b_other" -v bf="$b_files" -v bl="$b_plugins" 'BEGIN {
    printf "                   instructions, main thread       other     files    of them\n"
    printf "                   until the map   first paint     threads   opened   Qt plugins\n"
    printf "kassando           %11.1f M  %9.1f M  %8.1f M  %6d  %7d\n", km / 1e6, kp / 1e6, ko / 1e6, kf, kl
    printf "bench_barewindow   %11.1f M  %9.1f M  %8.1f M  %6d  %7d\n", bm / 1e6, bp / 1e6, bo / 1e6, bf, bl
    printf "kassando / bare    %11.3f x  %9.2f x\n", km / bm, kp / bp
    printf "all threads until the map: kassando %.1f M, bare %.1f M, %.3f x\n", (km + ko) / 1e6, (bm + bo) / 1e6, (km + ko) / (bm + bo)
}'
echo "Qt plugins opened by kassando and not by the bare window:"
comm -23 <(opened "$out/strace.kassando" | grep '/plugins/.*\.so$') <(opened "$out/strace.bare" | grep '/plugins/.*\.so$') |
    sed 's/^/  /'
if [ "$out" != "$work" ]; then
    echo "Profiles in $out: callgrind_annotate --inclusive=yes $out/callgrind.kassando.1-01"
fi
