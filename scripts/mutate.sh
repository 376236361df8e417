#!/usr/bin/env bash
# Mutation run over the library's sources (model/, definition/, tools/, editor/ and the host
# stand-ins for strings, lists, the quality record and the settings stores): each mutant is one
# small change of one file, built in a scratch copy of the tree and tested by the test programs
# that link the file. A mutant no test catches is a fault the tests would let through.
# Not part of scripts/test.sh: a full run takes long. See docs/checks.md for the report.
# Usage: scripts/mutate.sh [--sample N [--seed S]] [--survivors] [--jobs J] [--list] [PATH...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh python3 ninja-build
exec python3 scripts/mutate.py "$@"
