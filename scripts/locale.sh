#!/usr/bin/env bash
# Makes sure the locale with a comma as decimal separator that the tests use (de_DE.UTF-8)
# exists; generates it with localedef when run as root.
set -euo pipefail
if locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then exit 0; fi
if [ "$(id -u)" -ne 0 ]; then
  echo "locale de_DE.UTF-8 is missing; run as root: localedef -i de_DE -f UTF-8 de_DE.UTF-8" >&2
  exit 1
fi
localedef -i de_DE -f UTF-8 de_DE.UTF-8
