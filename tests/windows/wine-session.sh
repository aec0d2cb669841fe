#!/usr/bin/env bash
# The X server the Windows suites share under Wine: Wine's desktop process
# keeps the display it was started with for as long as the Wine prefix runs,
# so every program of one prefix must use the same X server. ctest starts it
# before the suites and stops it after them (the wine_session fixture).
#   wine-session.sh start|stop WINEPREFIX
# While it runs, WINEPREFIX.display names its display; wine-run.sh takes it.
set -euo pipefail
command="$1"
export WINEPREFIX="$2"
session="$WINEPREFIX.display"

stop() {
    if [ -f "$session" ]; then
        read -r display xvfb <"$session"
        DISPLAY="$display" /usr/lib/wine/wineserver -k 2>/dev/null || true
        kill "$xvfb" 2>/dev/null || true
        rm -f "$session"
    fi
}

case "$command" in
stop) stop ;;
start)
    stop
    for attempt in 1 2 3 4 5 6 7 8; do
        n=$((100 + RANDOM % 800))
        [ -e "/tmp/.X$n-lock" ] && continue
        # Detached from ctest's pipes, so that ctest does not wait for it.
        setsid Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset </dev/null >/dev/null 2>&1 &
        xvfb=$!
        for _ in $(seq 50); do
            [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb" ] && xdpyinfo -display ":$n" >/dev/null 2>&1 && break
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.2
        done
        if kill -0 "$xvfb" 2>/dev/null && [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb" ]; then
            echo ":$n $xvfb" >"$session"
            echo "X server for the Windows suites on :$n"
            exit 0
        fi
        kill "$xvfb" 2>/dev/null || true
    done
    echo "wine-session.sh: no free display" >&2
    exit 1
    ;;
esac
