#!/bin/sh
# Builds the game for the browser (WebAssembly, Debian's Emscripten) and optionally serves it.
#   web.sh                      dependencies (cached), then the game into build/web/site
#   web.sh --deps-only          only the dependencies, into build/web-deps/<key>/prefix
#   web.sh --serve [PORT]       build, then serve build/web/site on 127.0.0.1 (default port 8080; 0 = any free)
#   web.sh --serve-only [PORT]  serve what was built, without building
#   web.sh --port-file FILE     with --serve/--serve-only: write the chosen port into FILE
#   web.sh --refresh            fetch Debian's sources again (newer versions give a new cache key)
# The dependencies come from Debian's source packages (apt-get source, Debian's patches applied), built
# once per (versions, recipe) and kept in build/web-deps; build/web-deps/current points at the last good one.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
W="$ROOT/build/web-deps"
LOGS="$W/logs"

BG="" DEPS_ONLY=0 SERVE=0 BUILD=1 PORT=8080 PORT_FILE="" REFRESH=0
while [ $# -gt 0 ]; do
  case "$1" in
    --deps-only) DEPS_ONLY=1 ;;
    --serve|--serve-only)
      SERVE=1
      [ "$1" = --serve-only ] && BUILD=0
      case "${2:-}" in
        ''|*[!0-9]*) ;;
        *) PORT=$2; shift ;;
      esac ;;
    --port-file) PORT_FILE=${2:?--port-file needs a file}; shift ;;
    --refresh) REFRESH=1 ;;
    -h|--help) sed -n '2,/^set -e/p' "$0" | sed -n 's/^# \{0,1\}//p'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
if [ "$PORT" -gt 65535 ]; then echo "web.sh: port $PORT out of range" >&2; exit 2; fi

serve() {
  if [ ! -f "$ROOT/build/web/site/index.html" ]; then
    echo "web.sh: build/web/site/index.html is missing; run scripts/web.sh first" >&2
    exit 1
  fi
  command -v python3 >/dev/null 2>&1 || "$ROOT/scripts/deps.sh" web
  set -- --root "$ROOT/build/web/site" --port "$PORT"
  [ -n "$PORT_FILE" ] && set -- "$@" --port-file "$PORT_FILE"
  exec python3 "$ROOT/scripts/web-serve.py" "$@"
}
if [ "$BUILD" -eq 0 ]; then serve; fi

"$ROOT/scripts/deps.sh" web
# Debian's emscripten finds acorn and friends through NODE_PATH when node is not Debian's own.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$LOGS"
JOBS=$(nproc 2>/dev/null || echo 4)

now() { date +%s; }

# --- Debian's sources, through a private apt configuration (the system's stays as it is) ---
SRC_PKGS="libsdl2 libsdl2-ttf libsdl2-image freetype box2d sqlite3"
SRC="$W/src"
APT="$W/apt"

# Prints deb-src entries from apt source files: their own deb-src ones (existing) or one per deb one (derive).
derive_sources() { # $1: one-line|deb822  $2: existing|derive  files...
  form=$1 mode=$2; shift 2
  for f in "$@"; do
    [ -f "$f" ] || continue
    if [ "$form" = one-line ]; then
      if [ "$mode" = existing ]; then
        sed -n 's/^[[:space:]]*deb-src[[:space:]]/deb-src /p' "$f"
      else
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
      fi
    else
      # deb822: whole stanzas, continuation lines kept (an inline Signed-By key spans many).
      awk -v mode="$mode" '
        function flush() {
          if (n && want && enabled) { for (i = 1; i <= n; i++) print buf[i]; print "" }
          n = 0; want = 0; enabled = 1
        }
        BEGIN { n = 0; want = 0; enabled = 1 }
        /^[[:space:]]*$/ { flush(); next }
        /^[Tt]ypes:/ {
          t = " " substr($0, 7) " "
          if (mode == "existing") want = (t ~ /[[:space:]]deb-src[[:space:]]/)
          else want = (t ~ /[[:space:]]deb[[:space:]]/)
          buf[++n] = "Types: deb-src"; next
        }
        /^[Ee]nabled:/ { if (tolower($2) == "no") enabled = 0 }
        { buf[++n] = $0 }
        END { flush() }' "$f"
    fi
  done
}

apt_src() {
  apt-get -q -o Dir::Etc::SourceList="$APT/sources.list" -o Dir::Etc::SourceParts="$APT/sources.list.d" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" "$@"
}

