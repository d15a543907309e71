#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs the whole test suite there.
#
# The GL and EGL libraries are loaded for the whole run: SDL opens and closes
# them with each window, and what the driver never frees would otherwise be
# reported from a library that is already gone, with no name to judge it by.
# Leaks of the game's own are never suppressed (tests/sanitizer/lsan.supp).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/setup.sh
cmake --preset asan
cmake --build --preset asan

preload=("$(gcc -print-file-name=libasan.so)")
libdir=/usr/lib/x86_64-linux-gnu
for lib in dri/swrast_dri.so libEGL_mesa.so.0 libEGL.so.1 libGLESv2.so.2; do
  if [[ -e "$libdir/$lib" ]]; then preload+=("$libdir/$lib"); fi
done
LD_PRELOAD="${preload[*]}" ctest --preset asan
