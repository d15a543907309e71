#!/usr/bin/env bash
# Installs what the browser build and its tests need: the Debian packages
# (the WebAssembly compiler, Chromium, the tools that unpack and build the
# libraries' source packages) and the test's node packages, exactly as the
# committed lock file pins them. Quiet when everything is there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

"$root/scripts/setup.sh"

PACKAGES=(emscripten chromium dpkg-dev xz-utils tcl make nodejs npm)
missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
# A Node.js from another source may provide node and npm under its own name.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]}"
if ((${#missing[@]} > 0)); then
  echo "web/install.sh: installing ${missing[*]}"
  SUDO=
  [[ $(id -u) -eq 0 ]] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' packages, from the lock file only.
tests="$root/tests/web"
if [[ ! -d "$tests/node_modules" || "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]]; then
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
