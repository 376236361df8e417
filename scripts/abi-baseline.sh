#!/usr/bin/env bash
# Renews the ABI baselines abi/<SONAME>.abi of the two installed libraries, which the test abi.*
# compares the built libraries with. Builds the libraries with debug information
# (RelWithDebInfo, build/abi), shows how they differ from the baselines written before, and
# writes the new ones. An incompatible difference is refused unless --incompatible is given: use
# it only together with raising the major version (project() in CMakeLists.txt, which gives the
# SONAME, and the version nodes of cmake/*.map), or before the first release of a major version.
# Usage: scripts/abi-baseline.sh [--incompatible]
set -euo pipefail
cd "$(dirname "$0")/.."
allow_incompatible=false
case "${1:-}" in
  "") ;;
  --incompatible) allow_incompatible=true ;;
  *) echo "usage: scripts/abi-baseline.sh [--incompatible]" >&2; exit 2 ;;
esac

build=build/abi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQM_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target VisQualityManagement -j "$(nproc)"

root=$PWD
for library in "$build/libVisQualityManagement.so" "$build/host/libVisQualityHost.so"; do
  soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
  baseline=abi/$soname.abi
  new=$(mktemp)
  # No build paths in the baseline: locations left out, source paths relative to the root.
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs --drop-undefined-syms \
    --type-id-style hash "$library" | sed "s|path='$root/|path='|" >"$new"
  if [ -f "$baseline" ]; then
    # As the abi tests judge (cmake/CheckAbi.cmake): anything but an addition is incompatible.
    status=0
    report=$(abidiff "$baseline" "$new") || status=$?
    echo "$report"
    if [ $((status & 8)) -ne 0 ] || grep -Eq '[1-9][0-9]* (Removed|Changed)|SONAME changed' \
      <<<"$report"; then
      incompatible=true
    else
      incompatible=false
    fi
    if $incompatible && ! $allow_incompatible; then
      rm -f "$new"
      echo "$soname: incompatible with $baseline; raise the major version, or give" \
        "--incompatible before its first release" >&2
      exit 1
    elif [ $((status & 3)) -ne 0 ]; then
      rm -f "$new"
      echo "abidiff failed on $baseline" >&2
      exit 1
    fi
  fi
  mv "$new" "$baseline"
  chmod 644 "$baseline"
  echo "wrote $baseline"
done
