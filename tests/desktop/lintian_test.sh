#!/bin/bash
# SPDX-License-Identifier: MIT
# Debian's package checker on the package: any error or warning it prints
# fails. The tags the package overrides are listed, each with its reason, in
# packaging/debian/spirala.lintian-overrides, which the package carries.
# Usage: lintian_test.sh PACKAGE.deb
set -eu

deb=$1
[ -f "$deb" ] || { echo "FAIL: no package at $deb" >&2; exit 1; }
# --allow-root: the check itself reads the package only, whoever runs it.
if ! report=$(lintian --allow-root --fail-on error,warning "$deb" 2>&1) || [ -n "$report" ]; then
    echo "FAIL: lintian reports on $deb:" >&2
    echo "$report" >&2
    exit 1
fi
echo "PASS: lintian has nothing to say about $deb"
