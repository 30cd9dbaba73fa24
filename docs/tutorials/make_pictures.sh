#!/usr/bin/env bash
# Takes the tutorial pictures again with the built game: one fresh data folder, played as a new
# player meets the tutorials (level 1, then level 2's hint, then level 3 with the hint learnt).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$here/../../build/keyhole}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for step in "1 first_level" "2 hint" "3 opening"; do
  set -- $step
  "$game" --data-dir "$data" --level "$1" --script "$here/$2.txt" --screenshot-dir "$here" > /dev/null
done
# Level 1 again, fresh, on a landscape window.
rm -rf "$data"/*
"$game" --data-dir "$data" --level 1 --width 1280 --height 720 \
  --script "$here/first_level_landscape.txt" --screenshot-dir "$here" > /dev/null
# Level 1 won by the bot, then level 2's hint tutorial on the landscape window.
rm -rf "$data"/*
"$game" --data-dir "$data" --headless --autoplay --level 1 --autoplay-levels 1 > /dev/null
"$game" --data-dir "$data" --level 2 --width 1280 --height 720 \
  --script "$here/hint_landscape.txt" --screenshot-dir "$here" > /dev/null
