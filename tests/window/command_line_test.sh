#!/usr/bin/env bash
# command_line_test.sh WINDOW REPORT DEMO_DIR: the window's --settings and --season with --screenshot give
# pictures; a named pipe as settings or a file that is no archive ends with status 1 naming the file.
set -uo pipefail
window=$1 report=$2 demo=$3 scratch=$(mktemp -d) failures=0
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
shoot() { (cd "$demo" && "$window" --screenshot "$scratch/shots" "$@" 2>"$scratch/err"); status=$?; }

echo '{"version": 1, "round": {"title": "Round 2", "leftOut": {"Clara.Save": "Cheat"}}}' >"$scratch/round.json"
"$report" --season "$scratch/season.vsls" --add-round "$demo"/*.Save 2>/dev/null || fail "no season archive"
shoot --settings "$scratch/round.json" --season "$scratch/season.vsls" ./Anna.Save ./Clara.Save
[ "$status" -eq 0 ] && [ -s "$scratch/shots/Ladder.png" ] && [ -s "$scratch/shots/Season.png" ] ||
  fail "the round's pictures: status $status: $(cat "$scratch/err")"

mkfifo "$scratch/pipe.json"
shoot --settings "$scratch/pipe.json" ./Anna.Save
[ "$status" -eq 1 ] && grep -q "^$scratch/pipe.json: not a regular file" "$scratch/err" ||
  fail "a named pipe as settings: status $status: $(cat "$scratch/err")"

echo 'no archive' >"$scratch/text.vsls"
shoot --season "$scratch/text.vsls" ./Anna.Save
[ "$status" -eq 1 ] && grep -q "^$scratch/text.vsls: the season archive is damaged" "$scratch/err" ||
  fail "a file that is no archive: status $status: $(cat "$scratch/err")"
[ "$(cat "$scratch/text.vsls")" = "no archive" ] || fail "the file that is no archive was changed"
[ "$failures" -eq 0 ]
