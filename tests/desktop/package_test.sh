#!/bin/bash
# SPDX-License-Identifier: MIT
# The Debian package: exactly the program, the desktop's three files, the
# manual page and the documents Debian asks for, in the places where the
# desktop and the tools look for them; the fields a package manager
# shows; dependencies that cover the binary's libraries and what the program
# loads at run time; and an installed tree that AppStream's own check accepts
# (the metainfo names a desktop entry that is there), with the desktop entry
# naming the program and the icon that the package installs.
# Usage: package_test.sh PACKAGE.deb APP_ID VERSION ARCHITECTURE
#            SVG_ICON_ENGINE_PLUGIN SVG_ICON_ENGINE_PACKAGE [RUN_TIME_PACKAGE...]
# (ARCHITECTURE: the target's, which lintian checks against the program's
# own; SVG_ICON_ENGINE_PACKAGE: the package named as the one that holds the
# plugin SVG_ICON_ENGINE_PLUGIN on this release; RUN_TIME_PACKAGE: the other
# packages of what the program loads at run time)
set -eu

deb=$1
app_id=$2
version=$3
architecture=$4
svg_icon_engine_plugin=$5
svg_icon_engine=$6
shift 6
failures=0

problem() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

[ -f "$deb" ] || { echo "FAIL: no package at $deb" >&2; exit 1; }

# Regular files only, as "mode owner path".
files=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $1, $2, $6 }' | sort -k 3)
expected=$(sort -k 3 <<EOF_FILES
-rwxr-xr-x root/root ./usr/bin/spirala
-rw-r--r-- root/root ./usr/share/applications/$app_id.desktop
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$app_id.svg
-rw-r--r-- root/root ./usr/share/metainfo/$app_id.metainfo.xml
-rw-r--r-- root/root ./usr/share/man/man1/spirala.1.gz
-rw-r--r-- root/root ./usr/share/doc/spirala/copyright
-rw-r--r-- root/root ./usr/share/doc/spirala/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/spirala/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/lintian/overrides/spirala
EOF_FILES
)
if [ "$files" != "$expected" ]; then
    problem "the package's files are not the expected ones (< expected, > found):"
    diff <(echo "$expected") <(echo "$files") | grep '^[<>]' >&2 || true
fi

field() {
    dpkg-deb -f "$deb" "$1"
}

expect_field() {
    local found
    found=$(field "$1")
    [ "$found" = "$2" ] || problem "$1 is \"$found\", expected \"$2\""
}

expect_field Package spirala
expect_field Version "$version"
expect_field Architecture "$architecture"
expect_field Section math
expect_field Priority optional
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    problem "Maintainer is \"$(field Maintainer)\", expected \"Name <address>\""
description=$(field Description)
summary=$(head -n 1 <<<"$description")
[ -n "$summary" ] || problem "the Description has no summary line"
[ "$(wc -l <<<"$description")" -gt 1 ] || problem "the Description has no long text"

# Depends is a comma-separated list; each entry may carry a version.
# The SVG icon engine is a plugin that Qt loads at run time: Depends names
# the package that holds it on this release, as dpkg knows it.
depends=$(field Depends)
holder=$(dpkg-query -S "$svg_icon_engine_plugin" 2>/dev/null | sed -n '1s/^\([^:, ]*\).*/\1/p')
[ "$holder" = "$svg_icon_engine" ] ||
    problem "the SVG icon engine $svg_icon_engine_plugin is in ${holder:-no installed package}," \
            "but the package's is \"$svg_icon_engine\""
for package in libqt6widgets6 libc6 ${svg_icon_engine:+"$svg_icon_engine"} "$@"; do
    grep -Eq "(^|, )$package( \(|,|$)" <<<"$depends" ||
        problem "Depends lacks $package: $depends"
done

root=$(mktemp -d "${TMPDIR:-/tmp}/spirala-package.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
entry="$root/usr/share/applications/$app_id.desktop"
if [ -f "$entry" ]; then
    program=$(sed -n 's/^Exec=//p' "$entry")
    [ -x "$root/usr/bin/$program" ] ||
        problem "the desktop entry runs \"$program\", which the package does not put in /usr/bin"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ "$icon" = "$app_id" ] ||
        problem "the desktop entry's icon is \"$icon\", the package's is $app_id"
fi
if ! report=$(bash "$(dirname "$0")/appstream_validate.sh" validate-tree "$root" 2>&1); then
    problem "the installed tree: $report"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS: $deb holds the program and its desktop files; Depends: $depends"
