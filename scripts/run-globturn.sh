#!/usr/bin/env bash
# Installs what is missing, builds Globturn and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target Globturn globturn-table
exec build/release/src/app/Globturn "$@"
