#!/bin/sh
# Builds the game list and the drop list of a word language other than English from Debian's word
# lists under /usr/share/dict:
#   fr  wfrench  (/usr/share/dict/french)
#   de  wngerman (/usr/share/dict/ngerman)
#   es  wspanish (/usr/share/dict/spanish)
# into assets/words/<code>/words.txt and drop_words.txt, in the form the game folds typed words to:
# upper case; French accents folded to plain letters; German keeps Ä Ö Ü and writes ß as SS; Spanish
# keeps Ñ and folds its other accents. Sorted and unique with LC_ALL=C (the same bytes on every run).
#
# The game list (every word accepted when spelled), 3 to 15 letters:
#   - no entry with anything but letters (hyphenated, elided, dotted abbreviations);
#   - no proper nouns: entries that start with a capital letter are left out, except in German, where
#     every noun is capitalised: there only entries with a capital after the first letter go
#     (abbreviations such as ABC or GmbH);
#   - French: no passé simple plurals and no imperfect subjunctive of -er verbs (literary forms that
#     make up a large share of the list: -âmes, -âtes, -îmes, -îtes, -ûmes, -ûtes, and -asse,
#     -asses, -assions, -assiez, -assent, -ât where the verb is in the list);
#   - no entry with a character outside the language's letters after folding.
# The drop list (the words the spawner drops), a part of the game list, also leaves out
#   - words without a vowel and words that read as roman numerals (as the English drop list);
#   - the words of tools/drop_blocklist_<code>.txt (crude words), folded as the lists are;
#   - inflected forms whose base is in the list, so that mostly dictionary forms drop: French verb
#     forms other than the infinitive, the participles and the present singular; German adjective and
#     verb endings; Spanish imperfect and future subjunctive forms;
#   - German: capitalised entries that do not look like nouns (no plural or dative form -e, -en, -n,
#     -nen in the list, nor are such a form): names of people and places such as Anna, Berlin;
# and keeps at most 4000 words of each length, evenly spread over the sorted list.
#
# Usage: tools/make_langlist.sh CODE [source] [outdir]
set -eu
export LC_ALL=C

here=$(cd "$(dirname "$0")/.." && pwd)
code=${1:-}
case "$code" in
  fr) pkg=wfrench; def=/usr/share/dict/french ;;
  de) pkg=wngerman; def=/usr/share/dict/ngerman ;;
  es) pkg=wspanish; def=/usr/share/dict/spanish ;;
  *) echo "usage: $0 fr|de|es [source] [outdir]" >&2; exit 2 ;;
esac
src=${2:-$def}
out=${3:-$here/assets/words/$code}
block=$here/tools/drop_blocklist_$code.txt

if [ ! -r "$src" ]; then
  echo "make_langlist: cannot read $src (install the package $pkg)" >&2
  exit 1
fi
if [ ! -r "$block" ]; then echo "make_langlist: cannot read $block" >&2; exit 1; fi
mkdir -p "$out"

work=$(mktemp -d "${TMPDIR:-/tmp}/langlist.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Folding (alternations, not brackets: in the C locale a bracket holds bytes): the same table as the game's (gameplay/WordLanguage.cpp). Lower-case input; the accented
# capitals of the German nouns' first letters are lowered first.
fold() {
  sed -e 's/Ä/ä/g; s/Ö/ö/g; s/Ü/ü/g; s/À/à/g; s/Â/â/g; s/Ç/ç/g; s/É/é/g; s/È/è/g; s/Ê/ê/g; s/Î/î/g; s/Ô/ô/g; s/Ñ/ñ/g' \
    | tr 'A-Z' 'a-z' \
    | if [ "$code" = de ]; then sed -e 's/ä/Ä/g; s/ö/Ö/g; s/ü/Ü/g'; else cat; fi \
    | if [ "$code" = es ]; then sed -e 's/ñ/Ñ/g'; else cat; fi \
    | sed -E -e 's/ß/ss/g; s/æ/ae/g; s/œ/oe/g' \
          -e 's/à|á|â|ã|ä|å/a/g; s/ç/c/g; s/è|é|ê|ë/e/g; s/ì|í|î|ï/i/g; s/ñ/n/g; s/ò|ó|ô|õ|ö/o/g; s/ù|ú|û|ü/u/g; s/ý|ÿ/y/g' \
    | tr 'a-z' 'A-Z'
}
case "$code" in
  fr) letters='[A-Z]' ;;
  de) letters='([A-Z]|Ä|Ö|Ü)' ;;
  es) letters='([A-Z]|Ñ)' ;;
esac
# Keeps lines of 3 to 15 letters of the language (a kept letter of two bytes counts as one).
keep_letters() {
  grep -xE "$letters+" | awk '{ s = $0; gsub(/Ä|Ö|Ü|Ñ/, "#", s); if (length(s) >= 3 && length(s) <= 15) print }'
}

# Entries made of letters only (no hyphen, apostrophe, dot or digit), proper nouns out.
tr -d '\r' < "$src" | grep -vE "[-'.0-9 ]" > "$work/letters"
if [ "$code" = de ]; then
  grep -vE '^.+([A-Z]|Ä|Ö|Ü)' "$work/letters" > "$work/entries"
else
  grep -vE '^([A-Z]|À|Â|Ç|É|È|Ê|Î|Ô|Ñ|Á|Í|Ó|Ú)' "$work/letters" > "$work/entries"
