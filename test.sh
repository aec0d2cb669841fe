#!/usr/bin/env bash
# Installs what is missing, builds Kassando with warnings as errors and runs
# the whole test suite under ctest.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
kassando_install_packages test
kassando_build "$kassando_root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKASSANDO_WERROR=ON
ctest --test-dir "$kassando_root/build-test" --output-on-failure --timeout 600
