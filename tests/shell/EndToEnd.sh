#!/usr/bin/env bash
# The real program on a real X server (Xvfb), driven by xdotool as a player would: the game menu
# appears, Klondike is chosen with the mouse, a few moves are played, F4 opens the options (where
# another back and Draw Three are chosen, and Resume deals again under them), Esc opens the menu
# bar, and a screenshot of the window is checked against the frame the program says it composed
# and against the menu bar's source picture; X quits, and the preferences are on disk.
# usage: EndToEnd.sh <vellora> <art folder>
set -euo pipefail
program=$1
art=$2

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  # VELLORA_SCREENSHOT_DIR keeps the screenshots for a person to look at.
  if [ -n "${VELLORA_SCREENSHOT_DIR:-}" ]; then
    mkdir -p "$VELLORA_SCREENSHOT_DIR"
    cp "$work"/*.png "$VELLORA_SCREENSHOT_DIR"/ 2>/dev/null || true
  fi
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "end-to-end: $*" >&2
  [ -f "$work/game.log" ] && sed 's/^/  program: /' "$work/game.log" >&2
  exit 1
}

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec 3> >(cat > "$work/display")
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/home"
export VELLORA_WINDOWED=1 VELLORA_FRAME_DUMP="$work/frame.ppm"
# SDL's own software renderer, without OpenGL behind the window's surface: the picture is the
# frame copied as it is, and no GL driver threads run.
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# In the sanitizer build: what the system libraries keep is not ours to free.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/system-leaks.supp"
mkdir -p "$HOME"

"$program" >"$work/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 150); do
  window=$(xdotool search --name "Tarnek's Vellora" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the program ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"

# Screenshots of the window, taken until the picture has settled.
shot() {
  local out=$1 previous="$work/previous.png"
  for _ in $(seq 60); do
    sleep 0.2
    import -window "$window" "$out" 2>/dev/null || continue
    if [ -f "$previous" ] && [ "$(compare -metric AE "$out" "$previous" null: 2>&1 || true)" = "0" ]; then
      rm -f "$previous"
      return 0
    fi
    cp "$out" "$previous"
  done
  fail "the window's picture did not settle"
}
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != "0" ]; }

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
key() { xdotool key "$1"; sleep 0.3; }

shot "$work/menu.png"
# The title screen: the title picture is there, not a black window.
mean=$(convert "$work/menu.png" -format "%[fx:mean]" info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.1) }' || fail "the game menu is dark ($mean)"

# Klondike is the third button of the right column: hovering lights it and shows its preview.
xdotool mousemove --window "$window" 650 300
shot "$work/hover.png"
differs "$work/menu.png" "$work/hover.png" || fail "hovering over Klondike changed nothing"
click 650 300
shot "$work/game.png"
differs "$work/hover.png" "$work/game.png" || fail "choosing Klondike changed nothing"

# A few moves: draw from the stock (at 57, 7) three times, undo one, and drag the waste card
# (at 157, 7) onto the table.
click 100 70
shot "$work/one.png"
click 100 70
click 100 70
key ctrl+z
xdotool mousemove --window "$window" 200 70 mousedown 1 mousemove --window "$window" 300 200 \
  mousemove --window "$window" 400 300 mouseup 1
sleep 0.5
shot "$work/played.png"
differs "$work/game.png" "$work/played.png" || fail "the moves changed nothing on the table"

# F4 opens the options: another back on the Cards tab and Draw Three on the game options, then
# Resume deals the game again under them. The stock shows the new back, and a card drawn from
# the same deal is the third, not the first.
key F4
shot "$work/options.png"
differs "$work/played.png" "$work/options.png" || fail "F4 did not open the options"
click 700 45
click 600 420
click 270 45
click 510 245
click 90 35
shot "$work/resumed.png"
crop() { convert "$1" -crop "$2" +repage "$3"; }
crop "$work/game.png" 88x132+57+7 "$work/stock-before.png"
crop "$work/resumed.png" 88x132+57+7 "$work/stock-after.png"
differs "$work/stock-before.png" "$work/stock-after.png" || fail "the new back is not on the stock"
click 100 70
shot "$work/three.png"
crop "$work/one.png" 300x132+157+7 "$work/waste-one.png"
crop "$work/three.png" 300x132+157+7 "$work/waste-three.png"
differs "$work/waste-one.png" "$work/waste-three.png" || fail "Draw Three is not in effect"

# Held down, Save is lit as the column's sixth frame shows it (drawn at x 38); let go, it asks
# for a file over the game, and Esc leaves the game as it was.
key F4
xdotool mousemove --window "$window" 90 400 mousedown 1
shot "$work/save-held.png"
crop "$work/save-held.png" 100x36+48+389 "$work/save-screen.png"
crop "$art/options-column-06.png" 100x36+10+389 "$work/save-art.png"
save_diff=$(compare -metric AE -fuzz 5% "$work/save-screen.png" "$work/save-art.png" null: 2>&1 || true)
[ "$save_diff" = "0" ] || fail "$save_diff pixels of the held Save differ from its frame"
xdotool mouseup 1
sleep 0.5
key Escape
shot "$work/after-save.png"
differs "$work/after-save.png" "$work/three.png" && fail "the cancelled save changed the game"

key Escape
shot "$work/bar.png"
key x
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "X did not quit"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"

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
echo "end-to-end: menu, Klondike, moves, menu bar and quit as expected"
