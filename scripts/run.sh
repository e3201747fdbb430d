#!/usr/bin/env bash
# Installs, builds and starts the program. Arguments are passed to the program (batch mode).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/kav2/kav2 "$@"
