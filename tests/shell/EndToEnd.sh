#!/usr/bin/env bash
# The real program on a real X server (Xvfb), driven by xdotool as a player would.
#
# In a window: the game menu appears with no OpenGL library loaded, and the program then sleeps
# (no wake-ups over a second, on the menu and in a dealt game); Klondike is chosen with the
# mouse, a few moves are played, Ctrl+Z and Ctrl+N typed as real X key events undo a move and
# deal anew, F4 opens the options (where another back and Draw Three are chosen, and Resume
# deals again under them), Esc opens the menu bar,
# and a screenshot of the window is checked against the frame the program says it composed and
# against the menu bar's source picture; X quits, and the preferences are on disk.
#
# In full screen, on 800x600, 1024x768 and 1920x1080 screens, without a window manager and with
# one: the window covers the screen, the picture fills the largest 4:3 rectangle with black bars
# beside it, the pointer lights the button it is drawn over, and a click on it starts the game.
# usage: EndToEnd.sh <vellora> <art folder>
set -euo pipefail
program=$1
art=$2

. "$(dirname "$0")/EndToEndLib.sh"

# --- In a window -------------------------------------------------------------------------------
start_x 800x600 none
export VELLORA_WINDOWED=1
# The sanitizer build carries its own suppressions of what system libraries keep: this run, which
# must end with status 0, is made without the file.
LSAN_OPTIONS="" start_game
handled 0

shot "$work/menu.png"
# The title screen: the title picture is there, not a black window.
mean=$(convert "$work/menu.png" -format "%[fx:mean]" info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.1) }' || fail "the game menu is dark ($mean)"
no_opengl
echo "end-to-end: resident after start-up $(awk '/VmRSS/ { print $2, $3 }' "/proc/$game_pid/status")"
sleeps "the idle game menu"

# Klondike is the third button of the right column: hovering lights it and shows its preview.
before=$(wakeups)
xdotool mousemove --window "$window" 650 300
handled "$before"
shot_after "$work/hover.png" "$work/menu.png"
differs "$work/menu.png" "$work/hover.png" || fail "hovering over Klondike changed nothing"
click 650 300
shot_after "$work/game.png" "$work/hover.png"
differs "$work/hover.png" "$work/game.png" || fail "choosing Klondike changed nothing"
sleeps "an idle game of Klondike"

# A few moves: draw from the stock (at 57, 7) three times; Ctrl+Z takes the last draw back, so
# the table is as it was after two. A drawn ace goes up to its foundation (357 to 757, 7) by
# itself, as a move of its own: Ctrl+Z then takes that back first, and the draw after it.
click 100 70
shot_after "$work/one.png" "$work/game.png"
click 100 70
shot_after "$work/two.png" "$work/one.png"
click 100 70
shot_after "$work/three.png" "$work/two.png"
differs "$work/two.png" "$work/three.png" || fail "drawing from the stock changed nothing"
foundations() { crop "$1" "410x100+352+4" "$2"; }
foundations "$work/two.png" "$work/two-up.png"
previous="$work/three.png"
for press in 1 2 3 4 5 6; do
  foundations "$previous" "$work/now-up.png"
  differs "$work/now-up.png" "$work/two-up.png" || break
  key ctrl+z
  shot_after "$work/automatic-$press.png" "$previous"
  previous="$work/automatic-$press.png"
done
differs "$work/now-up.png" "$work/two-up.png" &&
  fail "Ctrl+Z did not take back the cards that went up by themselves"
key ctrl+z
shot_after "$work/undone.png" "$previous"
differs "$work/undone.png" "$work/two.png" && fail "Ctrl+Z did not take the draw back"
# Drag the waste card (at 157, 7) onto the table.
before=$(wakeups)
xdotool mousemove --window "$window" 200 70 mousedown 1 mousemove --window "$window" 300 200 \
  mousemove --window "$window" 400 300 mouseup 1
handled "$before"
shot_after "$work/played.png" "$work/undone.png"
differs "$work/game.png" "$work/played.png" || fail "the moves changed nothing on the table"
# Ctrl+N deals a new game: neither the table played on nor the first deal.
key ctrl+n
shot_after "$work/dealt.png" "$work/played.png"
differs "$work/played.png" "$work/dealt.png" || fail "Ctrl+N did not deal a new game"
differs "$work/game.png" "$work/dealt.png" || fail "Ctrl+N did not deal a new game"

# F4 opens the options: another back on the Cards tab and Draw Three on the game options, then
# Resume deals the game again under them. The stock shows the new back, and a card drawn from
# the same deal is the third, not the first.
key F4
shot_after "$work/options.png" "$work/dealt.png"
differs "$work/played.png" "$work/options.png" || fail "F4 did not open the options"
# Each click shows its change before the next is made.
click 700 45
shot_after "$work/cards-tab.png" "$work/options.png"
click 600 420
shot_after "$work/back-chosen.png" "$work/cards-tab.png"
click 270 45
shot_after "$work/game-tab.png" "$work/back-chosen.png"
click 510 245
shot_after "$work/draw-three.png" "$work/game-tab.png"
click 90 35
shot_after "$work/resumed.png" "$work/draw-three.png"
crop "$work/game.png" 88x132+57+7 "$work/stock-before.png"
crop "$work/resumed.png" 88x132+57+7 "$work/stock-after.png"
differs "$work/stock-before.png" "$work/stock-after.png" || fail "the new back is not on the stock"
click 100 70
shot_after "$work/three.png" "$work/resumed.png"
crop "$work/one.png" 300x132+157+7 "$work/waste-one.png"
crop "$work/three.png" 300x132+157+7 "$work/waste-three.png"
differs "$work/waste-one.png" "$work/waste-three.png" || fail "Draw Three is not in effect"