fi

# French literary forms (before folding: the endings carry accents).
if [ "$code" = fr ]; then
  awk '{ w[NR] = $0; have[$0] = 1 }
    END {
      for (i = 1; i <= NR; i++) {
        x = w[i]; out = 0
        if (x ~ /(âmes|âtes|îmes|îtes|ûmes|ûtes)$/) out = 1
        else if (match(x, /(asse|asses|assions|assiez|assent|ât)$/)) {
          s = substr(x, 1, RSTART - 1); if ((s "er") in have) out = 1
        }
        if (!out) print x
      }
    }' "$work/entries" > "$work/game_src"
else
  cp "$work/entries" "$work/game_src"
fi

fold < "$work/game_src" | keep_letters | sort -u > "$work/words"

# Entries for the drop list: inflected forms of a base in the list left out.
case "$code" in
  fr)
    awk '{ w[NR] = $0; have[$0] = 1 }
      END {
        for (i = 1; i <= NR; i++) {
          x = w[i]; out = 0
          if (match(x, /(ais|ait|ions|iez|aient|erai|eras|era|erons|erez|eront|erais|erait|erions|eriez|eraient|ai|as|a|èrent|ons|ez|ent)$/)) {
            s = substr(x, 1, RSTART - 1); if (s != "" && (s "er") in have && (s "er") != x) out = 1
          }
          if (!out && match(x, /(issons|issez|issent|issais|issait|issions|issiez|issaient|irai|iras|ira|irons|irez|iront|irais|irait|irions|iriez|iraient|irent|isse|isses|ît)$/)) {
            s = substr(x, 1, RSTART - 1); if (s != "" && (s "ir") in have && (s "ir") != x) out = 1
          }
          if (!out) print x
        }
      }' "$work/game_src" > "$work/drop_src" ;;
  de)
    awk '{ w[NR] = $0; have[$0] = 1 }
      END {
        n = split("e en n nen", plural, " ")
        m = split("s es e en n ern nen ns", forms, " ")
        for (i = 1; i <= NR; i++) {
          x = w[i]
          if (x !~ /^([A-Z]|Ä|Ö|Ü)/) continue
          for (k = 1; k <= n; k++) if ((x plural[k]) in have) {
            noun[x] = 1
            for (j = 1; j <= m; j++) if ((x forms[j]) in have) noun[x forms[j]] = 1
            break
          }
        }
        for (i = 1; i <= NR; i++) {
          x = w[i]; out = 0
          if (x ~ /^([A-Z]|Ä|Ö|Ü)/) { if (!(x in noun)) out = 1 }
          else if (match(x, /(e|em|en|er|es|st|t|et|est|te|ten|test|tet|tes|ter|tem|ere|eren|erem|erer|eres|ste|sten|stem|ster|stes)$/)) {
            s = substr(x, 1, RSTART - 1)
            if (s != "" && ((s in have) || ((s "en") in have && (s "en") != x) || ((s "n") in have && (s "n") != x))) out = 1
          }
          if (!out) print x
        }
      }' "$work/game_src" > "$work/drop_src" ;;
  es)
    awk '{ w[NR] = $0; have[$0] = 1 }
      END {
        for (i = 1; i <= NR; i++) {
          x = w[i]; out = 0
          if (match(x, /(ara|aras|áramos|arais|aran|ase|ases|ásemos|aseis|asen|are|ares|áremos|areis|aren)$/)) {
            s = substr(x, 1, RSTART - 1); if (s != "" && (s "ar") in have && (s "ar") != x) out = 1
          }
          if (!out && match(x, /(iera|ieras|iéramos|ierais|ieran|iese|ieses|iésemos|ieseis|iesen|iere|ieres|iéremos|iereis|ieren)$/)) {
            s = substr(x, 1, RSTART - 1); if (s != "" && (((s "er") in have) || ((s "ir") in have))) out = 1
          }
          if (!out) print x
        }
      }' "$work/game_src" > "$work/drop_src" ;;
esac

grep -vE '^(#|$)' "$block" | fold | sort -u > "$work/block"
# Roman numerals and words without a vowel, as the English drop list.
fold < "$work/drop_src" | keep_letters \
  | grep -vxE 'M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})' \
  | grep -E '[AEIOUY]|Ä|Ö|Ü' \
  | sort -u \
  | comm -23 - "$work/block" \
  | comm -12 - "$work/words" > "$work/drop_all"
# At most 4000 words of each length, evenly spread over the sorted list: the spawner needs variety, not
# every form, and the browser build downloads every list.
awk -v cap=4000 '
  function letters(w,  c) { c = w; gsub(/[\200-\277]/, "", c); return length(c) }
  NR == FNR { n[letters($0)]++; next }
  { l = letters($0); i = ++seen[l]
    if (n[l] <= cap || int(i * cap / n[l]) != int((i - 1) * cap / n[l])) print }' \
  "$work/drop_all" "$work/drop_all" > "$work/drop"

chmod 644 "$work/words" "$work/drop"
mv "$work/words" "$out/words.txt"
mv "$work/drop" "$out/drop_words.txt"
echo "make_langlist: $code: $(wc -l < "$out/words.txt") words, $(wc -l < "$out/drop_words.txt") to drop -> $out"
