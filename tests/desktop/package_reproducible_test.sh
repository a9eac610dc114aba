#!/bin/bash
# SPDX-License-Identifier: MIT
# The package is reproducible from one build: packing the same build again,
# into another folder, gives the same bytes; and the program it carries names
# neither the source nor the build folder.
# Usage: package_reproducible_test.sh PACKAGE.deb CPACK_CONFIG SOURCE_DIR BUILD_DIR [CPACK]
set -eu

deb=$1
config=$2
source_dir=$3
build_dir=$4
cpack=${5:-cpack}
[ -f "$deb" ] || { echo "FAIL: no package at $deb" >&2; exit 1; }

again=$(mktemp -d "${TMPDIR:-/tmp}/spirala-repack.XXXXXX")
trap 'rm -rf "$again"' EXIT
"$cpack" --config "$config" -B "$again" >/dev/null
second="$again/$(basename "$deb")"
if ! cmp -s "$deb" "$second"; then
    echo "FAIL: packing the same build twice gives different packages" >&2
    if command -v diffoscope >/dev/null; then diffoscope "$deb" "$second" >&2 || true; fi
    exit 1
fi

dpkg-deb -x "$deb" "$again/root"
for folder in "$source_dir" "$build_dir"; do
    if grep -aqF "$folder" "$again/root/usr/bin/spirala"; then
        echo "FAIL: the program names the folder $folder" >&2
        exit 1
    fi
done
echo "PASS: $deb packs to the same bytes twice and names no build folder"
