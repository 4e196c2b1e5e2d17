#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run (and, with `fuzz`, fuzz;
# with `window`, drive a window under Xvfb as a person would).
# Quick when everything is present: one dpkg query, no apt-get.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkgconf ninja-build
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libimgui-dev libspdlog-dev libcli11-dev libsqlite3-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core sox
)

# `deps.sh fuzz` (make fuzz) adds the compiler the fuzz targets need; make test does not.
[[ "${1:-}" == fuzz ]] && PACKAGES+=(clang)
# `deps.sh window` (make window-check): a window manager (fullscreen is the window manager's to
# grant), real X keys and pointer (xdotool), the screen's picture (xwd) and its conversion to PNG
# (netpbm), the window manager's readiness (xprop) and a reader for the dumps (jq).
[[ "${1:-}" == window ]] && PACKAGES+=(openbox xdotool x11-apps x11-utils netpbm jq)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  [[ "$status" == ii* ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
if [[ $(id -u) -ne 0 ]]; then
  echo "missing packages: ${missing[*]}" >&2
  echo "run as root: apt-get update && ${cmd[*]}" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
"${cmd[@]}"
