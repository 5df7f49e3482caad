#!/bin/bash
# Builds everything the Windows build of Vellum Saves List links against, from Debian's packages and
# source packages, into a cache outside the source tree:
#   static Qt 6.4.2 (Core, Gui, Widgets, Sql with SQLite, Test, the Windows and offscreen platform
#   plugins, Svg, Charts), libdeflate, GoogleTest and SQLite, for x86_64-w64-mingw32.
# What is already in the cache is reused (one stamp per step). Run it as root or with sudo rights for
# the Debian packages. A first build takes 35-60 minutes on two cores; a rebuild with the cache, seconds.
#
# Environment:
#   VSL_WINDOWS_CACHE  the cache (default ~/.cache/vellum-saves-list/windows); the libraries go to
#                      $VSL_WINDOWS_CACHE/prefix
#   VSL_QTSVG_GIT      git URL or local git folder of Qt Svg, used when Debian's qt6-svg source
#   VSL_QTCHARTS_GIT   (or qt6-charts source) cannot be fetched; the tag v6.4.2 is exported
#   VSL_WITH_SQL       ON (default) builds Qt Sql and its SQLite driver from Debian's sqlite3 source
#   JOBS               parallel jobs (default 2)
set -euo pipefail

QT_VERSION=6.4.2
QTBASE_DEB_VERSION=6.4.2+dfsg-10
TRIPLE=x86_64-w64-mingw32
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
CACHE=${VSL_WINDOWS_CACHE:-$HOME/.cache/vellum-saves-list/windows}
PREFIX=$CACHE/prefix
SRC=$CACHE/src
WORK=$CACHE/build
STAMPS=$CACHE/stamps
JOBS=${JOBS:-2}
WITH_SQL=${VSL_WITH_SQL:-ON}
SUDO=$([ "$(id -u)" = 0 ] || echo sudo)
PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev wine wine64 nsis
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  nlohmann-json3-dev cmake ninja-build dpkg-dev git xz-utils tcl zip xvfb xauth fonts-liberation"

mkdir -p "$PREFIX" "$SRC" "$WORK" "$STAMPS"
START=$(date +%s)

say() { printf '[%s] %s\n' "$(date -u +%H:%M:%S)" "$*"; }
die() { printf 'build-toolchain.sh: %s\n' "$*" >&2; exit 1; }

# step NAME FUNCTION: runs FUNCTION once; a stamp in the cache records that it finished.
step() {
  local name=$1 fn=$2 t0
  if [ -f "$STAMPS/$name" ]; then say "$name: already built ($(cat "$STAMPS/$name"))"; return; fi
  t0=$(date +%s)
  say "$name: starting"
  "$fn"
  echo "$(( $(date +%s) - t0 )) s on $(date -u +%Y-%m-%d)" > "$STAMPS/$name"
  say "$name: done in $(( $(date +%s) - t0 )) s"
}

install_packages() {
  local missing="" p
  for p in $PACKAGES; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
  done
  [ -z "$missing" ] && return
  say "installing:$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
}

# apt-get with a private list of deb-src entries, so the machine's apt configuration stays as it is.
APT_DIR=$CACHE/apt
private_apt() {
  apt-get -o Dir::Etc::SourceList="$APT_DIR/sources.list" -o Dir::Etc::SourceParts=- \
    -o Dir::State::Lists="$APT_DIR/lists" -o Dir::Cache="$APT_DIR/cache" -o APT::Sandbox::User=root "$@"
}
update_sources() {
  mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  echo "deb-src ${VSL_DEBIAN_MIRROR:-http://deb.debian.org/debian} bookworm main" > "$APT_DIR/sources.list"
  private_apt update -qq
}

# fetch_source PACKAGE[=VERSION] DIR: Debian's source package, unpacked with its patches into DIR.
fetch_source() {
  local pkg=$1 dir=$2 tmp=$SRC/tmp-${1%%=*}
  rm -rf "$tmp" && mkdir -p "$tmp"
  (cd "$tmp" && private_apt source -qq "$pkg") || { rm -rf "$tmp"; return 1; }
  local unpacked
  unpacked=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
  [ -n "$unpacked" ] || { rm -rf "$tmp"; return 1; }
  rm -rf "$dir" && mv "$unpacked" "$dir" && rm -rf "$tmp"
}

