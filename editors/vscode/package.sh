#!/usr/bin/env bash
# Builds the VS Code extension into a .vsix with vsce (whose own validation of the package must
# pass) after its node tests, with the XML Schema of the format ("vqm schema") and the
# repository's LICENSE packaged in. Install the result with
#   code --install-extension OUTPUT.vsix
# Usage: package.sh PATH-OF-VQM OUTPUT.vsix
# Exit status 77 (skipped) when vsce is not installed ("npm ci" in packaging/, which
# scripts/test.sh does).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vqm=$(realpath "$1")
out=$(realpath -m "$2")
vsce=$here/packaging/node_modules/.bin/vsce
if [ ! -x "$vsce" ]; then
  echo "skipped: vsce is not installed (npm ci in $here/packaging)"
  exit 77
fi
node --test "$here/test"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -r "$here/package.json" "$here/extension.js" "$here/lib" "$here/README.md" \
  "$here/.vscodeignore" "$stage/"
mkdir "$stage/schema"
"$vqm" schema >"$stage/schema/VisQualityPresetDefinition.xsd"
# The project has no public repository address to name.
flags=(--allow-missing-repository)
if [ -f "$here/../../LICENSE" ]; then
  cp "$here/../../LICENSE" "$stage/LICENSE"
else
  echo "warning: the repository has no LICENSE yet; the package is built without one" >&2
  flags+=(--skip-license)
fi
(cd "$stage" && "$vsce" ls --no-dependencies | tee "$stage.files")
for file in extension.js lib/client.js lib/definitionFiles.js schema/VisQualityPresetDefinition.xsd; do
  grep -qx "$file" "$stage.files" || { echo "the package lacks $file"; rm -f "$stage.files"; exit 1; }
done
rm -f "$stage.files"
(cd "$stage" && "$vsce" package --no-dependencies "${flags[@]}" --out "$out")
