#!/bin/bash
# same-rows.sh LINUX_REPORT WINDOWS_REPORT DEMO_SAVES LARGE_SAVES_TOOL [WORK]
# Compares, byte for byte, what vsl-report on Linux (LINUX_REPORT) and vsl-report.exe under Wine
# (WINDOWS_REPORT) write to a file in every format (results file, CSV, JSON, web page in both
# languages), for the demo saves with three of them copied under accented, Cyrillic and CJK names, and
# for 100 large saves written by LARGE_SAVES_TOOL (vsl-large-saves). Both programs get the same
# relative names in the same order, from the saves' folder; orders by file name are left out, as they
# follow each system's collation. Needs a Wine prefix in WINEPREFIX (wine-prefix.sh).
set -euo pipefail
linux=$(realpath "$1") windows=$(realpath "$2") demo=$(realpath "$3") large_tool=$(realpath "$4")
work=${5:-$(mktemp -d)}
export WINEDEBUG=-all LC_ALL=C TZ=UTC
mkdir -p "$work/demo" "$work/large" "$work/out"
cp "$demo"/*.Save "$work/demo/"
cp "$demo/Anna.Save" "$work/demo/Élodie Renée.Save"
cp "$demo/Boris.Save" "$work/demo/Борис Ёлкин.Save"
cp "$demo/Clara.Save" "$work/demo/王小明.Save"
"$large_tool" "$work/large" 100 >/dev/null
failures=0 compared=0
for set in demo large; do
  cd "$work/$set"
  saves=(*.Save)
  for run in "res" "csv" "json" "html --language en" "html --language ru" "res --sort score --sort ladder"; do
    read -r format rest <<<"$run"
    tag=$(echo "$set $run" | tr -c 'a-z0-9\n' '-')
    # shellcheck disable=SC2086
    "$linux" --format $format $rest --output "$work/out/$tag.linux" "${saves[@]}" 2>"$work/out/$tag.linux.err" ||
      { echo "FAIL: Linux $set $run: $(cat "$work/out/$tag.linux.err")"; failures=$((failures + 1)); continue; }
    # shellcheck disable=SC2086
    wine "$windows" --format $format $rest --output "$tag.windows" "${saves[@]}" 2>"$work/out/$tag.windows.err" ||
      { echo "FAIL: Windows $set $run: $(cat "$work/out/$tag.windows.err")"; failures=$((failures + 1)); continue; }
    mv "$tag.windows" "$work/out/$tag.windows"
    compared=$((compared + 1))
    if cmp -s "$work/out/$tag.linux" "$work/out/$tag.windows"; then
      echo "same: $set, $run: ${#saves[@]} saves, $(stat -c %s "$work/out/$tag.linux") bytes"
    else
      echo "FAIL: $set, $run differ:"; cmp "$work/out/$tag.linux" "$work/out/$tag.windows" | head -3
      failures=$((failures + 1))
    fi
  done
done
echo "$compared outputs compared, $failures differences or failures (outputs in $work/out)"
[ "$failures" = 0 ]
