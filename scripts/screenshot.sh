#!/usr/bin/env bash
# Starts the real Globturn window under Xvfb with openbox and saves a screenshot of it, as a
# user sees it with the caret on cut 40, to docs/globturn-window.png (or the path given). Then
# draws globturn-table's SVG picture of an eleven-cut job to docs/profile-picture.png, and one of
# each form of work to docs/form-*.png.
# Usage: scripts/screenshot.sh [OUTPUT.png]   (after a build with the release preset)
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-docs/globturn-window.png}")
globturn=$(realpath build/release/src/app/Globturn)
table=$(realpath build/release/src/cli/globturn-table)

work=$(mktemp -d)
# A screen wide enough for the window and its planner panel side by side.
x_screen=1440x900x24
source tests/e2e/x_session.sh
trap 'stop_x_session; rm -rf "$work"' EXIT

mkdir "$work/program"
cp "$globturn" "$work/program/"
start_x_session
(cd "$work/program" && ./Globturn >/dev/null 2>&1) &
window=$(activate_globturn_window)
# The focus starts in the report area: the caret down to cut 40's line, below 24 header lines.
xdotool key --clearmodifiers ctrl+Home
xdotool key --clearmodifiers --repeat 64 --delay 10 Down
sleep 1
# The window with its title bar: openbox's frame is the parent of the program's window.
frame=$(xwininfo -id "$window" -children | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')
import -window "$frame" "$output"
xdotool key --clearmodifiers alt+F4
sleep 1
echo "saved $output"

"$table" --bar 25 --ball 20 --increment 1 --format svg | rsvg-convert -o docs/profile-picture.png
echo "saved docs/profile-picture.png"

# A picture of each form, for the README's Forms.
"$table" --bar 25 --ball 20 --plan leftover --leftover 0.25 --neck 8 --tool-width 3 --format svg |
    rsvg-convert -o docs/form-ball.png
"$table" --form shaft --bar 25 --ball 20 --ball-centre 15 --shaft 10 --plan leftover \
    --leftover 0.25 --neck 8 --tool-width 3 --format svg | rsvg-convert -o docs/form-shaft.png
"$table" --form edge --bar 20 --edge-radius 6 --plan leftover --leftover 0.1 --format svg |
    rsvg-convert -o docs/form-edge.png
echo "saved docs/form-ball.png, docs/form-shaft.png, docs/form-edge.png"