# Held down, Save is lit as the column's sixth frame shows it (drawn at x 38); let go, it asks
# for a file over the game, and Esc leaves the game as it was.
key F4
before=$(wakeups)
xdotool mousemove --window "$window" 90 400 mousedown 1
handled "$before"
shot "$work/save-held.png"
crop "$work/save-held.png" 100x36+48+389 "$work/save-screen.png"
crop "$art/options-column-06.png" 100x36+10+389 "$work/save-art.png"
save_diff=$(compare -metric AE -fuzz 5% "$work/save-screen.png" "$work/save-art.png" null: 2>&1 || true)
[ "$save_diff" = "0" ] || fail "$save_diff pixels of the held Save differ from its frame"
before=$(wakeups)
xdotool mouseup 1
handled "$before"
key Escape
shot "$work/after-save.png"
differs "$work/after-save.png" "$work/three.png" && fail "the cancelled save changed the game"

key Escape
shot "$work/bar.png"
quit_game

# The window showed exactly the frame the program composed last.
[ -f "$work/frame.ppm" ] || fail "the program wrote no frame"
different=$(compare -metric AE "$work/bar.png" "$work/frame.ppm" null: 2>&1 || true)
[ "$different" = "0" ] || fail "$different pixels of the window differ from the composed frame"

# Its top 50 rows are the menu bar's source picture, within the steps of 16-bit colour.
convert "$work/bar.png" -crop 800x50+0+0 +repage "$work/top.png"
bar_diff=$(compare -metric AE -fuzz 5% "$work/top.png" "$art/menubar-0.png" null: 2>&1 || true)
[ "$bar_diff" = "0" ] || fail "$bar_diff pixels of the bar differ from menubar-0.png"
# ... and the rest is the game, not the menu bar again.
differs "$work/bar.png" "$work/played.png" || fail "Esc did not show the bar"

grep -q "Preferences" "$XDG_CONFIG_HOME/vellora/settings.txt" || fail "no preferences were saved"
stop_x
unset VELLORA_WINDOWED

# --- In full screen ----------------------------------------------------------------------------
for screen in 800x600:none 1024x768:none 1920x1080:none 1024x768:wm 1920x1080:wm; do
  size=${screen%:*}
  manager=${screen#*:}
  name="full-$size-$manager"
  width=${size%x*}
  height=${size#*x}
  # The largest 4:3 rectangle, centred.
  if [ $((width * 3)) -gt $((height * 4)) ]; then
    w=$((height * 4 / 3)) h=$height
  else
    w=$width h=$((width * 3 / 4))
  fi
  x=$(((width - w) / 2)) y=$(((height - h) / 2))
  start_x "$size" "$manager"
  start_game
  handled 0
  for _ in $(seq 50); do
    geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
    [ "$geometry" = "$size" ] && break
    sleep 0.1
  done
  [ "$geometry" = "$size" ] || fail "$name: the window is $geometry, not the whole screen"
  no_opengl

  shot "$work/$name-menu.png" root
  # Black bars beside the picture, and the picture is the game menu, whole.
  if [ "$x" -gt 0 ]; then
    convert "$work/$name-menu.png" -crop "${x}x${height}+0+0" +repage "$work/bar.png"
    [ "$(convert "$work/bar.png" -format "%[fx:maxima]" info:)" = "0" ] ||
      fail "$name: the bars beside the picture are not black"
  fi
  convert "$work/$name-menu.png" -crop "${w}x${h}+${x}+${y}" +repage -resize '800x600!' \
    "$work/$name-menu-frame.png"
  menu_rmse=$(rmse "$work/$name-menu-frame.png" "$work/menu.png")
  below "$menu_rmse" 0.05 || fail "$name: the picture is not the game menu ($menu_rmse)"

  # The pointer over where Klondike is drawn lights Klondike, as in the window.
  before=$(wakeups)
  xdotool mousemove $((x + 650 * w / 800)) $((y + 300 * h / 600))
  handled "$before"
  shot "$work/$name-hover.png" root
  convert "$work/$name-hover.png" -crop "${w}x${h}+${x}+${y}" +repage -resize '800x600!' \
    "$work/$name-hover-frame.png"
  # The button and the preview of its table in the middle.
  convert "$work/$name-hover-frame.png" -crop 500x150+280+190 +repage "$work/lit.png"
  convert "$work/hover.png" -crop 500x150+280+190 +repage "$work/lit-window.png"
  convert "$work/menu.png" -crop 500x150+280+190 +repage "$work/unlit-window.png"
  lit=$(rmse "$work/lit.png" "$work/lit-window.png")
  unlit=$(rmse "$work/lit.png" "$work/unlit-window.png")
  below "$lit" 0.05 && ! below "$unlit" 0.05 ||
    fail "$name: the pointer over Klondike does not light it ($lit lit, $unlit unlit)"

  # A click there starts Klondike; the screen shows the frame the program composed.
  before=$(wakeups)
  xdotool click 1
  handled "$before"
  shot "$work/$name-game.png" root
  differs "$work/$name-game.png" "$work/$name-hover.png" || fail "$name: the click did nothing"
  quit_game
  convert "$work/$name-game.png" -crop "${w}x${h}+${x}+${y}" +repage -resize '800x600!' \
    "$work/$name-game-frame.png"
  game_rmse=$(rmse "$work/$name-game-frame.png" "$work/frame.ppm")
  below "$game_rmse" 0.05 || fail "$name: the screen is not the composed frame ($game_rmse)"
  stop_x
done

echo "end-to-end: window, menu, Klondike, moves, Control keys, menu bar, quit and full screen as expected"
