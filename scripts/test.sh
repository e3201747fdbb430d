#!/usr/bin/env bash
# Installs, builds and runs every test. Window tests run offscreen; drawing tests run under Xvfb
# with Mesa's software OpenGL. Arguments go to ctest (e.g. -L shell, -R Roster).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
exec bash ../scripts/ctest-under-xvfb.sh "$@"
