#!/bin/sh
# Builds assets/words.txt from Debian's wamerican list (SCOWL, American English).
# Upper case, letters A-Z only, one word per line, LF line ends, sorted, no repeats.
# Entries that start with a capital letter are proper nouns and are left out,
# except the word "I"; so are entries with a capital inside (trade marks such
# as "iPod", units such as "kHz"). Single letters other than A and I are not words.
#
# Usage: tools/make_wordlist.sh [source] [output]
set -eu
export LC_ALL=C

here=$(cd "$(dirname "$0")/.." && pwd)
src=${1:-/usr/share/dict/american-english}
out=${2:-$here/assets/words.txt}

if [ ! -r "$src" ]; then
  echo "make_wordlist: cannot read $src (install the package wamerican)" >&2
  exit 1
fi

tmp=$(mktemp "${out}.XXXXXX")
trap 'rm -f "$tmp"' EXIT

# Strip CR in case the source has CRLF line ends; keep only pure ASCII-letter
# lines (drops possessives, accented and hyphenated entries).
tr -d '\r' < "$src" \
  | grep -E '^([a-z]+|I)$' \
  | tr 'a-z' 'A-Z' \
  | grep -E '^(..+|A|I)$' \
  | sort -u > "$tmp"

chmod 644 "$tmp"
mv "$tmp" "$out"
trap - EXIT
echo "make_wordlist: $(wc -l < "$out") words -> $out"
