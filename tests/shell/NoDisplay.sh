#!/usr/bin/env bash
# Started where there is no graphical desktop (no DISPLAY nor WAYLAND_DISPLAY, as over a plain
# SSH session), the real program says that it needs one and ends with status 1 at once; with a
# DISPLAY that leads nowhere it does the same instead of falling back on a driver that shows
# nothing.
# usage: NoDisplay.sh <vellora>
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# In the sanitizer build: what the system libraries keep is not ours to free.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/system-leaks.supp"
fail() {
  echo "no display: $*" >&2
  sed 's/^/  program: /' "$work/out.txt" >&2
  exit 1
}

run() {
  local start end status=0
  start=$(date +%s%N)
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$work" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy "$@" timeout -k 2 10 "$program" \
    >"$work/out.txt" 2>&1 || status=$?
  end=$(date +%s%N)
  elapsed_ms=$(((end - start) / 1000000))
  exit_status=$status
}

for case in "no display" "a display that is not there"; do
  if [ "$case" = "no display" ]; then
    run
  else
    run DISPLAY=:9999
  fi
  [ "$exit_status" -eq 1 ] || fail "$case: status $exit_status, not 1"
  # It ends in well under a second on its own (it used to run on for ever); the bound leaves room
  # for the sanitizer build on a busy machine.
  [ "$elapsed_ms" -lt 5000 ] || fail "$case: it took $elapsed_ms ms to end"
  grep -q "Vellora needs a graphical desktop" "$work/out.txt" || fail "$case: no message"
done
echo "no display: the message and status 1 at once"
