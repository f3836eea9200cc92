#!/bin/sh
# Installs, with apt-get, whatever the build and the program need and this machine lacks.
set -e
PKGS="g++ cmake make pkg-config git ca-certificates
libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libbox2d-dev libopenal-dev libsqlite3-dev
nlohmann-json3-dev libcurl4-openssl-dev libglm-dev libcli11-dev libfmt-dev
libgtest-dev libgmock-dev libcpp-httplib-dev libbenchmark-dev wamerican wamerican-small fonts-dejavu-core sqlite3"
MISSING=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    MISSING="$MISSING $p"
  fi
done
if [ -n "$MISSING" ]; then
  echo "deps: installing:$MISSING"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $MISSING
else
  echo "deps: all packages present"
fi
