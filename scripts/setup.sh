#!/usr/bin/env bash
# Installs the Debian 12 packages Kassando needs, then configures and builds
# it. Sourced by run.sh and test.sh; $1 is "run" or "test".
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
    python3                            # the French typography check of the texts beside the guide
    postgresql                         # the journal's suite on a PostgreSQL server of its own
)

kassando_install_packages() {
    local wanted=("${kassando_packages[@]}")
    [ "${1:-run}" = test ] && wanted+=("${kassando_test_packages[@]}")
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
