#!/bin/sh
# Extracts the interface's texts from src/ into po/vornel.pot (GNU gettext's xgettext) and merges them
# into each language's catalogue po/<code>.po (msgmerge). A new text comes into every .po untranslated,
# a changed one as fuzzy (msgmerge's guess): both show in English until a translator fills them in and
# takes the fuzzy mark away, and the test CatalogueSync names each one.
#
# The texts are the English arguments of Tr, TrF, TrC (context, text), TrN and TrNF (singular, plural),
# and of the markers N_ and NC_ for texts kept in tables and looked up later.
#
# Usage: tools/update_po.sh        (gettext: ./scripts/deps.sh tools)
set -eu
export LC_ALL=C

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
for tool in xgettext msgmerge; do
  command -v "$tool" >/dev/null 2>&1 || { echo "update_po: $tool is missing (install gettext: ./scripts/deps.sh tools)" >&2; exit 1; }
done
version=$(sed -n 's/^project(vornel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

files=$(mktemp)
trap 'rm -f "$files"' EXIT
find src -name '*.cpp' -o -name '*.hpp' | sort > "$files"
# File names without line numbers: a moved line changes no catalogue.
xgettext --files-from="$files" --output=po/vornel.pot --language=C++ --from-code=UTF-8 \
  --keyword= --keyword=Tr --keyword=TrF --keyword=TrC:1c,2 --keyword=TrN:1,2 --keyword=TrNF:1,2 \
  --keyword=N_ --keyword=NC_:1c,2 --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
  --package-name=vornel --package-version="${version:-0}" --msgid-bugs-address=none \
  --copyright-holder="the Vornel authors"
for code in fr de es; do
  po=po/$code.po
  if [ ! -f "$po" ]; then
    msginit --no-translator --locale="$code" --input=po/vornel.pot --output-file="$po" >/dev/null
  fi
  msgmerge --quiet --update --backup=none --add-location=file --sort-by-file "$po" po/vornel.pot
done
echo "update_po: po/vornel.pot: $(grep -c '^msgid ' po/vornel.pot) entries (the header included)"
