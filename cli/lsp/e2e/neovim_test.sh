#!/usr/bin/env bash
# End-to-end test of "vqm lsp" with a real client: Neovim's own LSP client, headless, set up as the
# documentation says (editors/neovim/vqm.lua). Neovim opens a Maven pom.xml, which gets no
# client, then a copy of the bundled example; the test misspells an element and reads the
# diagnostics, then asks a hover and a completion (neovim_test.lua) and checks the answers.
# Usage: neovim_test.sh PATH-OF-VQM EXAMPLES-DIR   (exit status 77: skipped, no nvim)
set -euo pipefail
vqm=$1
examples=$2
if ! command -v nvim >/dev/null; then
  echo "skipped: nvim is not installed (Debian package neovim)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples/VisQualityPresetDefinition.xml" "$work/"
cp "$(dirname "$0")/pom.xml" "$work/"
export VQM="$vqm" VQM_DOCUMENT="$work/VisQualityPresetDefinition.xml" VQM_RESULT="$work/result"
export VQM_OTHER="$work/pom.xml" VQM_SETUP="$(cd "$(dirname "$0")/../../.." && pwd)/editors/neovim/vqm.lua"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
status=0
timeout 240 nvim --headless --clean -n -c "luafile $(dirname "$0")/neovim_test.lua" || status=$?
cat "$work/result" 2>/dev/null || echo "no result written"
exit $status
