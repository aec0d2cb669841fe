#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix of its own, once per install
# mode (for the current user, for all users): a silent install puts the
# program, its guide, its font, the Start-menu entry and the uninstaller's
# registration in place; the installed program starts and shows its window;
# the silent uninstall leaves nothing behind (files, entry, registry keys).
#   run_installer.sh SETUP.exe
# Needs wine64, Xvfb and xdotool.
set -euo pipefail
# One X server for the whole run: Wine's desktop process keeps the display it
# was started with.
[ -n "${DISPLAY:-}" ] || exec "$(dirname "$0")/with-xvfb.sh" bash "$0" "$@"
setup="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
wine64=/usr/lib/wine/wine64
work="$(mktemp -d)"
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
finish() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

"$wine64" wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver -w
user_profile="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}"
[ -d "$user_profile" ] || user_profile="$(ls -d "$WINEPREFIX"/drive_c/users/* | grep -v Public | head -n 1)"

reg_has() { # ROOT\KEY
    "$wine64" reg query "$1" /reg:64 >/dev/null 2>&1
}
fail() { echo "installer test: $*"; exit 1; }

for mode in CurrentUser AllUsers; do
    if [ "$mode" = CurrentUser ]; then
        folder="$user_profile/AppData/Local/Programs/Kassando"
        menu="$user_profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
        root=HKCU
    else
        folder="$WINEPREFIX/drive_c/Program Files/Kassando"
        menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
        root=HKLM
    fi
    key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kassando"

    "$wine64" "$setup" /S "/$mode"
    /usr/lib/wine/wineserver -w
    for file in kassando.exe desinstaller.exe LICENCE.txt LISEZMOI.txt help/Kassando.html \
        fonts/LiberationSans-Regular.ttf translations/qtbase_fr.qm; do
        [ -f "$folder/$file" ] || fail "$mode: $file was not installed in $folder"
    done
    [ -f "$menu/Kassando, comptage de caisse.lnk" ] || fail "$mode: no Start-menu entry in $menu"
    reg_has "$key" || fail "$mode: the uninstaller is not registered under $key"
    "$wine64" reg query "$key" /v UninstallString /reg:64 | grep -q 'desinstaller.exe' ||
        fail "$mode: no uninstall command"
    echo "$mode: installed in $folder, entry in the Start menu, uninstaller registered"

    # The installed program starts and shows its window.
    bash -c '
        "$0" "$1" & app=$!
        for _ in $(seq 150); do
            xdotool search --onlyvisible --name "^Kassando v1\.1$" >/dev/null 2>&1 && break
            sleep 0.2
        done
        found=$(xdotool search --onlyvisible --name "^Kassando v1\.1$" 2>/dev/null | head -n 1)
        kill "$app" 2>/dev/null; /usr/lib/wine/wineserver -k 2>/dev/null
        [ -n "$found" ]' "$wine64" "$folder/kassando.exe" || fail "$mode: the installed program showed no window"
    echo "$mode: the installed program started"

    # The uninstaller copies itself aside and runs from there: wait for it.
    "$wine64" "$folder/desinstaller.exe" /S "/$mode"
    /usr/lib/wine/wineserver -w
    [ ! -e "$folder" ] || fail "$mode: left behind: $(cd "$folder" && find . | head)"
    [ ! -e "$menu/Kassando, comptage de caisse.lnk" ] || fail "$mode: the Start-menu entry is still there"
    ! reg_has "$key" || fail "$mode: the uninstaller is still registered"
    ! reg_has "$root\\Software\\Kassando" || fail "$mode: Kassando's key is still in the registry"
    echo "$mode: uninstalled, nothing left"
done
echo "1 passed, 0 failed"
