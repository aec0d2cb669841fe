#!/usr/bin/env bash
# Builds Kassando for 64-bit Windows on Debian: the static Qt for Windows
# when its cache is missing (scripts/windows-qt.sh), the build's tools for
# this machine (picture embedder, icon writer), then the program and its
# test suites with the "windows" preset, which makes the installer too.
# Leaves
#   build-windows/kassando.exe                    the program, one static executable
#   build-windows/help/, build-windows/fonts/     its guide and its font, beside it
#   build-windows/kassando-setup-<version>.exe    the installer
# Run the Windows suites afterwards with: ctest --preset windows
# KASSANDO_JOBS (default: every core) limits the jobs of each build; the
# static Qt goes to KASSANDO_CACHE (see scripts/windows-qt.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/setup.sh"
jobs="$kassando_jobs" # KASSANDO_JOBS, checked by setup.sh
kassando_install_packages windows

KASSANDO_WINDOWS_QT="$(bash "$root/scripts/windows-qt.sh")"
export KASSANDO_WINDOWS_QT
echo "Qt for Windows: $KASSANDO_WINDOWS_QT"

cmake -S "$root" -B "$root/build-windows/host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DKASSANDO_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-windows/host" --parallel "$jobs" --target kassando_embedpictures kassando_makeicon

cd "$root"
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$jobs"

ls -l "$root"/build-windows/kassando.exe "$root"/build-windows/kassando-setup-*.exe
