#!/bin/sh
# SPDX-License-Identifier: MIT
# The page's zip as a teacher gets it: one folder with the page, the
# program, Qt's loader, their compressed forms equal to them, the icon, the
# README and the licences, and nothing else; unpacked and served, it starts
# the program in Chromium and says in Czech why where it cannot
# (served_page_test.py).
#
#   tests/web/package_test.sh BUILD
set -eu

[ $# -eq 1 ] || { echo "usage: tests/web/package_test.sh BUILD" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
zip=$(ls "$1"/spirala-*-web.zip)
name=$(basename "$zip" .zip)
work=$(mktemp -d "${TMPDIR:-/tmp}/web-package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

expected="GPL-3.0.txt LGPL-3.0.txt LICENSE.txt Qt-SOURCE.txt README.txt index.html
qtloader.js qtloader.js.br qtloader.js.gz spirala.js spirala.js.br spirala.js.gz spirala.svg
spirala.wasm spirala.wasm.br spirala.wasm.gz"
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
wanted=$(for file in $expected; do echo "$name/$file"; done | LC_ALL=C sort | tr '\n' ' ')
if [ "$listed" != "$wanted" ]; then
    echo "package_test: the zip holds: $listed" >&2
    echo "package_test: expected:      $wanted" >&2
    exit 1
fi
unzip -q "$zip" -d "$work"
site=$work/$name
for file in spirala.js spirala.wasm qtloader.js; do
    brotli -d -c "$site/$file.br" | cmp - "$site/$file"
    gzip -d -c "$site/$file.gz" | cmp - "$site/$file"
done
grep -q "apt-get source qt6-base=" "$site/Qt-SOURCE.txt"
grep -q "commit" "$site/Qt-SOURCE.txt"
echo "package_test: $name: $(du -sh "$site" | cut -f1) unpacked," \
     "spirala.wasm $(wc -c <"$site/spirala.wasm") bytes, $(wc -c <"$site/spirala.wasm.br") with brotli"
timeout 300 python3 "$here/served_page_test.py" "$site"
