#!/usr/bin/env bash
# Installs what is missing, then configures and builds the optimised build in build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/setup.sh
cmake --preset default
cmake --build --preset default