unpack() { # source package name: its .dsc in src.new, unpacked with Debian's patches applied
  dsc=$(grep -l "^Source: $1\$" "$W/src.new"/*.dsc | head -n 1)
  [ -n "$dsc" ] || { echo "web deps: no .dsc for $1" >&2; exit 1; }
  v=$(sed -n 's/^Version: //p' "$dsc" | head -n 1)
  if ! dpkg-source -x "$dsc" "$W/src.new/$1" >>"$LOGS/dpkg-source.log" 2>&1; then
    tail -n 20 "$LOGS/dpkg-source.log" >&2
    echo "web deps: dpkg-source -x $dsc failed; log: $LOGS/dpkg-source.log" >&2
    exit 1
  fi
  echo "$1 $v" >>"$W/src.new/versions"
}

fetch_sources() {
  t0=$(now)
  rm -rf "$APT" "$W/src.new"
  mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/cache/archives/partial" "$W/src.new"
  SL=/etc/apt/sources.list SP=/etc/apt/sources.list.d/
  eval "$(apt-config shell SL Dir::Etc::SourceList/f SP Dir::Etc::SourceParts/d)"
  one="$SL $(ls "$SP"*.list 2>/dev/null || true)"
  parts=$(ls "$SP"*.sources 2>/dev/null || true)
  # The system's own deb-src entries, and one for each deb entry (a repeat only makes apt warn).
  # shellcheck disable=SC2086
  {
    derive_sources one-line existing $one
    derive_sources one-line derive $one
  } | awk '!seen[$0]++' >"$APT/sources.list"
  # shellcheck disable=SC2086
  {
    derive_sources deb822 existing $parts
    derive_sources deb822 derive $parts
  } >"$APT/sources.list.d/web.sources"
  if [ ! -s "$APT/sources.list" ] && ! grep -q . "$APT/sources.list.d/web.sources"; then
    echo "web deps: apt has no deb or deb-src entries to fetch Debian's sources from" >&2
    exit 1
  fi
  # A repository without sources (a third party's) only warns; the downloads below are what must work.
  if ! apt_src update >"$LOGS/apt-update.log" 2>&1; then
    echo "web deps: apt-get update (private sources list) reported problems, see $LOGS/apt-update.log" >&2
  fi
  # shellcheck disable=SC2086
  if ! (cd "$W/src.new" && apt_src source --download-only $SRC_PKGS) >"$LOGS/apt-source.log" 2>&1; then
    tail -n 20 "$LOGS/apt-source.log" >&2
    echo "web deps: apt-get source failed; log: $LOGS/apt-source.log" >&2
    exit 1
  fi
  : >"$W/src.new/versions"
  for p in $SRC_PKGS; do
    unpack "$p"
  done
  # Only two headers are taken from OpenAL Soft: when a mirror lacks its source tarball, the same
  # version's libopenal-dev carries them.
  if (cd "$W/src.new" && apt_src source --download-only openal-soft) >>"$LOGS/apt-source.log" 2>&1; then
    unpack openal-soft
  else
    rm -f "$W/src.new"/openal-soft_*
    sv=$(apt_src source --print-uris openal-soft 2>/dev/null | sed -n "s/^'.*' openal-soft_\(.*\)\.dsc .*/\1/p" | head -n 1)
    (cd "$W/src.new" && apt-get -q download libopenal-dev) >>"$LOGS/apt-source.log" 2>&1 || {
      tail -n 20 "$LOGS/apt-source.log" >&2
      echo "web deps: neither openal-soft's source nor libopenal-dev could be fetched; log: $LOGS/apt-source.log" >&2
      exit 1
    }
    deb=$(ls "$W/src.new"/libopenal-dev_*.deb | head -n 1)
    dv=$(dpkg-deb -f "$deb" Version)
    if [ -n "$sv" ] && [ "$sv" != "$(echo "$dv" | sed 's/^[0-9]*://')" ]; then
      echo "web deps: libopenal-dev $dv is not openal-soft's source version $sv" >&2
      exit 1
    fi
    dpkg-deb -x "$deb" "$W/src.new/libopenal-dev"
    mkdir -p "$W/src.new/openal-soft/include/AL"
    cp "$W/src.new/libopenal-dev/usr/include/AL/efx.h" "$W/src.new/libopenal-dev/usr/include/AL/efx-presets.h" \
      "$W/src.new/openal-soft/include/AL/"
    echo "openal-soft $dv libopenal-dev" >>"$W/src.new/versions"
    echo "web deps: openal-soft's source tarball is not on the mirror; its headers come from libopenal-dev $dv"
  fi
  rm -rf "$SRC"
  mv "$W/src.new" "$SRC"
  echo "web deps: Debian sources fetched and unpacked ($(($(now) - t0)) s): $(awk '{printf "%s%s %s%s", s, $1, $2, ($3 ? " (" $3 ")" : ""); s=", "}' "$SRC/versions")"
}

if [ "$REFRESH" -eq 1 ] || [ ! -f "$SRC/versions" ]; then
  fetch_sources
fi
ver() { awk -v p="$1" '$1 == p { print $2 }' "$SRC/versions"; }
upver() { ver "$1" | sed 's/^[0-9]*://; s/[-+~].*//'; }

# --- recipe (its text is part of the cache key) ---
# recipe-begin
CFLAGS_WEB="-O2"
pc() { # name version requires libs description [include subfolder]: a .pc for a static library
  mkdir -p "$P/lib/pkgconfig"
  cat >"$P/lib/pkgconfig/$1.pc" <<EOF
prefix=$P
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $5
Version: $2
Requires: $3
Libs: $4
Cflags: -I\${includedir}${6:-}
EOF
}
emcmake_build() { # name srcdir cmake-options...
  name=$1 srcdir=$2; shift 2
  rm -rf "$B/$name"
  # Only the prefix's .pc files: the host's (SDL2_ttf, freetype2...) describe x86 libraries.
  export PKG_CONFIG_LIBDIR="$P/lib/pkgconfig" PKG_CONFIG_PATH=""
  emcmake cmake -S "$srcdir" -B "$B/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$CFLAGS_WEB -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$CFLAGS_WEB -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$B/$name" -j"$JOBS"
  cmake --install "$B/$name"
}

build_efx() {
  mkdir -p "$P/include/AL"
  cp "$SRC/openal-soft/include/AL/efx.h" "$SRC/openal-soft/include/AL/efx-presets.h" "$P/include/AL/"
  # efx.h includes "al.h" and "alc.h" from its own folder, where the prefix has none: it gets
  # Emscripten's through the AL/ path instead, and the calling-convention macro those lack (empty here).
  sed -i 's|^#include "al\.h"|#include <AL/al.h>\n#ifndef AL_APIENTRY\n#define AL_APIENTRY\n#endif|; s|^#include "alc\.h"|#include <AL/alc.h>|' \
    "$P/include/AL/efx.h"
  # The library is Emscripten's own (-lopenal); the .pc lets pkg-config users find it and the EFX headers.
  pc openal "$(upver openal-soft)" "" "-lopenal" "Emscripten's OpenAL, with OpenAL Soft's EFX headers"
  # Emscripten's own AL/al.h and AL/alc.h must be the ones found, and efx.h must compile with them.
  if [ -e "$P/include/AL/al.h" ] || [ -e "$P/include/AL/alc.h" ]; then
    echo "the prefix must not carry AL/al.h or AL/alc.h" >&2; return 1
  fi
  printf '#include <AL/al.h>\n#include <AL/alc.h>\n#include <AL/efx.h>\n#include <AL/efx-presets.h>\nint main(void) { ALuint e = AL_EFFECT_REVERB; EFXEAXREVERBPROPERTIES r = EFX_REVERB_PRESET_GENERIC; (void)r; return (int)e; }\n' >"$B/efx_check.c"
  emcc -E -I"$P/include" "$B/efx_check.c" | grep '^# 1 ".*AL/al\.h"' | grep -v "$P" >/dev/null
  emcc -c -Wall -Werror -I"$P/include" "$B/efx_check.c" -o "$B/efx_check.o"
}

build_sqlite3() {
  # The amalgamation is generated on the host (tclsh, lemon) and compiled by emcc.
  rm -rf "$B/sqlite3"; mkdir -p "$B/sqlite3"
  (cd "$B/sqlite3" && "$SRC/sqlite3/configure" --disable-tcl --disable-readline >/dev/null && make sqlite3.c sqlite3.h)
  emcc $CFLAGS_WEB -DNDEBUG -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -c "$B/sqlite3/sqlite3.c" -o "$B/sqlite3/sqlite3.o"
  mkdir -p "$P/lib/pkgconfig" "$P/include"
  rm -f "$P/lib/libsqlite3.a"
  emar rcs "$P/lib/libsqlite3.a" "$B/sqlite3/sqlite3.o"
  cp "$B/sqlite3/sqlite3.h" "$SRC/sqlite3/src/sqlite3ext.h" "$P/include/"
  pc sqlite3 "$(cat "$SRC/sqlite3/VERSION")" "" "-L\${libdir} -lsqlite3" \
    "SQL database engine (static, single-threaded, no extension loading)"
}

build_box2d() {
  emcmake_build box2d "$SRC/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_sdl2() {
  emcmake_build sdl2 "$SRC/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_freetype() {
  emcmake_build freetype "$SRC/freetype" -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_BROTLI=TRUE -DFT_DISABLE_ZLIB=TRUE
}

build_sdl2_ttf() {
  emcmake_build sdl2_ttf "$SRC/libsdl2-ttf" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DSDL2_DIR="$P/lib/cmake/SDL2"
  # Its build writes a .pc only for a shared library; static, so what it needs is in Requires.
  pc SDL2_ttf "$(upver libsdl2-ttf)" "sdl2 freetype2" "-L\${libdir} -lSDL2_ttf" "TrueType fonts for SDL2 (FreeType, no HarfBuzz)" /SDL2
}

build_sdl2_image() {
  # PNG and JPEG through the bundled stb_image (libstb-dev's when the tarball lacks it); nothing else.
  stb=""
  [ -f "$SRC/libsdl2-image/stb_image.h" ] || stb="-I/usr/include/stb"
  emcmake_build sdl2_image "$SRC/libsdl2-image" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DCMAKE_C_FLAGS="$stb" -DSDL2_DIR="$P/lib/cmake/SDL2"
  # Its installed config asks for libjpeg and libpng even when stb decodes both: not with stb.
  cfg="$P/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED AND/& NOT SDL2IMAGE_BACKEND_STB AND/' "$cfg"
  [ "$(grep -c 'NOT SDL2IMAGE_VENDORED AND NOT SDL2IMAGE_BACKEND_STB AND' "$cfg")" -eq 2 ]
  pc SDL2_image "$(upver libsdl2-image)" "sdl2" "-L\${libdir} -lSDL2_image" "PNG and JPEG loading for SDL2 (stb_image)" /SDL2
}
# build/web-deps/current points at the prefix once FIRST is in; INDEPENDENT needs none of them, REST needs SDL2.
FIRST="efx sqlite3 box2d sdl2"
INDEPENDENT="freetype"
REST="sdl2_ttf sdl2_image"
# recipe-end

RECIPE_HASH=$(sed -n '/^# recipe-begin$/,/^# recipe-end$/p' "$0" | cat - "$SRC/versions" | { cat; emcc --version 2>/dev/null | head -n 1; } | sha256sum | cut -c1-10)
KEY="sdl2-$(upver libsdl2)_ttf-$(upver libsdl2-ttf)_image-$(upver libsdl2-image)_ft-$(upver freetype)_box2d-$(upver box2d)_sqlite-$(upver sqlite3)_al-$(upver openal-soft)_$RECIPE_HASH"
K="$W/$KEY"
P="$K/prefix"
B="$K/build"

point_current() { ln -sfn "$KEY/prefix" "$W/current.new" && mv -T "$W/current.new" "$W/current"; }

build_one() { # name: builds one library unless stamped; prints one line; returns its status
  name=$1
  [ -f "$K/stamps/$name" ] && return 0
  t0=$(now)
  # Not inside "if": set -e would be off in the recipe.
  set +e
  (set -e; "build_$name") >"$LOGS/$name.log" 2>&1
  rc=$?
  set -e
  if [ "$rc" -eq 0 ]; then
    mkdir -p "$K/stamps"; : >"$K/stamps/$name"
    printf 'web deps: %-11s ok (%d s)\n' "$name" "$(($(now) - t0))"
  else
    printf 'web deps: %-11s FAILED (%d s)\n' "$name" "$(($(now) - t0))"
  fi
  return "$rc"
}
failed() { # name
  tail -n 30 "$LOGS/$1.log" >&2
  echo "web deps: $1 failed; log: $LOGS/$1.log" >&2
  [ -n "$BG" ] && wait "$BG" 2>/dev/null
  exit 1
}

if [ -f "$K/stamps/all" ]; then
  echo "web deps: cached ($KEY)"
else
  echo "web deps: building into build/web-deps/$KEY"
  mkdir -p "$B" "$P" "$K/stamps"
  cp "$SRC/versions" "$K/versions"
  T0=$(now)
  # SDL2's configure is most of the time (one emcc run per check): it runs beside the others.
  build_one sdl2 &
  BG=$!
  for lib in $FIRST; do
    [ "$lib" = sdl2 ] || build_one "$lib" || failed "$lib"
  done
  for lib in $INDEPENDENT; do build_one "$lib" || failed "$lib"; done
  wait "$BG" || { BG=""; failed sdl2; }
  BG=""
  point_current
  for lib in $REST; do build_one "$lib" || failed "$lib"; done
  : >"$K/stamps/all"
  rm -rf "$B"
  # Unfinished builds of other recipes are of no further use; finished ones stay until removed.
  for d in "$W"/sdl2-*_*; do
    [ -d "$d" ] && [ "$d" != "$K" ] && [ ! -f "$d/stamps/all" ] && rm -rf "$d"
  done
  echo "web deps: done in $(($(now) - T0)) s ($KEY)"
fi
point_current
[ "$DEPS_ONLY" -eq 1 ] && exit 0

# --- the game ---
t0=$(now)
echo "web: building the game into build/web"
export PKG_CONFIG_LIBDIR="$P/lib/pkgconfig" PKG_CONFIG_PATH=""
if ! emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DVORNEL_WEB_DEPS="$P" \
      -DVORNEL_TESTS=OFF -DVORNEL_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >"$LOGS/game-configure.log" 2>&1; then
  tail -n 30 "$LOGS/game-configure.log" >&2
  echo "web: configuring the game failed; log: $LOGS/game-configure.log" >&2
  exit 1
fi
if ! cmake --build build/web -j"$JOBS" >"$LOGS/game-build.log" 2>&1; then
  grep -E 'error|Error' "$LOGS/game-build.log" | head -n 20 >&2 || true
  tail -n 20 "$LOGS/game-build.log" >&2
  echo "web: building the game failed; log: $LOGS/game-build.log" >&2
  exit 1
fi
SITE="$ROOT/build/web/site"
for f in index.html index.js index.wasm index.data; do
  [ -f "$SITE/$f" ] || { echo "web: the build made no build/web/site/$f" >&2; exit 1; }
done
# The service worker's cache is named by the build: a hash of what the page loads, so a new build
# replaces the old cache and an unchanged one keeps it.
BUILD_ID=$(cat "$SITE/index.html" "$SITE/index.js" "$SITE/index.wasm" "$SITE/index.data" "$SITE/manifest.webmanifest" "$SITE"/icons/* \
  2>/dev/null | sha256sum | cut -c1-16)
if [ -f "$SITE/sw.js" ]; then
  sed -i "s/^const BUILD = \".*\";/const BUILD = \"$BUILD_ID\";/" "$SITE/sw.js"
  grep -q "^const BUILD = \"$BUILD_ID\";" "$SITE/sw.js" || { echo "web: could not name the build in sw.js" >&2; exit 1; }
fi
# Precompressed beside each file; the server sends the .gz when the browser accepts gzip.
find "$SITE" -type f ! -name '*.gz' \( -name '*.html' -o -name '*.js' -o -name '*.wasm' -o -name '*.data' \
  -o -name '*.webmanifest' -o -name '*.json' -o -name '*.svg' \) | while read -r f; do
  gzip -9 -n -c "$f" >"$f.gz.tmp"
  # A .gz no smaller than its file (a tiny one) is not worth a second copy.
  if [ "$(wc -c <"$f.gz.tmp")" -lt "$(wc -c <"$f")" ]; then mv "$f.gz.tmp" "$f.gz"; else rm -f "$f.gz.tmp" "$f.gz"; fi
done
echo "web: built in $(($(now) - t0)) s; first load (bytes):"
total=0 totalgz=0
for f in index.html index.js index.wasm index.data; do
  raw=$(wc -c <"$SITE/$f") gz=$raw
  [ -f "$SITE/$f.gz" ] && gz=$(wc -c <"$SITE/$f.gz")
  printf '  %-11s %10d raw %10d gzip\n' "$f" "$raw" "$gz"
  total=$((total + raw)) totalgz=$((totalgz + gz))
done
printf '  %-11s %10d raw %10d gzip (%s MB transferred)\n' total "$total" "$totalgz" \
  "$(awk -v b="$totalgz" 'BEGIN { printf "%.2f", b / 1048576 }')"

[ "$SERVE" -eq 1 ] && serve
exit 0
