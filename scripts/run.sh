#!/usr/bin/env bash
# Sets everything up, builds the program and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."

# Said before anything is installed or built, which would be for nothing.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "error: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Run this from a desktop session, or under a virtual one: scripts/deps.sh && xvfb-run scripts/run.sh" >&2
    exit 1
fi
scripts/deps.sh
scripts/build.sh build
exec build/window/tarvona
