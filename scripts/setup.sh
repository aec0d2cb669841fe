#!/usr/bin/env bash
# Installs the Debian 12 packages Kassando needs, then configures and builds
# it. Sourced by run.sh and test.sh; $1 is "run" or "test" (kassando_install_packages
# also takes "windows": what scripts/windows.sh needs).
# Every step that needs root goes through kassando_as_root (sudo for a user).
# KASSANDO_JOBS (default: every core) is the number of jobs of every build
# and of every parallel test run.
set -euo pipefail

kassando_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kassando_jobs="${KASSANDO_JOBS:-$(nproc)}"
case "$kassando_jobs" in
'' | *[!0-9]* | 0 | 0*)
    echo "KASSANDO_JOBS must be a whole number of jobs, 1 or more (it is '$kassando_jobs')" >&2
    exit 2
    ;;
esac
export KASSANDO_JOBS="$kassando_jobs"

# To build and run the program.
kassando_packages=(
    g++ cmake ninja-build pkgconf
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    libqt6printsupport6    # printing the count: Qt's print preview and print dialog
    fonts-liberation   # Liberation Sans: the window font's metrics
    qt6-translations-l10n  # Qt's own texts (context menus, standard dialogs) in French
    libbenchmark-dev   # the micro-benchmarks in bench/
    libqt6sql6-sqlite  # the journal of closings: Qt SQL's SQLite driver (the default journal file)
    libqt6sql6-psql    # ... and its PostgreSQL driver (one journal shared by a shop's tills)
)
# To run the whole test suite.
kassando_test_packages=(
    xvfb openbox xdotool x11-utils     # the end-to-end test drives the real program in an X server
    dbus at-spi2-core python3-pyatspi  # ... and reads its fields through the accessibility tree
    xclip                              # ... and reads back the count it copied to the clipboard
    poppler-utils                      # pdftotext reads the printed page back from a PDF
    desktop-file-utils appstream       # validate the desktop entry and the AppStream metadata
    clang libclang-rt-14-dev           # the fuzzers (libFuzzer)
    dpkg-dev debhelper lintian         # build the Debian package and check it
    build-essential                    # ... which every Debian package build assumes (dpkg-checkbuilddeps asks it)
    valgrind                           # callgrind.h for the start-up probe built with the benchmarks
    weston qt6-wayland                 # the end-to-end run as a native Wayland client of a headless Weston
    python3                            # the French typography check of the texts beside the guide
    cups printer-driver-cups-pdf       # bench/preview.sh: a private CUPS server with a PDF queue
    postgresql                         # the journal's suite on a PostgreSQL server of its own
)
# To build the program for Windows (scripts/windows-qt.sh, scripts/windows.sh).
kassando_windows_packages=(
    g++-mingw-w64-x86-64-posix         # the cross-compiler: 64-bit Windows, C++ threads (posix model)
    dpkg-dev xz-utils                  # apt-get source and dpkg-source fetch and unpack Debian's qt6-base and sqlite3 sources
    tcl                                # tclsh makes SQLite's single-file source for Qt's SQLite driver
    nsis                               # makensis makes the installer
)
# To test the Windows program under Wine.
kassando_windows_test_packages=(
    wine64                             # runs the Windows suites, the program and its installer
    fonts-wine                         # Wine's own stand-ins for Windows' interface fonts
    imagemagick tesseract-ocr tesseract-ocr-fra  # the Wine end-to-end run reads its boxes from screenshots
)

# The packages among these that start a server of the machine's own when
# Debian installs them, and the systemd units they start and enable. The
# tests start private servers of their own (postgres-server.sh,
# bench/cupsserver.sh); the machine's are stopped and disabled again when
# kassando_install_packages installed them.
kassando_server_units=(
    "postgresql:postgresql.service"
    "cups:cups.service cups.socket cups.path"
)

# kassando_missing_packages run|test|windows: prints the packages of that
# set that are not installed, one a line.
kassando_missing_packages() {
    local wanted=("${kassando_packages[@]}")
    [ "${1:-run}" = test ] && wanted+=("${kassando_test_packages[@]}" "${kassando_windows_packages[@]}"
        "${kassando_windows_test_packages[@]}")
    [ "${1:-run}" = windows ] && wanted+=("${kassando_windows_packages[@]}")
    local p
    local -A seen=()
    for p in "${wanted[@]}"; do
        [ -n "${seen[$p]:-}" ] && continue # dpkg-dev serves two lists
        seen[$p]=1
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}

kassando_install_packages() {
    local missing=()
    mapfile -t missing < <(kassando_missing_packages "${1:-run}")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Missing Debian packages: ${missing[*]}"
    kassando_as_root apt-get update -q
    # What apt will do, dependencies included, before it does it.
    local plan
    plan="$(kassando_as_root env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get install --assume-no -q \
        --no-install-recommends "${missing[@]}" 2>&1 || true)"
    echo "$plan" | grep -E '^[0-9]+ upgraded|^Need to get|^After this operation' || {
        echo "$plan"
        echo "apt-get cannot install these packages" >&2
        return 1
    }
    kassando_apt_get install "${missing[@]}"
    kassando_quiet_servers "${missing[@]}"
}

# kassando_quiet_servers PACKAGE...: of the packages just installed, those
# that started a server of the machine's own (kassando_server_units) have it
# stopped and no longer started at boot. A server that was there before is
# left alone, since only packages that were missing are named.
kassando_quiet_servers() {
    local entry package units p
    for entry in "${kassando_server_units[@]}"; do
        package="${entry%%:*}" units="${entry#*:}"
        for p in "$@"; do
            [ "$p" = "$package" ] || continue
            if [ -d /run/systemd/system ]; then
                # shellcheck disable=SC2086 # the units are words
                if kassando_as_root systemctl disable --now --quiet $units; then
                    echo "Stopped the $package server that its package started, and disabled it at boot" \
                        "(the tests start their own); to use it: sudo systemctl enable --now ${units%% *}"
                else
                    echo "Warning: the $package server that its package started could not be stopped" \
                        "(systemctl disable --now $units)" >&2
                fi
            fi
            # Without systemd (a chroot, a container), invoke-rc.d started nothing.
        done
    done
}

# kassando_as_root COMMAND...: runs COMMAND as root, through sudo if needed.
kassando_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "This step needs root: $*" >&2
        echo "Run it as root, or install sudo and give this user the right to use it." >&2
        return 1
    fi
}

# kassando_apt_get COMMAND ARGS...: apt-get without questions or recommends.
kassando_apt_get() {
    kassando_as_root env DEBIAN_FRONTEND=noninteractive apt-get "$1" -y -q --no-install-recommends "${@:2}"
}

# kassando_build DIR [cmake options...]
kassando_build() {
    local dir="$1"; shift
    cmake -S "$kassando_root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel "$kassando_jobs"
}

# kassando_sanitized COMMAND...: runs COMMAND with the sanitizers' run-time
# options: the first error stops the program with a stack trace; leaks count.
kassando_sanitized() {
    ASAN_OPTIONS="halt_on_error=1:print_stacktrace=1:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1" \
        UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" "$@"
}