# fetch_qt_module NAME VARIABLE: Debian's qt6-NAME source, else tag v$QT_VERSION of the git
# repository or local git folder named by VARIABLE.
fetch_qt_module() {
  local name=$1 var=$2 dir=$SRC/qt$1 origin=${!2:-}
  [ -d "$dir" ] && return
  if fetch_source "qt6-$name" "$dir" 2>/dev/null; then return; fi
  say "qt6-$name: no Debian source package here; taking tag v$QT_VERSION from \$$var"
  [ -n "$origin" ] || die "cannot get Qt ${name^} $QT_VERSION: Debian's qt6-$name source package cannot be fetched and $var is not set (set $var to a git URL or a local git folder of Qt's public qt$name repository)"
  local git_dir=$origin
  if [ ! -d "$origin" ]; then
    git_dir=$SRC/qt$name.git
    rm -rf "$git_dir"
    git clone -q --bare --depth 1 --branch "v$QT_VERSION" "$origin" "$git_dir" \
      || die "cannot clone $origin (from $var) at tag v$QT_VERSION"
  fi
  mkdir -p "$dir.tmp"
  git -C "$git_dir" archive "v$QT_VERSION" | tar -x -C "$dir.tmp" \
    || { rm -rf "$dir.tmp"; die "$var ($origin) has no tag v$QT_VERSION"; }
  mv "$dir.tmp" "$dir"
}

fetch_sources() {
  update_sources
  [ -d "$SRC/qtbase" ] || fetch_source "qt6-base=$QTBASE_DEB_VERSION" "$SRC/qtbase"
  [ -d "$SRC/libdeflate" ] || fetch_source libdeflate "$SRC/libdeflate"
  if [ "$WITH_SQL" = ON ] && [ ! -d "$SRC/sqlite3" ]; then fetch_source sqlite3 "$SRC/sqlite3"; fi
  fetch_qt_module svg VSL_QTSVG_GIT
  fetch_qt_module charts VSL_QTCHARTS_GIT
}

# Qt 6.4.2 compiles the Windows platform plugin's software-OpenGL check whenever dynamic OpenGL is on,
# even with OpenGL itself off: the check is made to need both.
patch_qtbase() {
  local f=$SRC/qtbase/src/plugins/platforms/windows/qwindowswindow.cpp
  grep -q 'QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)' "$f" && return
  sed -i '/^static inline bool isSoftwareGl()/,/^}/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$f"
  grep -q 'QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)' "$f" || die "cannot patch $f"
}

toolchain_file() {
  cmp -s "$HERE/mingw-w64-x86_64.cmake" "$CACHE/toolchain.cmake" ||
    install -m 644 "$HERE/mingw-w64-x86_64.cmake" "$CACHE/toolchain.cmake"
}

build_libdeflate() {
  local b=$WORK/libdeflate
  rm -rf "$b" && cp -a "$SRC/libdeflate" "$b"
  make -C "$b" -j"$JOBS" CC=$TRIPLE-gcc-posix AR=$TRIPLE-ar libdeflatestatic.lib
  install -D -m 644 "$b/libdeflatestatic.lib" "$PREFIX/lib/libdeflatestatic.lib"
  install -D -m 644 "$b/libdeflate.h" "$PREFIX/include/libdeflate.h"
  install -D -m 644 "$b/COPYING" "$PREFIX/share/licenses/libdeflate/COPYING"
}

# nlohmann-json is headers only: Debian's copy (package nlohmann-json3-dev) with its CMake files, in the
# target prefix so that the cross build finds it and no host header.
install_nlohmann_json() {
  rm -rf "$PREFIX/include/nlohmann" "$PREFIX/share/cmake/nlohmann_json"
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
}

# cmake_target SOURCE BUILD [options...]: configure, build and install for Windows. A build folder that
# an interrupted run left (configured, not yet stamped) is resumed rather than begun again.
cmake_target() {
  local s=$1 b=$2; shift 2
  if [ -f "$b/build.ninja" ]; then
    say "resuming the build in $b"
  else
    rm -rf "$b"
    cmake -G Ninja -S "$s" -B "$b" -DCMAKE_TOOLCHAIN_FILE="$CACHE/toolchain.cmake" \
      -DVSL_WINDOWS_PREFIX="$PREFIX" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release "$@"
  fi
  cmake --build "$b" -j "$JOBS"
  cmake --install "$b"
}

