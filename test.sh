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
# Runs as root or as a user with sudo; KASSANDO_JOBS (default: every core)
# limits every build and every parallel test run. It first says what it will
# install and start, and how much disk it takes.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

# ---- Before anything is installed ----------------------------------------------
# The package check installs and purges a kassando package of its own: one
# already installed is never touched, so the run stops here unless told to
# leave that part out.
package_install="${KASSANDO_PACKAGE_INSTALL:-yes}"
installed_kassando="$(dpkg-query -W -f='${db:Status-Status}, version ${Version}' kassando 2>/dev/null || true)"
case "$installed_kassando" in
"" | not-installed*) installed_kassando="" ;;
esac
if [ -n "$installed_kassando" ] && [ "$package_install" != no ]; then
    cat >&2 <<EOF
A kassando package is on this machine (${installed_kassando}).
The test command installs the package it builds and purges it afterwards, so
it would replace yours and then remove it. Either remove it first (your
closings and settings in your home folder stay):
    sudo apt purge kassando
or leave out the package's installation (it is still built and checked by
lintian and for its contents):
    KASSANDO_PACKAGE_INSTALL=no bash test.sh
EOF
    exit 1
fi

# The Windows Qt's folder is known once its tools are installed; its cache now.
qt_prefix="$(bash "$kassando_root/scripts/windows-qt.sh" --prefix 2>/dev/null || true)"
qt_cache="$(bash "$kassando_root/scripts/windows-qt.sh" --cache)"
cat <<EOF
== Kassando's test command, with $kassando_jobs jobs (KASSANDO_JOBS)
It will:
 - install the Debian packages it lacks (apt says which below), among them
   the servers postgresql and cups: Debian starts them when it installs them,
   and this command stops and disables them again at once (the tests start
   private servers of their own, stopped when they end: a PostgreSQL server on
   a socket in /tmp, X servers, a Weston and a Wine session);
 - build in build-test, build-asan, build-fuzz, build-deb and build-windows
   beside this file (about 4.1 GB);
EOF
if [ -n "$qt_prefix" ] && [ -f "$qt_prefix/.complete" ]; then
    echo " - take the static Qt for Windows from its cache: $qt_prefix"
else
    echo " - build, once, the static Qt for Windows into $qt_cache (KASSANDO_CACHE; about 0.7 GB, reused by later runs)"
fi
if [ "$package_install" = no ]; then
    echo " - build the kassando package and check it, without installing it (KASSANDO_PACKAGE_INSTALL=no)"
else
    echo " - install the kassando package it builds, start it, and purge it again."
fi
echo "On a fresh Debian 12: 621 packages, 2.7 GB on disk (and 0.6 GB of downloads), 8 GB in all; the README gives the times."
free_kib="$(df --output=avail -k "$kassando_root" | tail -n 1)"
if [ "$free_kib" -lt $((8 * 1024 * 1024)) ]; then
    echo "Warning: only $((free_kib / 1024)) MB free beside $kassando_root." >&2
fi

# ---- The run ---------------------------------------------------------------------
kassando_install_packages test

kassando_build "$kassando_root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKASSANDO_WERROR=ON
ctest --test-dir "$kassando_root/build-test" --output-on-failure --timeout 600

kassando_build "$kassando_root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DKASSANDO_SANITIZE=ON \
    -DKASSANDO_BENCHMARKS=OFF -DKASSANDO_WERROR=ON
kassando_sanitized ctest --test-dir "$kassando_root/build-asan" --output-on-failure --timeout 600

kassando_build "$kassando_root/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKASSANDO_FUZZ=ON -DKASSANDO_WERROR=ON
ctest --test-dir "$kassando_root/build-fuzz" --verbose --parallel "$((kassando_jobs < 2 ? 1 : 2))" --timeout 600

DEB_BUILD_OPTIONS=nocheck bash "$kassando_root/scripts/package.sh"
if [ "$package_install" = no ]; then
    bash "$kassando_root/scripts/check-package.sh" --no-install
else
    bash "$kassando_root/scripts/check-package.sh"
fi

# The Windows program: its static Qt (built once, then taken from the cache
# outside the clone), the program, its suites and its installer, all run
# under Wine.
bash "$kassando_root/scripts/windows.sh"
ctest --test-dir "$kassando_root/build-windows" --output-on-failure --parallel "$kassando_jobs" --timeout 600

[ "$package_install" = no ] &&
    echo "Left out: the kassando package was not installed, started or purged (KASSANDO_PACKAGE_INSTALL=no)."
echo "== Kassando's test command: every step passed"
