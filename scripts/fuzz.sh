#!/usr/bin/env bash
# make fuzz: builds the libFuzzer targets in fuzz/ with clang (ASan + UBSan) into build-fuzz/
# and runs each for FUZZ_SECONDS (default 60). Seeds come from content/; what a run finds
# stays in build-fuzz/corpus-<target>/ for the next run, and a crash is saved as
# build-fuzz/crash-<target>-* and ends the run with its exit code.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz

./scripts/deps.sh fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DRW_FUZZ=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target scene_fuzz input_script_fuzz prefs_fuzz

seed() {  # seed <target> <files...>
  local dir="$build/corpus-$1"
  shift
  mkdir -p "$dir"
  cp -n "$@" "$dir/" 2>/dev/null || true
}
seed scene_fuzz content/scenes/*.json content/templates/*.json
seed input_script_fuzz content/scripts/*.txt content/solutions/*.txt
# A store of ours to start from, and an empty file (a new store).
prefs_seed="$build/corpus-prefs_fuzz"
mkdir -p "$prefs_seed"
[ -f "$prefs_seed/store.sqlite" ] || SDL_VIDEODRIVER=dummy ./build/ropeworks --headless --scene START --frames 1 \
  --prefs "$prefs_seed/store.sqlite" --pref Level=3 --pref Sound=sound >/dev/null 2>&1 || true
: > "$prefs_seed/empty"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in scene_fuzz input_script_fuzz prefs_fuzz; do
  dict=()
  [ "$target" = scene_fuzz ] && dict=(-dict=fuzz/scene.dict)
  echo "== $target for ${seconds}s"
  "$build/$target" "${dict[@]}" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$build/crash-$target-" -print_final_stats=1 "$build/corpus-$target" 2>&1 |
    grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" || true
  # The pipe hides the fuzzer's own exit code: a saved crash is the sign.
  if ls "$build/crash-$target-"* >/dev/null 2>&1; then
    echo "$target: crash saved in $(ls "$build/crash-$target-"* | head -1)" >&2
    exit 1
  fi
done
