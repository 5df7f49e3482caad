#!/bin/bash
# screenshots.sh BUILD_DIR OUT_DIR: every page of the Windows window with the demo saves, as Windows draws
# it under Wine in a virtual X display, into OUT_DIR (English) and OUT_DIR/ru (Russian). Needs the Wine
# prefix BUILD_DIR/wine (wine-prefix.sh) and the demo saves in BUILD_DIR/demo.
set -euo pipefail
build=$(realpath "$1") out=$(realpath -m "$2")
export WINEPREFIX=$build/wine WINEDEBUG=-all TZ=UTC
cd "$build/demo"
shoot() { # shoot DIR LOCALE
  rm -rf "$1" && mkdir -p "$1"
  LANG=$2 LC_ALL=$2 xvfb-run -a -s "-screen 0 1600x1000x24" \
    sh -c 'wine "$0" --screenshot "$1" ./*.Save; status=$?; wineserver -w; exit $status' \
    "$build/bin/vellum-saves-list.exe" "$1"
}
shoot "$out" en_US.UTF-8
shoot "$out/ru" ru_RU.UTF-8
ls "$out" "$out/ru"
