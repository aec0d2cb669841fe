#!/usr/bin/env bash
# Runs a command with an X server of its own (Xvfb on a free display, picked
# as the end-to-end test picks one), ended with the command.
#   with-xvfb.sh COMMAND [ARGUMENTS...]
set -euo pipefail
for attempt in 1 2 3 4 5 6 7 8; do
    n=$((100 + RANDOM % 800))
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb" ] && xdpyinfo -display ":$n" >/dev/null 2>&1 && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$xvfb" 2>/dev/null && [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb" ]; then
        code=0
        DISPLAY=":$n" "$@" || code=$?
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        exit "$code"
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
done
echo "with-xvfb.sh: no free display" >&2
exit 1
