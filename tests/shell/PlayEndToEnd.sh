#!/usr/bin/env bash
# Play in the real window (Xvfb, xdotool), as a player clicks and drags:
# - Esc pressed while a card is dragged in Klondike leaves the menu bar shut, and the release
#   still reaches the game; Esc afterwards opens the bar.
# - Draw Three chosen in the options under a game first dealt in Draw One fans the three cards a
#   draw turns, in Klondike and in Canfield.
# - In every game with face-down cards, a top card lying on face-down cards is moved by a click
#   on it and a click on its target, to the same table as a drag makes.
# - In Pyramid, a single click on a bottom-row card selects it alone, though its right-hand
#   neighbour pairs with it; a click on the neighbour then removes both.
# The tables are saved games that the game tests write (with the points to click) and that
# the program opens with Ctrl+O. Screenshots are kept as PPM, which is quick to write.
# usage: PlayEndToEnd.sh <vellora> <play_input_tests>
set -euo pipefail
program=$1
tables_writer=$2

. "$(dirname "$0")/EndToEndLib.sh"

mkdir -p "$work/tables"
VELLORA_PLAY_TABLES="$work/tables" "$tables_writer" \
  --gtest_filter=PlayInput.TheEndToEndTablesLoadAndPlayByClicks >"$work/tables.log" 2>&1 ||
  fail "the tables were not written: $(tail -n 5 "$work/tables.log")"

same() { ! differs "$1" "$2"; }
# The region of a pile: its place and what a few cards fanned below it cover.
pile_crop() { crop "$1" "96x240+$(($2 - 4))+$(($3 - 4))" "$4"; }
drag() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1 \
    mousemove --window "$window" $((($1 + $3) / 2)) $((($2 + $4) / 2)) \
    mousemove --window "$window" "$3" "$4" mouseup 1
  sleep 0.5
}
# Opens a saved game with Ctrl+O (`before` the picture on the screen until then); a file of
# another game asks to switch, and Return says Yes.
current=""
open_table() {
  local file=$1 game=$2 before=$3
  key ctrl+o
  shot_after "$work/open-dialog.ppm" "$before"
  xdotool type --delay 5 "$file"
  key Return
  if [ "$game" != "$current" ]; then
    shot_after "$work/switch-question.ppm" "$work/open-dialog.ppm"
    key Return
  fi
  current=$game
  shot_after "$work/opened.ppm" "$work/open-dialog.ppm"
}

start_x 800x600 none
export VELLORA_WINDOWED=1
start_game
shot "$work/menu.ppm"
click 650 300
shot_after "$work/klondike.ppm" "$work/menu.ppm"
current=Klondike

# --- Esc during a drag ---------------------------------------------------------------------------
# Column 6's top card (its column at 657, 152) is pressed and carried to the felt between the
# first two columns.
crop "$work/klondike.ppm" 800x50+0+0 "$work/top-before.ppm"
xdotool mousemove --window "$window" 700 250 mousedown 1 mousemove --window "$window" 400 350 \
  mousemove --window "$window" 150 500
sleep 0.5
shot "$work/dragging.ppm"
differs "$work/dragging.ppm" "$work/klondike.ppm" || fail "the press and move dragged nothing"
key Escape
shot "$work/esc-dragging.ppm"
crop "$work/esc-dragging.ppm" 800x50+0+0 "$work/top-esc.ppm"
same "$work/top-esc.ppm" "$work/top-before.ppm" || fail "Esc during a drag opened the menu bar"
xdotool mouseup 1
sleep 0.5
shot "$work/released.ppm"
crop "$work/released.ppm" 800x50+0+0 "$work/top-released.ppm"
same "$work/top-released.ppm" "$work/top-before.ppm" || fail "the release went to the menu bar"
# The card glided back to its column, where it waits selected.
differs "$work/released.ppm" "$work/dragging.ppm" || fail "the dragged card stayed where it was let go"
# With no drag the same key opens the bar, and again shuts it.
key Escape
shot_after "$work/bar.ppm" "$work/released.ppm"
crop "$work/bar.ppm" 800x50+0+0 "$work/top-bar.ppm"
differs "$work/top-bar.ppm" "$work/top-before.ppm" || fail "Esc did not open the bar"
key Escape
shot_after "$work/bar-shut.ppm" "$work/bar.ppm"

# --- Draw Three after the option changes ---------------------------------------------------------
# The waste's fan: the two card widths right of its first card (waste at x, y).
fan_after_options() {
  local name=$1 wx=$2 wy=$3
  shot "$work/$name-dealt.ppm"
  key F4
  shot_after "$work/$name-options.ppm" "$work/$name-dealt.ppm"
  # The game's own tab (it may already be the one shown).
  click 270 45
  shot "$work/$name-game-tab.ppm"
  click 510 245
  shot_after "$work/$name-three.ppm" "$work/$name-game-tab.ppm"
  click 90 35
  shot_after "$work/$name-resumed.ppm" "$work/$name-three.ppm"
  key space
  shot_after "$work/$name-drawn.ppm" "$work/$name-resumed.ppm"
  crop "$work/$name-resumed.ppm" "40x120+$((wx + 90))+$((wy + 6))" "$work/$name-fan-before.ppm"
  crop "$work/$name-drawn.ppm" "40x120+$((wx + 90))+$((wy + 6))" "$work/$name-fan-after.ppm"
  differs "$work/$name-fan-before.ppm" "$work/$name-fan-after.ppm" ||
    fail "$name: Draw Three shows only the top card of the three drawn"
}
fan_after_options klondike 157 7

