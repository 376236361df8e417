#!/usr/bin/env bash
# The SARIF output of vqm lint as a code-scanning service takes it: lints the bundled examples and
# broken fixtures as SARIF (a file under the working folder, one outside it, standard input with
# a name that needs percent-encoding, fixes that remove or rewrite a comment) and validates each
# log with the SARIF validator under the code-scanning service's rule set and the format's own
# rules. Any error fails.
# Usage: validate.sh VQM EXAMPLES_DIR FIXTURE_DIR
# Exit status 77 (skipped) when the validator is not installed ("npm ci" in this folder, which
# scripts/test.sh does).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vqm=$1
examples=$2
fixtures=$3
tool=$here/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool
if [ ! -f "$tool" ]; then
  echo "the SARIF validator is not installed (npm ci in $here)"
  exit 77
fi
# The package's install step, which npm may have left out, makes it executable.
[ -x "$tool" ] || chmod u+x "$tool"
export DOTNET_SYSTEM_GLOBALIZATION_INVARIANT=1 DOTNET_CLI_TELEMETRY_OPTOUT=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixtures/reports.xml" "$work/broken fixture #1.xml"

# Each log: the name of the case, then the lint command run in $work.
logs=0
lint() {
  local name=$1
  shift
  logs=$((logs + 1))
  (cd "$work" && "$vqm" lint --format sarif "$@" >"$work/$logs.sarif") || true
  [ -s "$work/$logs.sarif" ] || { echo "$name: no SARIF written"; exit 1; }
  echo "$name" >"$work/$logs.name"
}
lint "bundled examples" "$examples/VisQualityPresetDefinition.xml" \
  "$examples/VisQualityGIPresetDefinition.xml"
lint "broken fixture under the working folder" "broken fixture #1.xml"
lint "broken fixture outside the working folder" "$fixtures/reports.xml" "$fixtures/formats.xml"
lint "standard input" - --name "from stdin/Vis Quality.xml" <"$fixtures/reports.xml"
lint "suppressions that silence nothing and name no rule, with their fixes" - \
  --name VisQualityPresetDefinition.xml <<<'<D>
  <!-- vqm-lint: disable=unknown-element -->
  <Param Name="A" Type="Int"/>
  <!-- vqm-lint: disable=boolean, range-ordr -->
  <Parm/>
</D>'

failed=0
for ((i = 1; i <= logs; i++)); do
  report=$("$tool" validate "$work/$i.sarif" --rule-kind "Ghas;Sarif" \
    -o "$work/$i.validation.sarif" --log ForceOverwrite 2>&1) || true
  if [ ! -s "$work/$i.validation.sarif" ]; then
    echo "$(cat "$work/$i.name"): the validator did not run:"
    echo "$report"
    failed=1
  elif grep -q ": error " <<<"$report"; then
    echo "$(cat "$work/$i.name"): errors:"
    grep ": error " <<<"$report"
    failed=1
  else
    echo "$(cat "$work/$i.name"): valid"
  fi
done
exit "$failed"
