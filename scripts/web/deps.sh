#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_mixer, SDL2_ttf,
# FreeType, Bullet, SQLite) from Debian's source packages with the
# WebAssembly compiler, once, into a cache folder outside the checkout.
# The folder's name carries the package versions and this script's own
# hash, so a change of either builds a fresh set and a second run takes
# seconds.
#
# Prints the prefix (include/ and lib/) on its last line.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/web/env.sh
source "$here/env.sh"

jobs="${WEB_JOBS:-$(nproc)}"
packages=(libsdl2 libsdl2-mixer libsdl2-ttf freetype bullet sqlite3)

# apt-get source needs deb-src entries; they live in a private configuration
# so the machine's own sources stay as they are.
apt_dir="$WEB_CACHE/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/archives/partial"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $suite-security main
SOURCES
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o "APT::Sandbox::User=root")

versions_file="$apt_dir/versions"
if [[ ! -s "$versions_file" || -n "$(find "$versions_file" -mmin +1440 2>/dev/null)" ]]; then
  apt-get "${apt_opts[@]}" update -qq >&2
  for p in "${packages[@]}"; do
    v=$(apt-cache "${apt_opts[@]}" showsrc "$p" | awk '/^Version:/ {print $2; exit}')
    [[ -n "$v" ]] || { echo "deps.sh: no source package $p in $apt_dir/sources.list" >&2; exit 1; }
    echo "$p=$v"
  done >"$versions_file.new"
  mv "$versions_file.new" "$versions_file"
fi

key=$( (cat "$versions_file"; emcc --version | head -1; cat "${BASH_SOURCE[0]}") | sha256sum | cut -c1-16)
prefix="$WEB_CACHE/deps-$key"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

echo "deps.sh: building the browser libraries into $prefix" >&2
work="$WEB_CACHE/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
(cd "$work/src" && apt-get "${apt_opts[@]}" source -qq $(sed 's/=.*//' "$versions_file") >"$work/source.log" 2>&1) ||
  { echo "deps.sh: apt-get source failed; see $work/source.log" >&2; exit 1; }
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POLICY_DEFAULT_CMP0077=NEW)
# Each library's configure step runs hundreds of small compiles one after
# another, so the libraries build side by side, sharing the cores.
stage_jobs=$(((jobs + 1) / 2))
build() {  # name source-folder cmake-options...
  local name=$1 src=$2
  shift 2
  echo "deps.sh: $name" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build-$name" -j "$stage_jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
    { echo "deps.sh: $name failed; see $work/$name.log" >&2; tail -20 "$work/$name.log" >&2; return 1; }
}

# SQLite's source tree makes its single-file form with native tools first.
# The browser's file system has no shared memory for a write-ahead log, so
# the store keeps a rollback journal there.
build_sqlite() {
  echo "deps.sh: sqlite" >&2
  local sq log="$work/sqlite.log"
  sq="$(srcdir sqlite3)"
  (mkdir -p "$sq/native" && cd "$sq/native" && ../configure --disable-tcl >"$log" 2>&1 &&
    make sqlite3.c >>"$log" 2>&1) &&
    emcc -O2 -c "$sq/native/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 \
      -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$log" 2>&1 &&
    mkdir -p "$prefix/include" "$prefix/lib" &&
    emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o" &&
    cp "$sq/native/sqlite3.h" "$prefix/include/" ||
    { echo "deps.sh: sqlite failed; see $log" >&2; tail -20 "$log" >&2; return 1; }
}

wait_all() {
  local failed=0 pid
  for pid in "$@"; do wait "$pid" || failed=1; done
  ((failed == 0)) || exit 1
}

# The browser gives no threads without cross-origin isolation, so none are built.
build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF &
p1=$!
build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
p2=$!
build bullet "$(srcdir bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
  -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DBULLET2_MULTITHREADING=OFF &
p3=$!
build_sqlite &
p4=$!
wait_all $p1 $p2 $p3 $p4

build sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF &
p1=$!
# The game's sounds are synthesized into memory: the mixer needs no decoders.
build sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF &
p2=$!
wait_all $p1 $p2

cp "$versions_file" "$prefix/versions"
touch "$prefix/.complete"
rm -rf "$work"
# Sets built for other versions are of no further use.
find "$WEB_CACHE" -maxdepth 1 \( -name 'deps-*' -o -name 'work-*' \) ! -name "deps-$key" -exec rm -rf {} +
echo "$prefix"
