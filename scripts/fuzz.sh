#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer, with the address and
# undefined-behaviour sanitizers) in build-fuzz/, replays every input that
# once failed (fuzz/regressions/<target>/), then fuzzes each target for
# FUZZ_SECONDS (default 30) from its seed corpus (fuzz/corpus/<target>/).
# A new failing input is copied into fuzz/regressions/<target>/ to be kept.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

seconds=${FUZZ_SECONDS:-30}
status=0
for target in scene scenario config store; do
  exe=build-fuzz/fuzz/fuzz_$target
  regressions=fuzz/regressions/$target
  mapfile -t kept < <(find "$regressions" -type f ! -name '.*')
  if ((${#kept[@]})); then
    "$exe" -runs=0 "${kept[@]}" || status=1
  fi
  work=build-fuzz/corpus/$target
  artifacts=build-fuzz/artifacts/$target/
  mkdir -p "$work" "$artifacts"
  echo "fuzz.sh: $target for ${seconds}s"
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$work" "fuzz/corpus/$target" 2>build-fuzz/$target.log; then
    tail -40 build-fuzz/$target.log
    cp "$artifacts"* "$regressions/" 2>/dev/null || true
    echo "fuzz.sh: $target failed; the input is kept in $regressions/" >&2
    status=1
  fi
  grep -E "stat::number_of_executed_units" build-fuzz/$target.log || true
done
exit $status
