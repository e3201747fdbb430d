#!/usr/bin/env bash
# The test runner under a virtual display: a test that could not reach its display runs once more
# and may pass then; a test that failed for any other reason fails the run, even if it would pass
# a second time. Usage: ctest_under_xvfb_test.sh RUNNER (the script that runs ctest).
set -uo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A ctest project of small shell tests; each appends its name to runs.log when it runs. A test
# "NAME-once" fails its first run only, printing its argument, and passes after.
project() {
  mkdir -p "$work/$1" && cd "$work/$1" || exit 2
  {
    echo 'cmake_minimum_required(VERSION 3.20)'
    echo 'project(runner NONE)'
    echo 'enable_testing()'
  } >CMakeLists.txt
  shift
  for test in "$@"; do
    local name=${test%%=*} says=${test#*=} once=0
    case $name in *-once) once=1 ;; esac
    cat >>CMakeLists.txt <<CMAKE
add_test(NAME $name COMMAND sh -c "echo $name >> runs.log; if [ $once = 0 ] || [ ! -e $name.ran ]; then touch $name.ran; if [ -n '$says' ]; then echo '$says' >&2; exit 1; fi; fi; exit 0")
CMAKE
  done
  cmake -S . -B build >/dev/null || exit 2
  cd build || exit 2
}

expect() { # expect WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1: expected $2, got $3"
    failures=$((failures + 1))
  fi
}

runs() { grep -cx "$1" runs.log || true; }

# The display refused a connection once: that test runs again and the run passes.
project display plain= "display-once=qt.qpa.xcb: could not connect to display :99"
bash "$runner" >output.log 2>&1
expect "a run whose only failure was an unreachable display" 0 $?
expect "runs of the test that could not reach its display" 2 "$(runs display-once)"
expect "runs of a test that passed" 1 "$(runs plain)"

# A test that fails once for another reason fails the run, and is not run again to hide it.
project race plain= "race-once=Expected: 3 pictures, actual: 2" "display-once=cannot open display: :99"
bash "$runner" >output.log 2>&1
status=$?
expect "a run with a failure other than the display fails" 1 "$((status != 0))"
expect "runs of the test that failed for another reason" 1 "$(runs race-once)"

# A display that stays out of reach fails the run after the one more try.
project gone "gone=the private X server did not start"
bash "$runner" >output.log 2>&1
status=$?
expect "a run whose display never answered fails" 1 "$((status != 0))"
expect "runs of the test whose display never answered" 2 "$(runs gone)"

[ "$failures" -eq 0 ] && echo "all as expected"
exit $((failures > 0))
