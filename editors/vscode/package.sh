#!/usr/bin/env bash
# Builds the extension's .vsix with the schema that the given vqm writes, in a folder of its own
# beside the output (hard links to this folder, modules included), so that the source tree gets
# no generated file. Needs "npm ci" in this folder first.
# Usage: editors/vscode/package.sh PATH-OF-VQM OUTPUT.vsix
set -euo pipefail
vqm=$(realpath "$1")
out=$(realpath "$2")
source=$(cd "$(dirname "$0")" && pwd)
stage="$out.d"
rm -rf "$stage"
mkdir -p "$stage"
cp -al "$source/." "$stage/"
"$vqm" schema >"$stage/VisQualityPresetDefinition.xsd"
(cd "$stage" && ./node_modules/.bin/vsce package --out "$out" </dev/null)
rm -rf "$stage"
