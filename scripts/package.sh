#!/bin/sh
# Builds the Debian package, build/package/vornel_<version>_<arch>.deb, and checks it with lintian.
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/deps.sh" package
JOBS="$(nproc 2>/dev/null || echo 2)"
B="$ROOT/build/package"
# Debian's hardening flags, all of them (stack protector, fortified functions, read-only relocations, bind now).
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS CFLAGS LDFLAGS
rm -f "$B"/vornel_*.deb
# Debian keeps games in /usr/games; the data stays in /usr/share/vornel, found relative to the program.
cmake -S "$ROOT" -B "$B" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DVORNEL_TESTS=OFF -DVORNEL_BENCH=OFF -DVORNEL_SOURCE_ASSET_LOOKUP=OFF
cmake --build "$B" -j "$JOBS"
(cd "$B" && cpack -G DEB)
DEB="$(ls "$B"/vornel_*.deb)"
lintian --fail-on error "$DEB"
echo "package: $DEB ($(du -k "$DEB" | cut -f1) KiB)"
echo "install it with: sudo apt install $DEB"
