#!/usr/bin/env bash
# Builds and starts the game. Extra arguments go to the game (--level N, --dev ...).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" --game "$root/build"
exec "$root/build/app/popsling" "$@"
