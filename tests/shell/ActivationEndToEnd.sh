#!/usr/bin/env bash
# Full screen comes back with the program, on a screen without a window manager: after another
# program's window took the focus, and after the options screen's Pause, a click on the game's
# window makes it cover the screen again with the scaled picture, the same as before.
# usage: ActivationEndToEnd.sh <vellora>
set -euo pipefail
program=$1

. "$(dirname "$0")/EndToEndLib.sh"

size() { xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH|HEIGHT/ { printf "%s ", $2 }'; }
# Whether the window reaches the size "W H " within the given tenths of a second.
reaches() {
  for _ in $(seq "$2"); do
    [ "$(size)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# The window covers the screen: it may take the program a moment to get there.
covers() { reaches "1024 768 " 100 || fail "$1: the window is $(size)instead of 1024x768"; }
# The screen as the player sees it matches the first full-screen picture.
same_screen() {
  shot "$work/$1.png" root
  below "$(rmse "$work/$1.png" "$work/full.png")" 0.02 || fail "$1: the screen is not as before"
}
# A click at a point of the screen, returning once the program has handled it.
click_screen() {
  local before
  before=$(wakeups)
  xdotool mousemove "$1" "$2" click 1
  handled "$before"
}
# A click on the game's window brings it back over the whole screen; a player whose first click
# came while the program was still going into the background clicks again.
click_back() {
  for _ in 1 2 3; do
    click_screen 100 100
    reaches "1024 768 " 20 && return 0
  done
  covers "$1"
}
small() { reaches "800 600 " 50 || fail "$1: the window kept $(size)"; }

start_x 1024x768 none
start_game
covers "at start"
shot "$work/full.png" root

# Another program comes and takes the focus: the game gives the screen back.
xlogo -geometry 200x200+700+500 >/dev/null 2>&1 &
other=$!
for _ in $(seq 50); do
  other_window=$(xdotool search --class xlogo 2>/dev/null | head -n1 || true)
  [ -n "$other_window" ] && break
  sleep 0.1
done
[ -n "$other_window" ] || fail "the other program's window did not appear"
xdotool windowfocus "$other_window"
small "after the other window took the focus"
click_back "after a click on the game"
same_screen back
kill "$other"

# The options screen's Pause puts the program aside in the same way; a click brings it back.
key F4
shot "$work/options.png" root
click_screen 115 422 # "Pause", at (90, 330) of the frame scaled by 1.28
small "after Pause"
click_back "after a click following Pause"
shot "$work/options-back.png" root
below "$(rmse "$work/options-back.png" "$work/options.png")" 0.02 ||
  fail "after Pause: the options screen did not come back as it was"
quit_game
echo "activation end-to-end: full screen comes back"
