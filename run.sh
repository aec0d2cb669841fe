#!/usr/bin/env bash
# Installs what is missing, builds Kassando and starts it. Without a display
# (over SSH, say) it stops at once and says what it needs, before installing
# or building anything; QT_QPA_PLATFORM=offscreen builds and starts it with
# no window (Ctrl+C ends it). KASSANDO_JOBS limits the build's jobs.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh : Kassando s’ouvre dans une session de bureau (pas d’écran ici) ; QT_QPA_PLATFORM=offscreen bash run.sh le construit et le démarre sans fenêtre. / Kassando needs a desktop session (no display here); QT_QPA_PLATFORM=offscreen bash run.sh only builds and starts it, without a window." >&2
    exit 1
fi
source "$(dirname "$0")/scripts/setup.sh"
kassando_install_packages run
kassando_build "$kassando_root/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKASSANDO_BENCHMARKS=OFF
exec "$kassando_root/build/app/kassando" "$@"
