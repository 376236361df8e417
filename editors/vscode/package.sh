#!/usr/bin/env bash
# Tests the VS Code extension (node --test, against the given vqm as well) and builds it into a
# .vsix with vsce, whose own validation of the package must pass, with the XML Schema of the
# format ("vqm schema") packaged in. The package is made in a folder of its own beside the output
# (hard links to this folder, modules included): the source tree gets no generated file.
# Install the result with
#   code --install-extension OUTPUT.vsix
# Usage: package.sh PATH-OF-VQM OUTPUT.vsix
# Exit status 77 (skipped) when the npm packages are not installed ("npm ci --ignore-scripts"
# here, which scripts/test.sh does).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vqm=$(realpath "$1")
out=$(realpath -m "$2")
if [ ! -x "$here/node_modules/.bin/vsce" ]; then
  echo "skipped: the npm packages are not installed (npm ci --ignore-scripts in $here)"
  exit 77
fi
(cd "$here" && VQM="$vqm" node --test)
stage="$out.d"
rm -rf "$stage"
mkdir -p "$stage"
trap 'rm -rf "$stage"' EXIT
cp -al "$here/." "$stage/" 2>/dev/null || cp -a "$here/." "$stage/"
"$vqm" schema >"$stage/VisQualityPresetDefinition.xsd"
cd "$stage"
files=$(node_modules/.bin/vsce ls </dev/null)
for file in extension.js situation.js VisQualityPresetDefinition.xsd LICENSE \
            node_modules/vscode-languageclient/node.js; do
  grep -qx "$file" <<<"$files" || { echo "the package lacks $file"; exit 1; }
done
node_modules/.bin/vsce package --out "$out" </dev/null
