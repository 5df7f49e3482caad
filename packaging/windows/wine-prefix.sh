#!/bin/bash
# wine-prefix.sh DIR: a private Wine prefix in DIR for running the Windows programs and tests on this
# machine, made once: Windows' interface fonts are mapped to Liberation Sans, which Wine finds on Debian
# (without it Qt falls back to a serif face).
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all
[ -f "$WINEPREFIX/.vsl-ready" ] && exit 0
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 || { echo "wine-prefix.sh: wineboot could not make the Wine prefix $WINEPREFIX" >&2; exit 1; }
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
for face in "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI" "Tahoma" "MS Sans Serif"; do
  wine reg add "$key" /v "$face" /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
done
wineserver -w
touch "$WINEPREFIX/.vsl-ready"
