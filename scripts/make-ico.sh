#!/usr/bin/env bash
# Packs square PNG pictures into one Windows icon file (each entry stored as PNG, as Windows
# reads them since Vista): scripts/make-ico.sh OUT.ico PICTURE-16.png PICTURE-32.png ...
set -euo pipefail
out=$1
shift
[ $# -gt 0 ] || { echo "make-ico.sh: no pictures" >&2; exit 2; }

# Little-endian bytes of a number, as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }

# The width of a PNG, from its header (bytes 16 to 19, big-endian).
png_width() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N4 "$1")
  set -- $bytes
  echo $(($1 << 24 | $2 << 16 | $3 << 8 | $4))
}

tmp=$out.tmp
{
  printf '\x00\x00\x01\x00'
  printf "$(le16 $#)"
  offset=$((6 + 16 * $#))
  for picture in "$@"; do
    side=$(png_width "$picture")
    size=$(stat -c %s "$picture")
    [ "$side" -ge 1 ] && [ "$side" -le 256 ] || { echo "make-ico.sh: $picture is $side wide" >&2; exit 1; }
    entry=$((side == 256 ? 0 : side))
    printf "$(printf '\\x%02x\\x%02x' "$entry" "$entry")"'\x00\x00'
    printf "$(le16 1)$(le16 32)$(le32 "$size")$(le32 "$offset")"
    offset=$((offset + size))
  done
  cat "$@"
} >"$tmp"
mv "$tmp" "$out"
