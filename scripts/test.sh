#!/usr/bin/env bash
# Installs, builds and runs every test. Window tests run offscreen; drawing tests run under Xvfb
# with Mesa's software OpenGL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 "$@"
