#!/usr/bin/env bash
# Fails when a C++ file of ours differs from what .clang-format makes of it.
# With --fix, rewrites those files instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# third_party/ keeps its upstream's own style.
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:third_party/**')
if [ "${1:-}" = "--fix" ]; then
  clang-format-14 -i "${files[@]}"
  exit 0
fi
differing=()
for f in "${files[@]}"; do
  clang-format-14 --dry-run --Werror "$f" >/dev/null 2>&1 || differing+=("$f")
done
if [ ${#differing[@]} -gt 0 ]; then
  printf '%s\n' "${differing[@]}"
  echo "${#differing[@]} file(s) differ from .clang-format; fix them with: bash scripts/check-format.sh --fix"
  exit 1
fi
echo "format: clean"
