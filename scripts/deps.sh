#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. As root it runs apt-get, and it
# always installs libexpat1-dev anew, which upgrades Expat to the archive's current security fixes
# (it reads definition files that may come from anywhere); as any other user it prints the
# apt-get line to run and fails when something is missing.
# Usage: scripts/deps.sh [extra-package ...]
set -euo pipefail

packages=(g++ make cmake pkg-config locales libgtest-dev libgmock-dev libexpat1-dev
          libcli11-dev nlohmann-json3-dev libcpp-httplib-dev clang-14 libclang-rt-14-dev pci.ids
          libdrm-common groff man-db bash-completion zsh fish libxml2-utils neovim emacs-nox
          elpa-eglot abigail-tools doxygen "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "$(id -u)" -ne 0 ]; then
  [ ${#missing[@]} -eq 0 ] && exit 0
  echo "missing packages; run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! apt-get update -qq && [ ${#missing[@]} -eq 0 ]; then
  echo "warning: the package archive cannot be reached; Expat stays at" \
    "$(dpkg-query -W -f='${Version}' libexpat1-dev)" >&2
  exit 0
fi
# Waits for another package installation to end rather than failing at once.
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends libexpat1-dev \
  "${missing[@]}" >/dev/null
