#!/bin/sh
# Fails when an ad identifier or a web address is written into the game's
# code or compiled into its programs: every one of them belongs in the
# build's configuration file.
#   scan_ad_ids.sh SOURCE_DIR PROGRAM...
set -u
src="$1"
shift
found=0

report() {
  echo "$1"
  found=1
}

# Shapes of publisher and ad-unit identifiers, and addresses with a host.
shapes='[0-9]{16}[/~][0-9]{10}|[a-z]+-[a-z]+-[a-z]+-[0-9]{16}|https?://[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+'
# Identifier-like literals that the ad code itself must not hold: long hex
# (application ids, signatures) and long digit runs (game ids).
adshapes='"[0-9a-fA-F]{24,}"|"[0-9]{6,}"'

hits=$(grep -rEn --include='*.cpp' --include='*.h' "$shapes" "$src/src" 2>/dev/null)
[ -n "$hits" ] && report "hard-coded identifier or address in the sources:
$hits"

hits=$(grep -rEn "$adshapes" "$src/src/game/ads" "$src/src/adnetworks" "$src/src/runtime/adcard" \
  "$src/src/platform/ad_networks.h" 2>/dev/null)
[ -n "$hits" ] && report "identifier-like literal in the ad code:
$hits"

# The configured ids must come from the configuration at run time only.
ids=$(sed -n '/"ids"[[:space:]]*:/,/}/p' "$src/config/game.json" |
  sed -n 's/^[^:]*:[[:space:]]*"\([^"][^"]*\)".*/\1/p')

for program in "$@"; do
  if [ ! -f "$program" ]; then
    report "$program: no such program"
    continue
  fi
  text=$(strings -n 8 "$program")
  hits=$(printf '%s\n' "$text" | grep -E "$shapes" | sort -u)
  [ -n "$hits" ] && report "$program holds an identifier or address:
$hits"
  for id in $ids; do
    printf '%s\n' "$text" | grep -qF -- "$id" && report "$program holds the configured id \"$id\""
  done
done

[ "$found" = 0 ] && echo "no hard-coded ad identifier or address"
exit "$found"
