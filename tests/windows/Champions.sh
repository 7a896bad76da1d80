# Champions files for the Windows tests, sourced by their scripts.

# One champion in the records file's layout: a length byte, the Windows-1251 name in 23 bytes
# and the time as a 32-bit little-endian number.
champion() { # NAME-AS-PRINTF-ESCAPES LENGTH TIME-AS-PRINTF-ESCAPES
  printf "\\$(printf %03o "$2")$1"
  head -c $((23 - $2)) /dev/zero
  printf "$3"
}
# A fresh file: "Неизвестен" in 999 seconds at each size.
defaults() {
  local _
  for _ in 1 2 3; do champion '\xcd\xe5\xe8\xe7\xe2\xe5\xf1\xf2\xe5\xed' 10 '\xe7\x03\0\0'; done
}
# Ann, 12 seconds at the smallest size, the others fresh.
ann_champion() { champion Ann 3 '\x0c\0\0\0'; defaults | tail -c 56; }
