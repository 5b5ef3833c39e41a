#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need; quiet when all are there.
set -euo pipefail
# qt6-translations-l10n: Qt's own Spanish texts for the standard dialogs.
# iso-codes: the ISO 3166 countries and their Spanish names, from which the build makes
# the countries file of a new installation.
# fonts-liberation2: a font with Arial's widths, in which the reports are laid out.
PKGS=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n libsqlcipher-dev
      libsodium-dev libxxhash-dev libgtest-dev googletest xvfb xauth iso-codes fonts-liberation2)
# "fuzz": also the compiler and runtime of the fuzz targets (scripts/fuzz.sh only).
if [ "${1:-}" = "fuzz" ]; then
  PKGS+=(clang libclang-rt-dev)
fi
missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
