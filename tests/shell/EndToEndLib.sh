#!/usr/bin/env bash
# What every end-to-end script shares: a private X server (Xvfb, optionally with a window
# manager), the real program started in it with its own configuration folders, and the player's
# actions and screenshots (xdotool, ImageMagick). Source it after setting `program`.
# usage: . EndToEndLib.sh   (with set -euo pipefail in the caller)
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
stop_game() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$game_pid" ] && wait "$game_pid" 2>/dev/null || true
  game_pid=""
}
stop_x() {
  stop_game
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  wm_pid=""
  xvfb_pid=""
}
cleanup() {
  # VELLORA_SCREENSHOT_DIR keeps the screenshots for a person to look at.
  if [ -n "${VELLORA_SCREENSHOT_DIR:-}" ]; then
    mkdir -p "$VELLORA_SCREENSHOT_DIR"
    cp "$work"/*.png "$VELLORA_SCREENSHOT_DIR"/ 2>/dev/null || true
  fi
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "end-to-end: $*" >&2
  [ -f "$work/game.log" ] && sed 's/^/  program: /' "$work/game.log" >&2
  exit 1
}

# A display of our own at the given size: Xvfb picks a free number and writes it to the pipe.
# With "wm", a small window manager runs on it as on a desktop.
start_x() {
  local size=$1 manager=$2
  rm -f "$work/display"
  exec 3> >(cat > "$work/display")
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  if [ "$manager" = wm ]; then
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    # The manager has taken the screen once it announces itself on the root window.
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.1
    done
  fi
}

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/home"
export VELLORA_FRAME_DUMP="$work/frame.ppm" SDL_AUDIODRIVER=dummy
# In the sanitizer build: what the system libraries keep is not ours to free.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/system-leaks.supp"
mkdir -p "$HOME"

window=""
start_game() {
  rm -f "$work/frame.ppm"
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
}

quit_game() {
  xdotool key x
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "X did not quit"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# Screenshots of a window (the root window for the whole screen), taken until the picture has
# settled.
shot() {
  local out=$1 of=${2:-$window} previous="$work/previous.png"
  for _ in $(seq 60); do
    sleep 0.2
    import -window "$of" "$out" 2>/dev/null || continue
    if [ -f "$previous" ] && [ "$(compare -metric AE "$out" "$previous" null: 2>&1 || true)" = "0" ]; then
      rm -f "$previous"
      return 0
    fi
    cp "$out" "$previous"
  done
  fail "the window's picture did not settle"
}
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != "0" ]; }
# A screenshot after an action that changes the window: first waits (a while) for the picture
# to leave `before`, since a busy machine may be slow to hand the program its input, then as
# shot. A picture that never changes is left to the check that follows to name.
shot_after() {
  local out=$1 before=$2
  for _ in $(seq 50); do
    import -window "$window" "$out" 2>/dev/null && differs "$out" "$before" && break
    sleep 0.2
  done
  shot "$out"
}
# The root-mean-square difference of two pictures of one size, from 0 to 1.
rmse() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# A player's click and key: each returns once the program has handled it (see handled).
click() {
  local before
  before=$(wakeups)
  xdotool mousemove --window "$window" "$1" "$2" click 1
  handled "$before"
}
key() {
  local before
  before=$(wakeups)
  xdotool key "$1"
  handled "$before"
}

# The main thread's context switches so far: each wake-up from its wait is one (0 once the
# program has ended).
wakeups() {
  awk '/ctxt_switches/ { n += $2 } END { print n + 0 }' \
    "/proc/$game_pid/task/$game_pid/status" 2>/dev/null || echo 0
}
# The main thread's state: S while it sleeps in its wait, R while it runs or waits for the CPU.
main_state() { sed 's/.*) //' "/proc/$game_pid/task/$game_pid/stat" 2>/dev/null | cut -d' ' -f1; }

# Waits until the program has handled what was sent to it since it had woken `before` times
# (wakeups): once xdotool has returned, the X server has queued the events for the program, which
# wakes for them; it has handled them (and any animation they started) when it has woken since
# and then sleeps in its wait, not waking, for half a second. However busy the machine, this
# waits for the program, not for a time. A program that never comes to rest is let go after a
# minute, for the check that follows to name what it failed to show.
handled() {
  local before=$1 last=$1 now woke="" quiet=0
  for _ in $(seq 600); do
    # An action that ended the program (its main thread gone or a zombie) has been handled.
    case "$(main_state)" in Z | X | "") return 0 ;; esac
    now=$(wakeups)
    [ "$now" -gt "$before" ] && woke=1
    # Five looks in a row, a tenth of a second apart, that find it asleep and not woken since.
    if [ -n "$woke" ] && [ "$now" -eq "$last" ] && [ "$(main_state)" = S ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 5 ] && return 0
    else
      quiet=0
    fi
    last=$now
    sleep 0.1
  done
  echo "end-to-end: the program did not come to rest within a minute" >&2
}

no_opengl() {
  if grep -E 'libGL|libEGL|libOpenGL|libgallium|_dri\.so|swrast' "/proc/$game_pid/maps" >"$work/gl.txt"; then
    fail "OpenGL is loaded: $(awk '{ print $6 }' "$work/gl.txt" | sort -u | tr '\n' ' ')"
  fi
}

crop() { convert "$1" -crop "$2" +repage "$3"; }

# Idle the program sleeps in its wait: no wake-ups over a second. On a busy machine the X
# server may still be delivering the last events of what went before, so the program has three
# tries to show a whole quiet second.
sleeps() {
  local before after woke=""
  for _ in 1 2 3; do
    before=$(wakeups)
    sleep 1
    after=$(wakeups)
    [ "$after" -eq "$before" ] && return 0
    woke="$woke $((after - before))"
  done
  fail "$1 woke in every second of three:$woke times"
}
