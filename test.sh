#!/usr/bin/env bash
# Installs what is missing, then runs the whole test suite under ctest three
# ways: on a build with warnings as errors; again with every target built
# with AddressSanitizer and UndefinedBehaviorSanitizer; and the libFuzzer
# targets of the number text rules, about a minute each. Then builds the
# Debian package (without running the suites a second time) and checks it:
# lintian, installed on this machine, started, validated, driven end to end,
# purged without a trace. Last, the Windows program, built by
# scripts/windows.sh (its static Qt comes from a cache outside the clone, or
# is built first), with its suites, its end-to-end run and its installer
# under Wine. (The Wayland run is one of the Linux build's tests.)
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
kassando_install_packages test

kassando_build "$kassando_root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKASSANDO_WERROR=ON
ctest --test-dir "$kassando_root/build-test" --output-on-failure --timeout 600

kassando_build "$kassando_root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DKASSANDO_SANITIZE=ON \
    -DKASSANDO_BENCHMARKS=OFF -DKASSANDO_WERROR=ON
kassando_sanitized ctest --test-dir "$kassando_root/build-asan" --output-on-failure --timeout 600

kassando_build "$kassando_root/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKASSANDO_FUZZ=ON -DKASSANDO_WERROR=ON
ctest --test-dir "$kassando_root/build-fuzz" --verbose --parallel 2 --timeout 600

DEB_BUILD_OPTIONS=nocheck bash "$kassando_root/scripts/package.sh"
bash "$kassando_root/scripts/check-package.sh"

# The Windows program: its static Qt (built once, then taken from the cache
# outside the clone), the program, its suites and its installer, all run
# under Wine.
bash "$kassando_root/scripts/windows.sh"
ctest --test-dir "$kassando_root/build-windows" --output-on-failure --parallel "$(nproc)" --timeout 600
