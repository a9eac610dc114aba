#!/bin/sh
# SPDX-License-Identifier: MIT
# The page's zip as a teacher gets it: one folder with the files that
# scripts/web-package --list all names (the page, the program, Qt's loader,
# their compressed forms equal to them, the icon, the README and the
# licences), and nothing else; unpacked and served, it starts the program in
# Chromium and says in Czech why where it cannot (served_page_test.py).
#
#   tests/web/package_test.sh BUILD
set -eu

[ $# -eq 1 ] || { echo "usage: tests/web/package_test.sh BUILD" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
package=$here/../../scripts/web-package
zip=$(ls "$1"/spirala-*-web.zip)
name=$(basename "$zip" .zip)
work=$(mktemp -d "${TMPDIR:-/tmp}/web-package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

listed=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
wanted=$("$package" --list all | sed "s|^|$name/|" | LC_ALL=C sort | tr '\n' ' ')
if [ "$listed" != "$wanted" ]; then
    echo "package_test: the zip holds: $listed" >&2
    echo "package_test: expected:      $wanted" >&2
    exit 1
fi
unzip -q "$zip" -d "$work"
site=$work/$name
for file in $("$package" --list compressed); do
    brotli -d -c "$site/$file.br" | cmp - "$site/$file"
    gzip -d -c "$site/$file.gz" | cmp - "$site/$file"
done
grep -q "apt-get source qt6-base=" "$site/Qt-SOURCE.txt"
grep -q "commit" "$site/Qt-SOURCE.txt"
echo "package_test: $name: $(du -sh "$site" | cut -f1) unpacked," \
     "spirala.wasm $(wc -c <"$site/spirala.wasm") bytes, $(wc -c <"$site/spirala.wasm.br") with brotli"
# Its deadline scaled as every test's (tests/web/browser.py).
timeout $((300 * ${SPIRALA_TEST_TIME_FACTOR:-1})) python3 "$here/served_page_test.py" "$site"
