#!/usr/bin/env bash
# Drives the real Globturn window as a person would, in a real X server (Xvfb) with a window
# manager (openbox): types into Bar Diameter, unticks and ticks column boxes, saves through the
# File menu with the keyboard and closes with Alt+F4. Then checks the files on disk. Then a first
# run in a comma locale, saved and closed.
# Usage: window_e2e.sh GLOBTURN GLOBTURN_TABLE
set -euo pipefail

globturn=$(realpath "$1")
table=$(realpath "$2")
work=$(mktemp -d)
source "$(dirname "$0")/x_session.sh"
trap 'stop_x_session; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The program writes Data.ini and Data.rtf beside itself: give it a folder of its own.
mkdir "$work/program"
cp "$globturn" "$work/program/Globturn"

start_x_session
export XDG_CONFIG_HOME="$work/config"
(cd "$work/program" && ASAN_OPTIONS=detect_leaks=0 ./Globturn >"$work/globturn.log" 2>&1; echo $? >"$work/status") &

activate_globturn_window >/dev/null

press() { xdotool key --clearmodifiers "$@"; sleep 0.2; }

# The focus starts in the report area; Tab goes round the lathe group first, then the work
# details: the seventh Tab reaches Bar Diameter and selects its text.
press Tab Tab Tab Tab Tab Tab Tab
xdotool type --delay 100 '25'
sleep 0.3
# Five more to the XF box: untick it. Then DX: untick and tick again.
press Tab Tab Tab Tab Tab
press space
press Tab
press space
press space
# File, Save (its access letters), then close the window with Alt+F4.
press alt+f
press s
sleep 0.5
press alt+F4

wait_for_status "$work/status"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"

rtf="$work/program/Data.rtf"
ini="$work/program/Data.ini"
[ -f "$rtf" ] || fail "File, Save wrote no Data.rtf"
[ -f "$ini" ] || fail "closing wrote no Data.ini"

# The saved report is the table of the typed inputs, line for line.
"$table" --bar 25 --columns DX,YF,DY,WD,XT,YT >"$work/expected.txt"
sed -n 's/\\par $//p' "$rtf" >"$work/saved.txt"
diff -u "$work/expected.txt" "$work/saved.txt" >&2 || fail "Data.rtf does not hold the report"
head -c 6 "$rtf" | grep -q '{\\rtf1' || fail "Data.rtf is not Rich Text"
unrtf --text "$rtf" >"$work/unrtf.txt" 2>&1 || fail "unrtf cannot read Data.rtf"
grep -q '^Bar diameter = 25$' "$work/unrtf.txt" || fail "unrtf finds no bar diameter in Data.rtf"

# The settings: the column choices and the folder of the report.
expected_ini=$(printf '[LatheData]\r\nLongDivPerTurn=100\r\nLongDistPerDiv=0.025\r\nCrossDivPerTurn=100\r\nCrossDistPerDiv=0.025\r\nXF=0\r\nDX=1\r\nYF=1\r\nDY=1\r\nWD=1\r\nXT=1\r\nYT=1\r\nLastDir=%s/\r\n' "$work/program")
[ "$(cat "$ini")" = "$expected_ini" ] || { cat -A "$ini" >&2; fail "Data.ini does not hold the settings"; }

# A first run where the regional settings write decimals with a comma: the start texts are shown
# in it, so the first table is complete; File, Save and close again.
mkdir "$work/comma"
cp "$globturn" "$work/comma/Globturn"
(cd "$work/comma" && LC_ALL=de_DE.UTF-8 ASAN_OPTIONS=detect_leaks=0 ./Globturn >"$work/comma.log" 2>&1; echo $? >"$work/comma-status") &
activate_globturn_window >/dev/null
press alt+f
press s
sleep 0.5
press alt+F4
wait_for_status "$work/comma-status"
[ "$(cat "$work/comma-status")" = 0 ] || fail "comma locale: exit status $(cat "$work/comma-status")"
"$table" --decimal-separator , >"$work/comma-expected.txt"
grep -q '^Longitudinal Increment = 0,05$' "$work/comma-expected.txt" || fail "globturn-table with a comma"
sed -n 's/\\par $//p' "$work/comma/Data.rtf" >"$work/comma-saved.txt"
diff -u "$work/comma-expected.txt" "$work/comma-saved.txt" >&2 || fail "comma locale: Data.rtf does not hold the first-run table"

echo "2 passed, 0 failed"
