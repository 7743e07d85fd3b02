#!/usr/bin/env bash
# Checks every C++ source of the tree against the style in .clang-format; names the files that
# differ and fails when there is one. To fix them: clang-format -i <file>...
# usage: check-format.sh [source-root]
set -euo pipefail
root=${1:-.}
cd "$root"
mapfile -d '' sources < <(find audio bench cards deckforge fuzz games platform render shell tests \
  tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z)
if [ ${#sources[@]} -eq 0 ]; then
  echo "no sources under $root" >&2
  exit 1
fi
clang-format --dry-run --Werror "${sources[@]}"
echo "format: ${#sources[@]} sources follow .clang-format"
