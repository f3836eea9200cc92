#!/bin/sh
# Checks the desktop files and an installed copy: the desktop entry and the AppStream metadata validate,
# the manual page has no warnings and names every option of --help, and the program installed into a
# temporary prefix runs headless from another working directory, finding all of its data there.
# Usage: check-install.sh BUILD_DIR   (a configured and built tree)
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:?usage: $0 BUILD_DIR}"
P="$ROOT/packaging"

desktop-file-validate "$P/io.github.vornel.Vornel.desktop"
appstreamcli validate --no-net "$P/io.github.vornel.Vornel.metainfo.xml"
WARN="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$P/vornel.6" 2>&1 >/dev/null)"
if [ -n "$WARN" ]; then
  echo "check-install: the manual page has warnings:"; echo "$WARN"; exit 1
fi

PREFIX="$(mktemp -d)"
trap 'rm -rf "$PREFIX"' EXIT
cmake --install "$BUILD" --prefix "$PREFIX/usr" >/dev/null
BIN="$PREFIX/usr/bin/vornel"
PAGE="$(LC_ALL=C MANWIDTH=200 man -l "$P/vornel.6" 2>/dev/null)"
for opt in $("$BIN" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  if ! printf '%s\n' "$PAGE" | grep -q -- "$opt\b"; then
    echo "check-install: the manual page lacks $opt"; exit 1
  fi
done
for f in share/applications/io.github.vornel.Vornel.desktop share/metainfo/io.github.vornel.Vornel.metainfo.xml \
         share/man/man6/vornel.6.gz share/doc/vornel/LICENSE share/doc/vornel/changelog.gz \
         share/icons/hicolor/48x48/apps/io.github.vornel.Vornel.png \
         share/icons/hicolor/512x512/apps/io.github.vornel.Vornel.png \
         share/icons/hicolor/scalable/apps/io.github.vornel.Vornel.svg; do
  [ -f "$PREFIX/usr/$f" ] || { echo "check-install: $f was not installed"; exit 1; }
done
# The installed data folder exists beside the program, so the program uses it and no other copy.
OUT="$(cd / && env -u VORNEL_DATA_DIR HOME="$PREFIX/home" XDG_DATA_HOME= XDG_CONFIG_HOME= \
  "$BIN" --headless --seconds 3 --summary)"
echo "$OUT" | tail -1 | grep -q '"frames"' || { echo "check-install: no summary line: $OUT"; exit 1; }
echo "check-install: installed run from /: $(echo "$OUT" | tail -1)"
