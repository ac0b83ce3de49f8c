#!/usr/bin/env bash
# Builds Protarion and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
echo "The window is not built yet: running a short headless simulation instead."
exec "$root/build/cli/protarion-sim" --frames 20 "$@"
