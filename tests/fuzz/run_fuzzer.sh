#!/usr/bin/env bash
# Runs one libFuzzer target as a ctest test:
#   run_fuzzer.sh FUZZER SEEDS REGRESSIONS WORK SECONDS
# First every input kept from an earlier failure (REGRESSIONS) must pass;
# then the target fuzzes for SECONDS from the seed corpus (SEEDS), growing a
# corpus of its own in WORK. libFuzzer's full log stays in WORK/log.txt;
# this prints its final figures, and on a failure the end of the log and the
# input that failed, to be kept in REGRESSIONS.
set -euo pipefail
fuzzer="$1" seeds="$2" regressions="$3" work="$4" seconds="$5"

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"

shopt -s nullglob
kept=("$regressions"/*)
if [ ${#kept[@]} -gt 0 ]; then
    echo "Replaying ${#kept[@]} kept input(s) from $regressions"
    "$fuzzer" "${kept[@]}" >"$work/replay.txt" 2>&1 || {
        tail -n 40 "$work/replay.txt"
        exit 1
    }
fi

status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "$seeds" >"$work/log.txt" 2>&1 || status=$?

grep -E '^(stat::|Done [0-9]+ runs)' "$work/log.txt" || true
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/log.txt"
    echo "Failing input(s), to keep in $regressions once mended:"
    ls -l "$work/artifacts"
    exit "$status"
fi
echo "$(ls "$work/corpus" | wc -l) inputs in the grown corpus"
