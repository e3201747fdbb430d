#!/usr/bin/env bash
# Installs, builds and runs every test. Window tests run offscreen; drawing tests run under Xvfb
# with Mesa's software OpenGL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
export LIBGL_ALWAYS_SOFTWARE=1
# A test that cannot reach the virtual display (Xvfb refuses a connection now and then on a busy
# machine) gets one more run; a test that fails twice fails the run.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 --repeat until-pass:2 "$@"
