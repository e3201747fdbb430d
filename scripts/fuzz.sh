#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang's libFuzzer and runs each for SECONDS seconds
# (default 60): the settings and profile files, the remembered PINs, the database record, the
# scrambled mesh files, the escaping of texts into scene string literals, the pictures read for
# logo and squadron masks, designer profiles loaded into the dress and helmet designers, and the
# batch commands the roster lists for any member name. Seeds come from the built program folder;
# what a run learns stays in build/fuzz/corpus/ for the next run, and an input that breaks a
# parser is kept in build/fuzz/findings/. Without clang and libFuzzer it says so and does nothing.
#
#     bash scripts/fuzz.sh [SECONDS] [libFuzzer options...]     e.g. bash scripts/fuzz.sh 600 -jobs=2
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null 2>&1 ||
   ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
  echo "fuzz.sh: clang with libFuzzer is not installed (scripts/setup.sh installs it); no fuzzing."
  exit 0
fi

# The seeds are made from the generated settings, mesh and picture files.
[ -x build/kav2/kav2 ] || bash scripts/build.sh
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAV2_BUILD_DIR="$PWD/build" >/dev/null
cmake --build build/fuzz
rm -rf build/fuzz/seeds
build/fuzz/fuzz_seeds build/kav2 build/fuzz/seeds

# Small inputs keep every run quick; the mesh target reads whole mesh files.
declare -A max_len=([settings_files]=4096 [remembered_pins]=4096 [database_record]=8192 [scrambled_mesh]=16384
                    [scene_string]=2048 [logo_mask]=32768 [designer_profiles]=4096
                    [shell_command]=1024)
# The designers read the program folder of the build.
export KAV2_PROGRAM_DIR="$PWD/build/kav2/"
failed=()
for target in settings_files remembered_pins database_record scrambled_mesh scene_string logo_mask \
              designer_profiles shell_command; do
  mkdir -p "build/fuzz/corpus/$target" build/fuzz/findings
  echo "== fuzz_$target for ${seconds} s"
  if ! build/fuzz/fuzz_$target -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=10 \
         -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" "$@" \
         "build/fuzz/corpus/$target" "build/fuzz/seeds/$target" 2>"build/fuzz/$target.log"; then
    failed+=("$target")
    tail -n 40 "build/fuzz/$target.log"
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "build/fuzz/$target.log" | sed 's/^/   /' || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in: ${failed[*]} (inputs in build/fuzz/findings/)"
  exit 1
fi
echo "fuzz.sh: no findings"
