#!/bin/sh
# Builds assets/drop_words.txt, the words the spawner drops: the common words of Debian's
# wamerican-small (SCOWL size 35) that are also in assets/words.txt (so every drop can be spelled
# and accepted), in the same form (upper case, A-Z, sorted, unique), 3 to 15 letters, without
#   - roman numerals (XIX, LII, MIX, ...: any word that reads as one),
#   - words with no vowel (abbreviations and interjections such as RPM, HMM),
#   - the words of tools/drop_blocklist.txt (crude words, abbreviations written as words).
#
# Usage: tools/make_droplist.sh [source] [output]
set -eu
export LC_ALL=C

here=$(cd "$(dirname "$0")/.." && pwd)
src=${1:-/usr/share/dict/american-english-small}
out=${2:-$here/assets/drop_words.txt}
words=$here/assets/words.txt
block=$here/tools/drop_blocklist.txt

if [ ! -r "$src" ]; then
  echo "make_droplist: cannot read $src (install the package wamerican-small)" >&2
  exit 1
fi
for f in "$words" "$block"; do
  if [ ! -r "$f" ]; then echo "make_droplist: cannot read $f" >&2; exit 1; fi
done

tmp=$(mktemp "${out}.XXXXXX")
blk=$(mktemp "${out}.block.XXXXXX")
trap 'rm -f "$tmp" "$blk"' EXIT

grep -vE '^(#|$)' "$block" | tr 'a-z' 'A-Z' | sort -u > "$blk"

tr -d '\r' < "$src" \
  | grep -E '^[a-z]{3,15}$' \
  | grep -vxE 'm{0,4}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})' \
  | grep -E '[aeiouy]' \
  | tr 'a-z' 'A-Z' \
  | sort -u \
  | comm -23 - "$blk" \
  | comm -12 - "$words" > "$tmp"

chmod 644 "$tmp"
mv "$tmp" "$out"
trap - EXIT
rm -f "$blk"
echo "make_droplist: $(wc -l < "$out") words -> $out"
