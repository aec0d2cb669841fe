#!/usr/bin/env bash
# Installs the Debian 12 packages Kassando needs, then configures and builds
# it. Sourced by run.sh and test.sh; $1 is "run" or "test" (kassando_install_packages
# also takes "windows": what scripts/windows.sh needs).
set -euo pipefail

kassando_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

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

kassando_install_packages() {
    local wanted=("${kassando_packages[@]}")
    [ "${1:-run}" = test ] && wanted+=("${kassando_test_packages[@]}" "${kassando_windows_packages[@]}"
        "${kassando_windows_test_packages[@]}")
    [ "${1:-run}" = windows ] && wanted+=("${kassando_windows_packages[@]}")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    kassando_as_root apt-get update -q
    kassando_apt_get install "${missing[@]}"
}

# kassando_as_root COMMAND...: runs COMMAND as root, through sudo if needed.
kassando_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# kassando_apt_get COMMAND ARGS...: apt-get without questions or recommends.
kassando_apt_get() {
    kassando_as_root env DEBIAN_FRONTEND=noninteractive apt-get "$1" -y -q --no-install-recommends "${@:2}"
}

# kassando_build DIR [cmake options...]
kassando_build() {
    local dir="$1"; shift
    cmake -S "$kassando_root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}

# kassando_sanitized COMMAND...: runs COMMAND with the sanitizers' run-time
# options: the first error stops the program with a stack trace; leaks count.
kassando_sanitized() {
    ASAN_OPTIONS="halt_on_error=1:print_stacktrace=1:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1" \
        UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" "$@"
}
