#!/bin/sh
# Builds the Debian source package from an export of this tree, then the binary package from that
# source package, all under build/package; lintian checks both (no error, no warning) and the program
# must not hold a path of this machine's tree.
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/deps.sh" package
B="$ROOT/build/package"
NAME=vornel
VERSION="$(cd "$ROOT" && dpkg-parsechangelog -SVersion)"
UPSTREAM="${VERSION%-*}"
CMAKE_VERSION="$(sed -n 's/^project(vornel VERSION \([^ ]*\) .*/\1/p' "$ROOT/CMakeLists.txt")"
if [ "$UPSTREAM" != "$CMAKE_VERSION" ]; then
  echo "package: debian/changelog is at $UPSTREAM, CMakeLists.txt at $CMAKE_VERSION; add a changelog entry" >&2
  exit 1
fi
# dpkg-source and dpkg-buildpackage write beside the tree they work on, so every tree lives under $B.
rm -rf "$B"
mkdir -p "$B/export/$NAME-$UPSTREAM"
# The export: the tracked and new files of a git checkout, otherwise everything but build outputs.
if command -v git >/dev/null 2>&1 && git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$ROOT" && git ls-files -z --cached --others --exclude-standard | tar --null -T - --ignore-failed-read -cf -) |
    tar -xf - -C "$B/export/$NAME-$UPSTREAM"
else
  (cd "$ROOT" && tar --exclude=./build --exclude=./.git --exclude='./crash-*' --exclude='./leak-*' \
     --exclude='./timeout-*' -cf - .) | tar -xf - -C "$B/export/$NAME-$UPSTREAM"
fi
# The upstream tarball holds the same files but debian/, with fixed times and owners (the same bytes
# for the same tree).
SOURCE_DATE_EPOCH="$(cd "$ROOT" && dpkg-parsechangelog -STimestamp)"
export SOURCE_DATE_EPOCH
(cd "$B/export" && tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
   --exclude="$NAME-$UPSTREAM/debian" -cf - "$NAME-$UPSTREAM" | xz -6 -T1 > "${NAME}_$UPSTREAM.orig.tar.xz" &&
   dpkg-source -b "$NAME-$UPSTREAM")
mv "$B/export/${NAME}_$UPSTREAM.orig.tar.xz" "$B/export/${NAME}_$VERSION".* "$B/"
rm -rf "$B/export"
# The binary package is built from the source package just made, unpacked afresh.
DSC="$B/${NAME}_$VERSION.dsc"
dpkg-source -x "$DSC" "$B/$NAME-$UPSTREAM"
case "${DEB_BUILD_OPTIONS:-}" in
  *parallel=*) JOBS="" ;;
  *) JOBS="-j$(nproc 2>/dev/null || echo 2)" ;;
esac
(cd "$B/$NAME-$UPSTREAM" && dpkg-buildpackage -us -uc -b $JOBS)
rm -rf "$B/$NAME-$UPSTREAM"
DEB="$(ls "$B/${NAME}_${VERSION}"_*.deb)"

lintian --display-info --fail-on error,warning "$DSC" "$DEB"
# No path of this machine's tree in the program or its debugging symbols.
X="$(mktemp -d)"
trap 'rm -rf "$X"' EXIT
for d in "$B"/*.deb; do dpkg-deb -x "$d" "$X"; done
for f in "$X/usr/games/$NAME" $(find "$X/usr/lib/debug" -type f -name '*.debug' 2>/dev/null); do
  # The debugging symbols' sections are compressed: read them unpacked.
  objcopy --decompress-debug-sections "$f" "$X/plain"
  if strings -a "$X/plain" | grep -F "$ROOT"; then
    echo "package: ${f#"$X"} holds a path of the build machine (above)" >&2
    exit 1
  fi
done
echo "package: $DSC"
echo "package: $DEB ($(du -k "$DEB" | cut -f1) KiB)"
echo "install it with: sudo apt install $DEB"
