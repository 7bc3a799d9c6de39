#!/usr/bin/env bash
# Installs what is missing, builds Globturn and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/src/app/Globturn ]; then
    exec build/release/src/app/Globturn "$@"
fi
exec build/release/src/cli/globturn-table "$@"
