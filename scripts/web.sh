#!/usr/bin/env bash
# The game in a browser: installs what it needs, builds the libraries once
# into a cache outside the checkout, builds the game into build-web/ and
# serves it on 127.0.0.1 (port 8080, or --port N).
#
#   scripts/web.sh            build, then serve and print the address
#   scripts/web.sh --build    only build
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

serve=1
port=8080
while (($#)); do
  case "$1" in
    --build) serve=0 ;;
    --port) port="$2"; shift ;;
    -h | --help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
  shift
done

scripts/web/install.sh
# shellcheck source=scripts/web/env.sh
source scripts/web/env.sh
jobs="${WEB_JOBS:-$(nproc)}"
deps="$(WEB_JOBS=$jobs scripts/web/deps.sh | tail -1)"

# The icons are drawn by the game's own picture code, in the native build.
cmake --preset default >/dev/null
cmake --build --preset default --target sf_asset_preview -- -j "$jobs"

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSF_WEB_DEPS="$deps" \
  -DSF_WEB_ICON_TOOL="$root/build/src/runtime/assets/sf_asset_preview" >/dev/null
cmake --build build-web -j "$jobs"
echo "web.sh: built build-web/ ($(du -sh build-web/site | cut -f1) to serve)"

if ((serve)); then
  exec node tests/web/serve.mjs build-web/site --port "$port"
fi
