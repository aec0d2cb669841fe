#!/usr/bin/env bash
# Installs what is missing, builds Kassando and starts it.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
kassando_install_packages run
kassando_build "$kassando_root/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKASSANDO_BENCHMARKS=OFF
exec "$kassando_root/build/app/kassando" "$@"