# --- Click-then-click on a card lying on face-down cards, in every game with such cards ----------
canfield_file=""
last="$work/klondike-drawn.ppm"
while read -r name file ax ay bx by fx fy tx ty; do
  game=${name%%-*}
  [ "$game" = Canfield ] && canfield_file=$file
  [ "$game" = Pyramid ] && continue
  open_table "$file" "$game" "$last"
  cp "$work/opened.ppm" "$work/$name-before.ppm"
  click "$ax" "$ay"
  click "$bx" "$by"
  shot_after "$work/$name-clicked.ppm" "$work/$name-before.ppm"
  pile_crop "$work/$name-before.ppm" "$tx" "$ty" "$work/$name-target-before.ppm"
  pile_crop "$work/$name-clicked.ppm" "$tx" "$ty" "$work/$name-target-clicked.ppm"
  pile_crop "$work/$name-clicked.ppm" "$fx" "$fy" "$work/$name-source-clicked.ppm"
  differs "$work/$name-target-before.ppm" "$work/$name-target-clicked.ppm" ||
    fail "$name: click-then-click moved nothing"
  # The same move made with a drag gives the same table.
  key ctrl+z
  shot_after "$work/$name-undone.ppm" "$work/$name-clicked.ppm"
  pile_crop "$work/$name-undone.ppm" "$tx" "$ty" "$work/$name-target-undone.ppm"
  same "$work/$name-target-undone.ppm" "$work/$name-target-before.ppm" ||
    fail "$name: Ctrl+Z did not take the move back"
  drag "$ax" "$ay" "$bx" "$by"
  shot_after "$work/$name-dragged.ppm" "$work/$name-undone.ppm"
  pile_crop "$work/$name-dragged.ppm" "$tx" "$ty" "$work/$name-target-dragged.ppm"
  pile_crop "$work/$name-dragged.ppm" "$fx" "$fy" "$work/$name-source-dragged.ppm"
  same "$work/$name-target-dragged.ppm" "$work/$name-target-clicked.ppm" ||
    fail "$name: the clicks and the drag leave different targets"
  same "$work/$name-source-dragged.ppm" "$work/$name-source-clicked.ppm" ||
    fail "$name: the clicks and the drag leave different sources"
  last="$work/$name-dragged.ppm"
done <"$work/tables/tables.txt"

# --- Pyramid: one click on a bottom-row card -----------------------------------------------------
read -r _ file ax ay bx by qx qy nx ny < <(grep '^Pyramid ' "$work/tables/tables.txt")
open_table "$file" Pyramid "$last"
cp "$work/opened.ppm" "$work/pyramid-before.ppm"
click "$ax" "$ay"
shot_after "$work/pyramid-selected.ppm" "$work/pyramid-before.ppm"
crop "$work/pyramid-before.ppm" "88x132+$nx+$ny" "$work/pyramid-ace-before.ppm"
crop "$work/pyramid-selected.ppm" "88x132+$nx+$ny" "$work/pyramid-ace-selected.ppm"
same "$work/pyramid-ace-before.ppm" "$work/pyramid-ace-selected.ppm" ||
  fail "Pyramid: a click on the Queen took the Ace beside it"
crop "$work/pyramid-before.ppm" "88x132+$qx+$qy" "$work/pyramid-queen-before.ppm"
crop "$work/pyramid-selected.ppm" "88x132+$qx+$qy" "$work/pyramid-queen-selected.ppm"
differs "$work/pyramid-queen-before.ppm" "$work/pyramid-queen-selected.ppm" ||
  fail "Pyramid: the clicked Queen is not shown selected"
click "$bx" "$by"
shot_after "$work/pyramid-paired.ppm" "$work/pyramid-selected.ppm"
crop "$work/pyramid-paired.ppm" "88x132+$nx+$ny" "$work/pyramid-ace-paired.ppm"
differs "$work/pyramid-ace-paired.ppm" "$work/pyramid-ace-before.ppm" ||
  fail "Pyramid: a click on the Ace did not remove the pair"

# --- Canfield: Draw Three after the option changes -----------------------------------------------
[ -n "$canfield_file" ] || fail "no Canfield table was written"
open_table "$canfield_file" Canfield "$work/pyramid-paired.ppm"
fan_after_options canfield 158 7

quit_game
stop_x
echo "end-to-end: Esc during a drag, the draw-three fan, click-then-click in every game with face-down cards and a Pyramid click as expected"
