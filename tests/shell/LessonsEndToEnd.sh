#!/usr/bin/env bash
# Every game's lesson in the real program on a real X server (Xvfb), driven by xdotool as a
# player would: the game chosen on the menu, F4, the game's Tutorial box, Resume (the lesson
# deals and its How-to-Play dialog opens), then Next (">") to the last step and Back ("<") to
# the first, each step changing the picture; Exit (Esc) closes the dialog and the lesson, after
# which the window shows the table alone, exactly the frame the program composed.
# usage: LessonsEndToEnd.sh <vellora>
set -euo pipefail
program=$1

. "$(dirname "$0")/EndToEndLib.sh"

# The many steps are compared as raw window dumps (xwd), which is quick: `step_shot` waits for
# the first dump that differs from `before`, then takes dumps 0.1 s apart until two are the same.
dump() { xwd -id "$window" -silent >"$1" 2>/dev/null; }
same() { cmp -s "$1" "$2"; }
# The first dump that differs from `before`, waiting up to `tries` tenths of a second; false
# when the picture stayed.
changed() {
  local out=$1 before=$2 tries=${3:-150}
  for _ in $(seq "$tries"); do
    dump "$out" && ! same "$out" "$before" && return 0
    sleep 0.1
  done
  return 1
}
step_shot() {
  local out=$1 before=$2 previous="$work/step-previous.xwd"
  changed "$out" "$before" || true
  for _ in $(seq 100); do
    cp "$out" "$previous"
    sleep 0.1
    dump "$out" || continue
    same "$out" "$previous" && return 0
  done
  fail "the window's picture did not settle"
}
# An X server that does not stop when asked is stopped for good.
stop_lesson() {
  stop_game
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    for _ in $(seq 20); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}

# name, the middle of its button on the game menu, and the number of steps of its lesson (the
# default rules: Draw One, Normal Yukon, Baby Spiderette).
games="Golf:160:200:14 Pyramid:160:250:17 Freecell:160:300:12 EagleWing:160:350:17
PerpetualMotion:160:400:18 Yukon:650:200:14 Canfield:650:250:15 Klondike:650:300:16
Spiderette:650:350:15 FrenchRevolution:650:400:14"

# One game's lesson on an X server of its own, in a folder of its own.
run_lesson() {
  local name=$1 x=$2 y=$3 steps=$4 step
  work="$work/$name"
  mkdir -p "$work"
  export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/home"
  export VELLORA_FRAME_DUMP="$work/frame.ppm" VELLORA_WINDOWED=1
  mkdir -p "$HOME"
  trap stop_lesson EXIT
  start_x 800x600 none
  start_game
  shot "$work/$name-menu.png"
  click "$x" "$y"
  shot_after "$work/$name-game.png" "$work/$name-menu.png"
  differs "$work/$name-menu.png" "$work/$name-game.png" || fail "$name: choosing it changed nothing"

  # F4, the game's own options (its tab), Tutorial Mode ticked, Resume: the lesson's step 0
  # over the dimmed table, with its dialog.
  key F4
  shot_after "$work/$name-options.png" "$work/$name-game.png"
  click 270 45
  shot "$work/$name-tab.png"
  click 589 192
  shot_after "$work/$name-ticked.png" "$work/$name-tab.png"
  differs "$work/$name-tab.png" "$work/$name-ticked.png" || fail "$name: the Tutorial box did not tick"
  # On a busy machine a click may be slow to arrive: a player who sees nothing clicks again.
  dump "$work/$name-ticked.xwd"
  for try in 1 2 3; do
    click 90 35
    changed "$work/$name-step-0.xwd" "$work/$name-ticked.xwd" 50 && break
    [ "$try" -lt 3 ] || fail "$name: Resume did not start the lesson"
  done
  step_shot "$work/$name-step-0.xwd" "$work/$name-ticked.xwd"

  # Next to the last step, each step a new picture.
  for ((step = 1; step < steps; ++step)); do
    xdotool key greater
    step_shot "$work/$name-step-$step.xwd" "$work/$name-step-$((step - 1)).xwd"
    same "$work/$name-step-$step.xwd" "$work/$name-step-$((step - 1)).xwd" &&
      fail "$name: Next to step $step changed nothing"
  done
  # Back to the first, each step again a new picture.
  cp "$work/$name-step-$((steps - 1)).xwd" "$work/$name-back-$((steps - 1)).xwd"
  for ((step = steps - 2; step >= 0; --step)); do
    xdotool key less
    step_shot "$work/$name-back-$step.xwd" "$work/$name-back-$((step + 1)).xwd"
    same "$work/$name-back-$step.xwd" "$work/$name-back-$((step + 1)).xwd" &&
      fail "$name: Back to step $step changed nothing"
  done

  # Exit: the dialog and the overlay go, and the table is the program's own frame again.
  xdotool key Escape
  step_shot "$work/$name-exit.xwd" "$work/$name-back-0.xwd"
  same "$work/$name-exit.xwd" "$work/$name-back-0.xwd" && fail "$name: Exit changed nothing"
  # The table once the program has had a second to finish whatever the end of the lesson drew.
  sleep 1
  shot "$work/$name-exit.png"
  # The steps kept as pictures for a person to look at when asked (VELLORA_SCREENSHOT_DIR).
  if [ -n "${VELLORA_SCREENSHOT_DIR:-}" ]; then
    for f in "$work/$name"-step-*.xwd; do convert "xwd:$f" "${f%.xwd}.png"; done
  fi
  rm -f "$work/$name"-*.xwd
  quit_game
  [ -f "$work/frame.ppm" ] || fail "$name: the program wrote no frame"
  left=$(compare -metric AE "$work/$name-exit.png" "$work/frame.ppm" null: 2>&1 || true)
  [ "$left" = "0" ] || fail "$name: $left pixels over the table after Exit (a dialog left open?)"
  stop_lesson
  echo "end-to-end: $name's lesson, $steps steps forward and back"
}

# Five games at a time, each on its own display.
base=$work
set -- $games
while [ $# -gt 0 ]; do
  pids=()
  names=()
  for _ in 1 2 3 4 5; do
    [ $# -gt 0 ] || break
    IFS=: read -r name x y steps <<<"$1"
    shift
    (run_lesson "$name" "$x" "$y" "$steps") >"$base/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
  for i in "${!pids[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    cat "$base/${names[$i]}.log"
    [ "$status" -eq 0 ] || failed="${failed:-} ${names[$i]}"
  done
done
# The pictures kept for a person to look at.
mv "$base"/*/*.png "$base"/ 2>/dev/null || true
[ -z "${failed:-}" ] || fail "the lessons of$failed did not run as expected"
echo "end-to-end: the lessons of all ten games run forward and back in the window"
