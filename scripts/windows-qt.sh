#!/usr/bin/env bash
# Builds, once, the static Qt for Windows that Kassando links: Debian's own
# qt6-base source of the host Qt's version, cross-compiled with MinGW-w64,
# with only the modules the program and its test suites use (Core, Gui,
# Widgets, PrintSupport, Sql with the SQLite driver, Test) and the Windows
# and offscreen platform plugins. Debian's repack leaves SQLite out of Qt's
# source, so SQLite comes from Debian's sqlite3 source, made into its
# single-file form here and cross-compiled beside Qt.
#
# The result is kept outside the clone, in
#   $KASSANDO_CACHE/windows-qt-<key>
# KASSANDO_CACHE defaults to /var/cache/kassando for root, and for any other
# user to ${XDG_CACHE_HOME:-~/.cache}/kassando, a folder of their own (a
# finished Qt of the same key in /var/cache/kassando, which root built, is
# used from there as it is).
# where <key> is a hash of the two source versions, the compiler, the
# cross-compiling toolchain file and the exact configure and compile lines
# below: while none of them change, later runs reuse it in a second. (Qt's
# configure keeps features cached in its build folder, so a changed line
# always starts from an empty folder.)
#
#   scripts/windows-qt.sh            build it if missing; print its folder
#   scripts/windows-qt.sh --prefix   print its folder only (built or not)
#   scripts/windows-qt.sh --cache    print the cache folder only (before any
#                                    package is installed)
#
# The sources are fetched with apt-get source through a private apt set-up in
# the cache folder (the machine's own apt sources are left alone) and
# checked against the SHA-256 sums in each source package's .dsc, whose own
# sum comes from Debian's signed Sources index: apt-get source checks it
# there. That is the check of origin; the uploader's own signature on the
# .dsc is not checked (the Debian developers' keys, package debian-keyring,
# are not installed), and dpkg-source's warning about it is replaced by a
# line that says so. As root, the download folder belongs to apt's
# unprivileged user _apt, so that apt downloads in its sandbox. The build runs at the lowest
# CPU and I/O priority with ${KASSANDO_JOBS:-$(nproc)} jobs; its wall and
# CPU times go to build-times.txt in the result's folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
system_cache=/var/cache/kassando
if [ -n "${KASSANDO_CACHE:-}" ]; then
    cache="$KASSANDO_CACHE"
elif [ "$(id -u)" -eq 0 ]; then
    cache="$system_cache"
else
    cache="${XDG_CACHE_HOME:-$HOME/.cache}/kassando"
fi
jobs="${KASSANDO_JOBS:-$(nproc)}"
if [ "${1:-}" = --cache ]; then
    echo "$cache"
    exit 0
fi
toolchain="$root/cmake/windows/mingw-w64.cmake"
mirror="${KASSANDO_DEBIAN_MIRROR:-http://deb.debian.org}"

qt_source_version="$(dpkg-query -W -f='${source:Version}' libqt6core6)"
sqlite_source_version="$(dpkg-query -W -f='${source:Version}' libsqlite3-0)"
upstream_qt="${qt_source_version%%+*}"
if [ "$upstream_qt" != "$(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/+.*//')" ]; then
    echo "windows-qt.sh: the host's Qt tools are not at $upstream_qt" >&2
    exit 1
fi

# The exact configure line (the install prefix and the paths that depend on
# the cache folder are added when it runs, and are not part of the key).
qt_configure=(
    -release -static -static-runtime
    -xplatform win32-g++ -qt-host-path /usr
    -opensource -confirm-license
    -nomake examples -nomake tests
    # Only what the program and its tests use: Core, Gui, Widgets,
    # PrintSupport, Sql, Test.
    -no-feature-network -no-feature-xml -no-feature-concurrent -no-dbus
    -no-opengl -no-feature-vulkan -no-openssl -no-icu
    # Direct2D stays on: in this Qt the Gui module builds its DirectWrite
    # font database only with it, and the Windows platform plugin needs that.
    -direct2d
    # Debian's repack removed the Wintab headers.
    -no-feature-tabletevent
    # The bundled third parties; FreeType also gives the offscreen platform
    # plugin its fonts (the test suites run on it).
    -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
    -sql-sqlite -system-sqlite
    -no-sql-odbc -no-sql-psql -no-sql-mysql -no-sql-db2 -no-sql-ibase -no-sql-oci
)
sqlite_cflags=(
    -O2 -DNDEBUG
    -DSQLITE_THREADSAFE=1
    -DSQLITE_ENABLE_COLUMN_METADATA
    -DSQLITE_OMIT_LOAD_EXTENSION
    -DSQLITE_DEFAULT_FOREIGN_KEYS=1
)

key="$( {
    printf '%s\n' "qt6-base $qt_source_version" "sqlite3 $sqlite_source_version"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
    printf '%s\n' "${qt_configure[@]}" -- "${sqlite_cflags[@]}"
    cat "$toolchain"
} | sha256sum | cut -c1-16)"
prefix="$cache/windows-qt-$key"
# A user without a cache of their own named uses root's finished Qt as it is.
if [ -z "${KASSANDO_CACHE:-}" ] && [ ! -f "$prefix/.complete" ] &&
    [ -f "$system_cache/windows-qt-$key/.complete" ]; then
    prefix="$system_cache/windows-qt-$key"
