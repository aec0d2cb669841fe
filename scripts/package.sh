#!/usr/bin/env bash
# Builds Kassando's Debian package from this tree. Installs what
# debian/control asks for to build it when missing, copies the tree (its
# files under version control, plus new ones not ignored) into build-deb/
# and builds there, so nothing is written beside the tree or into its other
# build folders. The .deb, its debug symbols, .buildinfo and .changes land in
# build-deb/.
#   bash scripts/package.sh
# DEB_BUILD_OPTIONS=nocheck leaves out the test suites (not even built); by
# default the fast ones run, headless, during the build.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

# dpkg-buildpackage and dpkg-checkbuilddeps come with dpkg-dev.
dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q "install ok installed" || {
    kassando_as_root apt-get update -q
    kassando_apt_get install dpkg-dev
}
profiles=() check_profiles=()
# (dpkg-checkbuilddeps spells the profile option -P.)
case " ${DEB_BUILD_OPTIONS:-} " in *" nocheck "*) profiles=(--build-profiles=nocheck) check_profiles=(-P nocheck) ;; esac
if ! (cd "$kassando_root" && dpkg-checkbuilddeps "${check_profiles[@]}" 2>/dev/null); then
    kassando_as_root apt-get update -q
    (cd "$kassando_root" && kassando_apt_get build-dep "${profiles[@]}" ./)
fi

version="$(cd "$kassando_root" && dpkg-parsechangelog --show-field Version)"
out="$kassando_root/build-deb"
src="$out/kassando-${version%-*}"
rm -rf "$out"
mkdir -p "$src"
if git -C "$kassando_root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$kassando_root" && git ls-files -z --cached --others --exclude-standard) |
        (cd "$kassando_root" && while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done) |
        tar -C "$kassando_root" --null --files-from=- -cf - | tar -C "$src" -xf -
else
    # Not a git clone (an unpacked archive): everything but the build folders.
    tar -C "$kassando_root" --exclude='./build*' -cf - . | tar -C "$src" -xf -
fi

cd "$src"
# KASSANDO_JOBS jobs, for the build and the suites (debian/rules reads parallel=).
dpkg-buildpackage --build=binary --no-sign --jobs="$kassando_jobs" "${profiles[@]}"
ls -l "$out"/*.deb
