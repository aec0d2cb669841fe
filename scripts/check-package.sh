#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built in build-deb/:
#  1. lintian shows no error and no warning that debian/ does not override
#     with its reason;
#  2. the package holds exactly what `cmake --install` installed in its
#     build, plus its copyright, changelog and lintian overrides;
#  3. it installs on this machine with apt-get;
#  4. the program the desktop menu starts is the installed one, and it starts
#     (offscreen, a few seconds, then closed);
#  5. the installed desktop entry and AppStream metadata pass their
#     validators;
#  6. the end-to-end test passes on the installed program, user guide
#     included (found where the package puts it);
#  7. purging the package leaves none of its files or folders on disk.
# Installing and purging need root (or sudo). A kassando package already
# installed here is left alone: the check stops before touching it.
# --no-install stops after step 2.
#   bash scripts/check-package.sh [--no-install]
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install=yes
[ "${1:-}" = --no-install ] && install=no

out="$kassando_root/build-deb"
app_id=org.kassando.Kassando
step() { echo "== $*"; }
fail() {
    echo "check-package: $*" >&2
    exit 1
}

debs=("$out"/kassando_*.deb)
changes=("$out"/kassando_*.changes)
[ -f "${debs[0]}" ] && [ ${#debs[@]} -eq 1 ] || fail "no single kassando_*.deb in $out: run scripts/package.sh first"
deb="${debs[0]}"
manifests=("$out"/kassando-*/obj-*/install_manifest.txt)
[ -f "${manifests[0]}" ] || fail "the package build's install_manifest.txt is missing in $out"
work="$(mktemp -d)"
installed=no
finish() {
    local status=$?
    if [ "$installed" = yes ]; then
        echo "check-package: failed with the package installed; purging it"
        kassando_apt_get purge kassando >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT

step "lintian $(basename "${changes[0]}")"
# Overridden tags are shown with their reasons (O: and N:); --fail-on would
# count them too, so the verdict is read from the E: and W: lines.
code=0
lintian --display-info --show-overrides "${changes[0]}" >"$work/lintian" 2>&1 || code=$?
cat "$work/lintian"
[ "$code" -eq 0 ] || [ "$code" -eq 2 ] || fail "lintian could not check the package (exit code $code)"
! grep -q '^[EW]: ' "$work/lintian" || fail "lintian reports an error or a warning without an override in debian/"

step "contents of $(basename "$deb")"
# Files and links, without the leading "."; man pages as installed, before
# their compression.
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort >"$work/deb"
grep -v -e '^/usr/share/doc/kassando/' -e '^/usr/share/lintian/overrides/kassando$' "$work/deb" | sed -E 's|^(/usr/share/man/.*)\.gz$|\1|' >"$work/deb-installed"
sort "${manifests[0]}" >"$work/manifest"
diff -u "$work/manifest" "$work/deb-installed" ||
    fail "the package does not hold exactly what cmake --install installed (- manifest, + package)"
for f in /usr/share/doc/kassando/copyright /usr/share/doc/kassando/changelog.Debian.gz \
    /usr/share/lintian/overrides/kassando; do
    grep -qx "$f" "$work/deb" || fail "the package has no $f"
done
echo "$(wc -l <"$work/manifest") installed files, plus copyright, changelog and lintian overrides"
if [ "$install" = no ]; then
    echo "check-package: not installed, started or purged (--no-install)"
    exit 0
fi

step "apt-get install $(basename "$deb")"
status="$(dpkg-query -W -f='${db:Status-Status}' kassando 2>/dev/null || true)"
[ -z "$status" ] || [ "$status" = not-installed ] ||
    fail "a kassando package is already on this machine ($status): remove it first, this check installs and purges its own"
installed=yes
kassando_apt_get install "$deb"
dpkg-query -W -f='${Package} ${Version} ${Installed-Size} KiB\nDepends: ${Depends}\n' kassando
dpkg -L kassando | sort >"$work/listed"
missing=0
while IFS= read -r path; do
    [ -e "$path" ] || { echo "listed but not on disk: $path"; missing=1; }
done <"$work/listed"
[ "$missing" -eq 0 ] || fail "dpkg -L kassando names files that are not on disk"

step "start from the desktop menu's command (offscreen)"
desktop=/usr/share/applications/$app_id.desktop
command="$(sed -n 's/^Exec=//p' "$desktop")"
program="$(PATH=/usr/bin:/bin command -v "${command%% *}" || true)"
[ "$program" = /usr/bin/kassando ] || fail "the desktop entry starts '$command', not /usr/bin/kassando"
QT_QPA_PLATFORM=offscreen "$program" >"$work/offscreen.log" 2>&1 &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
    code=0
    wait "$pid" || code=$?
    cat "$work/offscreen.log"
    fail "the installed kassando ended by itself within 3 seconds (exit code $code)"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
cat "$work/offscreen.log"
echo "kassando ran 3 seconds offscreen, then was closed"

step "validators on the installed files"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"

step "end-to-end test on the installed program, user guide included"
bash "$kassando_root/tests/e2e/run_e2e.sh" "$program"

step "apt-get purge kassando"
kassando_apt_get purge kassando
installed=no
status="$(dpkg-query -W -f='${db:Status-Status}' kassando 2>/dev/null || true)"
[ -z "$status" ] || [ "$status" = not-installed ] || fail "kassando is still known to dpkg after the purge ($status)"
left=0
while IFS= read -r path; do
    [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        # A folder may stay only when another package still owns it.
        dpkg-query -S "$path" >/dev/null 2>&1 && continue
    fi
    if [ -e "$path" ] || [ -L "$path" ]; then
        echo "left on disk: $path"
        left=1
    fi
done <"$work/listed"
for f in /var/lib/dpkg/info/kassando.*; do
    [ -e "$f" ] && { echo "left on disk: $f"; left=1; }
done
[ "$left" -eq 0 ] || fail "the purge left files of the package on disk"
echo "nothing of the package is left: $(wc -l <"$work/listed") paths checked"
