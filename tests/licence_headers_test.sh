#!/bin/bash
# SPDX-License-Identifier: MIT
# Every tracked source, script, CMake and data file names its licence in one
# of its first three lines, so that a file copied out of the project still
# says under which terms.
# Usage: licence_headers_test.sh SOURCE_DIR
set -eu
cd "$1"

missing=0
while IFS= read -r -d '' file; do
    case $file in
    *.cpp | *.h | *.sh | *.py | *.cmake | *.cmake.in | CMakeLists.txt | */CMakeLists.txt | \
        Makefile | *.ui | *.desktop | *.svg | *.xml | *.1 | *.supp | *.dict | \
        scripts/* | .ci/* | */run) ;;
    *) continue ;;
    esac
    if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
        echo "FAIL: $file does not name its licence (SPDX-License-Identifier: MIT)" >&2
        missing=$((missing + 1))
    fi
done < <(git ls-files -z)
[ "$missing" -eq 0 ] || exit 1
echo "PASS: every source, script, CMake and data file names the MIT licence"