fi

if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    exit 0
fi
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/windows-qt.lock"
flock 9 # another run building the same Qt: wait for it, then use its result
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# --- the sources, through a private apt set-up -----------------------------
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d" "$cache/sources"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] $mirror/debian bookworm main
deb-src [signed-by=$keyring] $mirror/debian bookworm-updates main
deb-src [signed-by=$keyring] $mirror/debian-security bookworm-security main
EOF
apt_private=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir"
    -o "Dir::Cache::archives=$apt_dir/archives"
)

# fetch_source PACKAGE VERSION: leaves the unpacked source in
# $cache/sources/PACKAGE-VERSION and prints that folder.
fetch_source() {
    local package="$1" version="$2"
    local dir="$cache/sources/$package-$version"
    local dsc="${package}_${version#*:}.dsc"
    if [ ! -f "$dir/.unpacked" ]; then
        local download="$cache/sources/download"
        mkdir -p "$download"
        # apt downloads as its own user _apt when run as root: let it write here.
        [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1 && chown _apt "$download"
        (
            cd "$download"
            if [ ! -f "$dsc" ]; then
                apt-get -q "${apt_private[@]}" update >&2
                apt-get -q "${apt_private[@]}" source --download-only "$package=$version" >&2
            fi
            # Every file the .dsc lists, against its SHA-256 sum there.
            sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{print $1 "  " $3}' >"$dsc.sha256"
            [ -s "$dsc.sha256" ] || { echo "windows-qt.sh: no checksums in $dsc" >&2; exit 1; }
            sha256sum --check --strict "$dsc.sha256" >&2
            rm -rf "$dir"
            local log="$download/$dsc.unpack.log"
            dpkg-source --require-strong-checksums -x "$dsc" "$dir" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
            # The uploader's signature: not checkable here (no debian-keyring),
            # and not needed (the .dsc's sum was checked against the signed index).
            if grep -q "cannot verify inline signature" "$log"; then
                echo "windows-qt.sh: $dsc: its sum checked against Debian's signed Sources index" \
                    "and its files against it; the uploader's own signature is not checked (no debian-keyring)" >&2
            fi
            grep -v -e '^gpgv: ' -e 'cannot verify inline signature' "$log" >&2 || true
        )
        touch "$dir/.unpacked"
    fi
    echo "$dir"
}

qt_src="$(fetch_source qt6-base "$qt_source_version")"
sqlite_src="$(fetch_source sqlite3 "$sqlite_source_version")"

# --- the build --------------------------------------------------------------
# Straight into the result's folder (Qt's installed files name it); only a
# finished build gets the .complete mark.
work="$cache/windows-qt-$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/sqlite" "$work/qt" "$prefix/lib" "$prefix/include"
cp "$toolchain" "$work/mingw-w64.cmake"
low=(nice -n 19 ionice -c 3)

build() {
    # SQLite: the single-file form, made on the build machine (tclsh), then
    # cross-compiled into a static library installed with Qt.
    cd "$work/sqlite"
    "${low[@]}" "$sqlite_src/configure" --disable-tcl --disable-shared >configure.log
    "${low[@]}" make -j"$jobs" sqlite3.c >make.log
    "${low[@]}" x86_64-w64-mingw32-gcc-posix "${sqlite_cflags[@]}" -c sqlite3.c -o sqlite3.o
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$prefix/include/"

    cd "$work/qt"
    "${low[@]}" "$qt_src/configure" -prefix "$prefix" "${qt_configure[@]}" -- \
        -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DSQLite3_INCLUDE_DIR="$prefix/include" \
        -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" >configure.log 2>&1
    "${low[@]}" cmake --build . --parallel "$jobs" >build.log 2>&1
    "${low[@]}" cmake --install . >install.log 2>&1
    cd "$root"
}

# seconds TIME: bash's "1m2.500s" as whole seconds.
seconds() { echo "$1" | sed -E 's/^([0-9]+)m([0-9.]+)s$/\1 \2/' | awk '{printf "%.0f", $1 * 60 + $2}'; }

echo "Building Qt $upstream_qt for Windows in $work ($jobs jobs); logs there." >&2
trap 'echo "windows-qt.sh: the build failed; see the logs in $work" >&2' ERR
load="$(cut -d' ' -f1-3 /proc/loadavg)"
started=$(date +%s)
build
wall=$(($(date +%s) - started))
trap - ERR
times >"$work/times.txt" # the second line: this shell's children, the whole build
read -r user system < <(tail -n 1 "$work/times.txt")
cpu=$(($(seconds "$user") + $(seconds "$system")))

{
    echo "qt6-base $qt_source_version, sqlite3 $sqlite_source_version"
    echo "built $(date -u +%Y-%m-%dT%H:%MZ) on $(nproc) cores with $jobs jobs (load before: $load)"
    echo "wall $wall s, CPU $cpu s"
} >"$prefix/build-times.txt"
cat "$prefix/build-times.txt" >&2
cp "$work/qt/configure.log" "$prefix/configure.log"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
