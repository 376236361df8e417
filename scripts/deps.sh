#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. As root it runs apt-get; as any
# other user it prints the apt-get line to run and fails when something is missing.
# Usage: scripts/deps.sh [extra-package ...]
set -euo pipefail

packages=(g++ make cmake pkg-config locales libgtest-dev libgmock-dev libexpat1-dev
          libcli11-dev nlohmann-json3-dev "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages; run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
