#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/ from scripted situations: each
# tests/render/shots/NAME.txt is a scenario that sets the scene up (store
# contents, taps, waits); the frame after it is written to NAME.png. Runs
# under the offscreen video driver, so no display is needed.
#
#   scripts/screenshots.sh [BUILD_DIR] [NAME...]
#
# BUILD_DIR defaults to build/ (the tool sf_render_shot is built there);
# without names every situation is taken.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=${1:-build}
shift || true
tool="$build/tests/render/sf_render_shot"
if [[ ! -x $tool ]]; then
  cmake --build "$build" --target sf_render_shot
fi

names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  for f in tests/render/shots/*.txt; do names+=("$(basename "$f" .txt)"); done
fi

out=docs/screenshots
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

failed=0
for name in "${names[@]}"; do
  script=tests/render/shots/$name.txt
  if [[ ! -f $script ]]; then
    echo "screenshots: no situation $script" >&2
    failed=1
    continue
  fi
  # A fresh store per picture: no situation depends on the one before.
  if "$tool" --script "$script" --out "$out/$name.png" --data . --prefs "$scratch/$name.db" \
      --screen 1280x800 > "$scratch/$name.log" 2>&1; then
    echo "screenshots: $out/$name.png"
  else
    code=$?
    echo "screenshots: $name failed (exit $code):" >&2
    grep -v '^$' "$scratch/$name.log" | tail -5 >&2
    failed=1
  fi
done
exit $failed
