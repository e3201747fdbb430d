#!/usr/bin/env bash
# Installs what is needed and builds the program folder build/kav2/ (executable, settings/, data/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
