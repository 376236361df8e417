#!/usr/bin/env bash
# End-to-end test of "vqm lsp" with a second real client: Emacs with eglot, in batch mode, set up
# as the documentation says (editors/emacs/vqm.el). Emacs opens a copy of the bundled example,
# then a Maven pom.xml beside it, which gets no server while the example's runs; the test
# misspells an element and waits for its diagnostic, applies the preferred quick fix, then
# renames a parameter (emacs_test.el).
# Usage: emacs_test.sh PATH-OF-VQM EXAMPLES-DIR   (exit status 77: skipped, no emacs or eglot)
set -euo pipefail
vqm=$(realpath "$1")
examples=$2
if ! command -v emacs >/dev/null ||
    ! emacs --batch --no-init-file --eval "(require 'eglot)" >/dev/null 2>&1; then
  echo "skipped: emacs or eglot is not installed (Debian packages emacs-nox and elpa-eglot)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples/VisQualityPresetDefinition.xml" "$work/"
cp "$(dirname "$0")/pom.xml" "$work/"
export VQM="$vqm" VQM_DOCUMENT="$work/VisQualityPresetDefinition.xml" VQM_RESULT="$work/result"
export VQM_OTHER="$work/pom.xml" VQM_SETUP="$(cd "$(dirname "$0")/../../.." && pwd)/editors/emacs/vqm.el"
export HOME="$work/home"
# eglot ends the server by SIGKILL right after its "exit", before the server has removed its
# workers' folders: its temporary directory is the test's.
export TMPDIR="$work/tmp"
mkdir -p "$HOME" "$TMPDIR"
status=0
timeout 240 emacs --batch --no-init-file -l "$(dirname "$0")/emacs_test.el" || status=$?
cat "$work/result" 2>/dev/null || echo "no result written"
exit $status
