#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: ctest's emulator for the
# Windows build (cmake/windows/Program.cmake), and the Wine scripts' way to
# start a program.
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
#
# - The Wine prefix is the build's own (WINEPREFIX, by default wine/ in the
#   build folder beside the program), made on first use without Mono or
#   Gecko, which nothing here needs.
# - Wine hands Windows programs no QT_* variable, but passes WINEQT_* ones
#   without the WINE; every QT_* variable is passed that way.
# - QTest writes to the debugger channel under Wine, so the suites' output is
#   sent to stderr (QT_FORCE_STDERR_LOGGING), which reaches the terminal.
# - Wine draws even the offscreen programs' hidden message windows through
#   an X server: the one ctest started for the prefix (wine-session.sh), or
#   one of its own for this run.
set -euo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
wine64=/usr/lib/wine/wine64 # Debian 12 keeps it off PATH
export WINEPREFIX="${WINEPREFIX:-$(dirname "$program")/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# The X server of the prefix's session (wine-session.sh) when ctest started
# one; else one for this run alone.
if [ -z "${DISPLAY:-}" ] && [ -f "$WINEPREFIX.display" ]; then
    read -r DISPLAY _ <"$WINEPREFIX.display"
    export DISPLAY
fi
# One first start at a time makes the prefix; the others wait for it.
if [ ! -f "$WINEPREFIX/.made" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 8>"$WINEPREFIX.lock"
    flock 8
    if [ ! -f "$WINEPREFIX/.made" ]; then
        "$wine64" wineboot --init >/dev/null 2>&1
        /usr/lib/wine/wineserver -w
        touch "$WINEPREFIX/.made"
    fi
    flock -u 8
fi

export WINEQT_FORCE_STDERR_LOGGING=1
while IFS='=' read -r name _; do
    [[ "$name" == QT_* ]] && export "WINE$name=${!name}"
done < <(env)

if [ -z "${DISPLAY:-}" ]; then
    exec "$(dirname "${BASH_SOURCE[0]}")/with-xvfb.sh" "$wine64" "$program" "$@"
fi
exec "$wine64" "$program" "$@"