build_googletest() {
  cmake_target /usr/src/googletest "$WORK/googletest" -DBUILD_SHARED_LIBS=OFF -Dgtest_force_shared_crt=ON
}

# SQLite: Debian's source is the full tree; its amalgamation (one C file) is generated with the host's
# tclsh and compiled for Windows.
build_sqlite() {
  local b=$WORK/sqlite3
  rm -rf "$b" && mkdir -p "$b/host"
  if [ -f "$SRC/sqlite3/sqlite3.c" ]; then
    cp "$SRC/sqlite3/sqlite3.c" "$SRC/sqlite3/sqlite3.h" "$b/"
  else
    (cd "$b/host" && "$SRC/sqlite3/configure" --disable-tcl >/dev/null && make -j"$JOBS" sqlite3.c >/dev/null)
    cp "$b/host/sqlite3.c" "$b/host/sqlite3.h" "$b/"
  fi
  $TRIPLE-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  $TRIPLE-ar rcs "$b/libsqlite3.a" "$b/sqlite3.o"
  install -D -m 644 "$b/libsqlite3.a" "$PREFIX/lib/libsqlite3.a"
  install -D -m 644 "$b/sqlite3.h" "$PREFIX/include/sqlite3.h"
}

build_qtbase() {
  local sql=(-DFEATURE_sql=OFF)
  if [ "$WITH_SQL" = ON ]; then
    sql=(-DFEATURE_sql=ON -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON
         -DSQLite3_INCLUDE_DIR="$PREFIX/include" -DSQLite3_LIBRARY="$PREFIX/lib/libsqlite3.a"
         -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF
         -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF)
  fi
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake_target "$SRC/qtbase" "$WORK/qtbase" "${launcher[@]}" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF \
    -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_jpeg=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_system_textmarkdownreader=OFF -DFEATURE_direct2d=ON -DFEATURE_testlib=ON \
    "${sql[@]}"
}

# The licence texts of everything the programs carry inside them, for the zip and the installer:
# $PREFIX/share/licenses/<component>/.
install_licences() {
  local L=$PREFIX/share/licenses
  mkdir -p "$L"
  copy_licence() { # copy_licence COMPONENT FILE...
    local c=$1; shift
    mkdir -p "$L/$c"
    for f in "$@"; do [ -e "$f" ] && cp -r "$f" "$L/$c/"; done
  }
  copy_licence qtbase "$SRC/qtbase/LICENSES" "$SRC/qtbase/debian/copyright"
  copy_licence qtsvg "$SRC/qtsvg/LICENSES"
  copy_licence qtcharts "$SRC/qtcharts/LICENSES"
  copy_licence libdeflate "$SRC/libdeflate/COPYING"
  copy_licence zlib /usr/share/doc/libz-mingw-w64-dev/copyright
  copy_licence nlohmann-json /usr/share/doc/nlohmann-json3-dev/copyright
  copy_licence gcc-runtime /usr/share/doc/gcc-mingw-w64-base/copyright
  copy_licence mingw-w64-runtime /usr/share/doc/mingw-w64-common/copyright
  if [ "$WITH_SQL" = ON ]; then copy_licence sqlite "$SRC/sqlite3/debian/copyright"; fi
}

build_qt_module() { # build_qt_module NAME
  cmake -G Ninja -S "$SRC/qt$1" -B "$WORK/qt$1" -DCMAKE_TOOLCHAIN_FILE="$PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  cmake --build "$WORK/qt$1" -j "$JOBS"
  cmake --install "$WORK/qt$1"
}
build_qtsvg() { rm -rf "$WORK/qtsvg"; build_qt_module svg; }
build_qtcharts() { rm -rf "$WORK/qtcharts"; build_qt_module charts; }

step packages install_packages
step sources fetch_sources
patch_qtbase
toolchain_file
step nlohmann-json install_nlohmann_json
step libdeflate build_libdeflate
step googletest build_googletest
[ "$WITH_SQL" = ON ] && step sqlite build_sqlite
step qtbase build_qtbase
step qtsvg build_qtsvg
step qtcharts build_qtcharts
install_licences

say "Windows toolchain ready in $PREFIX ($(du -sh "$PREFIX" | cut -f1)); this run took $(( $(date +%s) - START )) s"
for s in "$STAMPS"/*; do printf '  %-15s %s\n' "$(basename "$s")" "$(cat "$s")"; done
