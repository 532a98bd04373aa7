#!/usr/bin/env bash
# Checks the icon's pictures that the build draws from the SVG: one for each size, in the
# folder named for it (SIZExSIZE, as the icon theme's folders are), a PNG of exactly that
# size with an alpha channel, not empty; and drawn again, the same picture byte for byte, so
# that the package stays reproducible.
# Usage: check-icons.sh RSVG-CONVERT SVG FOLDER SIZE...
set -euo pipefail

rsvg=${1:?usage: $0 RSVG-CONVERT SVG FOLDER SIZE...}
svg=${2:?usage: $0 RSVG-CONVERT SVG FOLDER SIZE...}
folder=${3:?usage: $0 RSVG-CONVERT SVG FOLDER SIZE...}
shift 3
[ $# -gt 0 ] || { echo "usage: $0 RSVG-CONVERT SVG FOLDER SIZE..." >&2; exit 2; }
name=$(basename "$svg" .svg)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

fail() {
  echo "FAIL: $*" >&2
  status=1
}

# The big-endian number of $3 bytes at offset $2 of the file $1.
number_at() {
  od -An -tu1 -j "$2" -N "$3" "$1" | awk '{ for (i = 1; i <= NF; i++) n = n * 256 + $i } END { print n }'
}

for size in "$@"; do
  png=$folder/${size}x${size}/$name.png
  [ -f "$png" ] || { fail "$png is missing"; continue; }
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    { fail "$png is not a PNG image"; continue; }
  width=$(number_at "$png" 16 4)
  height=$(number_at "$png" 20 4)
  colour_type=$(number_at "$png" 25 1)
  [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
    fail "$png is $width x $height, not $size x $size"
  # Colour type 6: red, green, blue and alpha, so the corners stay transparent.
  [ "$colour_type" = 6 ] || fail "$png has colour type $colour_type, not RGBA (6)"
  # A picture with nothing drawn on it packs into a few bytes of image data.
  [ "$(stat -c %s "$png")" -gt $((size * 4)) ] || fail "$png is too small to show the icon"
  "$rsvg" --width="$size" --height="$size" --format=png --output="$scratch/$size.png" "$svg"
  cmp -s "$png" "$scratch/$size.png" || fail "$png differs when the SVG is drawn again"
done

[ "$status" = 0 ] && echo "the icon is drawn at $* pixels, the same each time"
exit "$status"
