#!/usr/bin/env bash
# Starts the game from a build folder, or says what is built so far.
# usage: run-game.sh <build-dir>
set -euo pipefail
build=$1
game="$build/shell/vellora"
if [ -x "$game" ]; then
  exec "$game"
fi
echo "Vellora: the libraries and tests are built; the game itself is not built yet."
