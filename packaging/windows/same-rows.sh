#!/bin/bash
# same-rows.sh LINUX_REPORT WINDOWS_REPORT DEMO_SAVES LARGE_SAVES_TOOL [WORK]
# Compares, byte for byte, what vsl-report on Linux (LINUX_REPORT) and vsl-report.exe under Wine
# (WINDOWS_REPORT) write to a file in every format (results file, CSV, JSON, web page in both
# languages), for the demo saves with three of them copied under accented, Cyrillic and CJK names, and
# for 100 large saves written by LARGE_SAVES_TOOL (vsl-large-saves). Both programs get the same
# relative names in the same order, from the saves' folder; orders by file name are left out, as they
# follow each system's collation. Needs a Wine prefix in WINEPREFIX (wine-prefix.sh). The file dates
# follow the system's long time format: the Wine user's is set to the C locale's "HH:mm:ss" here, and
# Wine runs in a UTF-8 locale so that it passes the names on whole.
set -euo pipefail
linux=$(realpath "$1") windows=$(realpath "$2") demo=$(realpath "$3") large_tool=$(realpath "$4")
work=${5:-$(mktemp -d)}
export WINEDEBUG=-all LC_ALL=C TZ=UTC
mkdir -p "$work/demo" "$work/large" "$work/out"
wine reg add 'HKCU\Control Panel\International' /v sTimeFormat /t REG_SZ /d 'HH:mm:ss' /f >/dev/null 2>&1
cp "$demo"/*.Save "$work/demo/"
cp "$demo/Anna.Save" "$work/demo/Élodie Renée.Save"
cp "$demo/Boris.Save" "$work/demo/Борис Ёлкин.Save"
cp "$demo/Clara.Save" "$work/demo/王小明.Save"
"$large_tool" "$work/large" 100 >/dev/null
failures=0 compared=0
sets=${VSL_SAME_ROWS_SETS:-demo large}
for set in $sets; do
  cd "$work/$set"
  saves=(*.Save)
  # The demo set's names sort differently on the two systems ("Élodie" after "Fyodor" in code-point
  # order, after "Elena" on Windows): its rows are ordered by score, and its default order is compared
  # as sets of rows below.
  order=""
  [ "$set" = demo ] && order="--sort score"
  for run in "res" "csv" "json" "html --language en" "html --language ru" "res --sort score --sort ladder"; do
    read -r format rest <<<"$run"
    rest="$rest $order"
    tag=$(echo "$set $run" | tr -c 'a-z0-9\n' '-')
    # shellcheck disable=SC2086
    "$linux" --format $format $rest --output "$work/out/$tag.linux" "${saves[@]}" 2>"$work/out/$tag.linux.err" ||
      { echo "FAIL: Linux $set $run: $(cat "$work/out/$tag.linux.err")"; failures=$((failures + 1)); continue; }
    # shellcheck disable=SC2086
    LC_ALL=C.UTF-8 wine "$windows" --format $format $rest --output "$tag.windows" "${saves[@]}" 2>"$work/out/$tag.windows.err" ||
      { echo "FAIL: Windows $set $run: $(cat "$work/out/$tag.windows.err")"; failures=$((failures + 1)); continue; }
    mv "$tag.windows" "$work/out/$tag.windows"
    compared=$((compared + 1))
    if cmp -s "$work/out/$tag.linux" "$work/out/$tag.windows"; then
      echo "same: $set, $run $order: ${#saves[@]} saves, $(stat -c %s "$work/out/$tag.linux") bytes"
    else
      echo "FAIL: $set, $run differ:"; cmp "$work/out/$tag.linux" "$work/out/$tag.windows" | head -3
      failures=$((failures + 1))
    fi
  done
done
# The demo set in each system's order of names: the same rows.
cd "$work/demo"
saves=(*.Save)
for format in res csv; do
  "$linux" --format $format --output "$work/out/demo-default.$format.linux" "${saves[@]}"
  LC_ALL=C.UTF-8 wine "$windows" --format $format --output "demo-default.$format.windows" "${saves[@]}"
  mv "demo-default.$format.windows" "$work/out/"
  compared=$((compared + 1))
  # Each row less its number (the first field), as a sorted set.
  rows() { tr -d '\r' <"$1" | sed -E 's/^[0-9]+[;,]//' | sort; }
  if cmp -s <(rows "$work/out/demo-default.$format.linux") <(rows "$work/out/demo-default.$format.windows"); then
    echo "same rows: demo, $format, each system's name order"
  else
    echo "FAIL: demo, $format in name order: the rows differ"; failures=$((failures + 1))
  fi
done
echo "$compared outputs compared, $failures differences or failures (outputs in $work/out)"
[ "$failures" = 0 ]
