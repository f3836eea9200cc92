#!/bin/sh
# Installs, with apt-get, the Debian packages a task needs and this machine lacks.
#   deps.sh run       building and running the game (the default)
#   deps.sh test      also the tests, the benchmarks and the packaging checks
#   deps.sh package   also what building the Debian package needs
#   deps.sh tools     also what the asset generators need (-DVORNEL_TOOLS=ON)
#   deps.sh webtest   what scripts/web-test.sh needs (Chromium, sqlite3, npm, python3)
#   deps.sh web       what scripts/web.sh needs (Emscripten, the tools that unpack and build Debian's sources)
set -e
# RUN holds debian/control's Build-Depends (less debhelper) and the compiler.
RUN="g++ cmake make pkgconf ca-certificates
libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libbox2d-dev libopenal-dev libsqlite3-dev
nlohmann-json3-dev libcurl4-openssl-dev libglm-dev libcli11-dev libfmt-dev libstb-dev"
TEST="libgtest-dev libgmock-dev libcpp-httplib-dev libbenchmark-dev zlib1g-dev wamerican wamerican-small fonts-dejavu-core sqlite3
desktop-file-utils appstream man-db groff-base
clang libclang-rt-14-dev"
PACKAGE="dpkg-dev debhelper xz-utils file lintian"
# libvorbis encodes the music; vorbis-tools and sox make the test tones and compare the music; the word
# lists of the other languages come from wfrench, wngerman and wspanish (tools/make_langlist.sh); gettext's
# tools extract and merge the interface's catalogues (tools/update_po.sh).
TOOLS="zlib1g-dev libvorbis-dev vorbis-tools sox wfrench wngerman wspanish gettext"
# The web build compiles its libraries from Debian's sources (dpkg-source unpacks them; sqlite's
# amalgamation is generated on the host with tclsh and cc); header-only libraries come from the -dev packages.
WEB="emscripten dpkg-dev ca-certificates cmake make pkgconf python3 xz-utils gzip gcc libc6-dev tcl
nlohmann-json3-dev libcli11-dev libglm-dev libfmt-dev libstb-dev"
# emscripten runs on any node; Debian's nodejs only where none is on PATH.
command -v node >/dev/null 2>&1 || WEB="$WEB nodejs"
# The browser tests: Debian's Chromium, sqlite3, python3 for the server, npm where no npm is on PATH.
WEBTEST="chromium sqlite3 python3"
command -v node >/dev/null 2>&1 || WEBTEST="$WEBTEST nodejs"
command -v npm >/dev/null 2>&1 || WEBTEST="$WEBTEST npm"

case "${1:-run}" in
  run) PKGS="$RUN" ;;
  test) PKGS="$RUN $TEST" ;;
  package) PKGS="$RUN $PACKAGE" ;;
  tools) PKGS="$RUN $TOOLS" ;;
  web) PKGS="$WEB" ;;
  webtest) PKGS="$WEBTEST" ;;
  *) echo "usage: $0 [run|test|package|tools|web|webtest]" >&2; exit 2 ;;
esac

MISSING=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    MISSING="$MISSING $p"
  fi
done
if [ -z "$MISSING" ]; then
  echo "deps: all packages present"
  exit 0
fi
# Root runs apt-get itself; anyone else through sudo, which drops the environment, hence "env".
if [ "$(id -u)" -eq 0 ]; then
  AS=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  AS="sudo"
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ] && id -nG | grep -qwE 'sudo|admin|wheel' && sudo -v 2>/dev/null; then
  AS="sudo"
else
  echo "deps: $(id -un) may not install packages (not root, no sudo rights). Ask an administrator to run:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends$MISSING" >&2
  exit 1
fi
echo "deps: installing:$MISSING"
$AS apt-get update
$AS env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $MISSING
