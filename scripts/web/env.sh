# Sourced by the browser-build scripts: where the cache lives and the
# settings Debian's WebAssembly compiler needs.
WEB_CACHE="${SF_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/strikeforce-web}"
mkdir -p "$WEB_CACHE"
# The compiler's own cache is read-only where the package put it; it works
# from a writable copy.
if [[ ! -f "$WEB_CACHE/emcache/.copied" ]]; then
  rm -rf "$WEB_CACHE/emcache"
  cp -r /usr/share/emscripten/cache "$WEB_CACHE/emcache"
  touch "$WEB_CACHE/emcache/.copied"
fi
export EM_CACHE="$WEB_CACHE/emcache"
# The optimiser loads Debian's acorn.
export NODE_PATH=/usr/share/nodejs
