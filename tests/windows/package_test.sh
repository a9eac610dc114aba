#!/bin/bash
# SPDX-License-Identifier: MIT
# The Windows packages as a user meets them, under wine with a prefix of this
# test's own, on an Xvfb display with openbox (tests/e2e/xsession.sh):
#  - the portable zip, unpacked into a new folder: its spirala.exe starts and
#    shows the main window, with Qt's windows platform, as on Windows;
#  - the installer, run silently (/S): the program, its Start menu entry and
#    its entry in the list of installed programs are there, and the
#    installed program starts and shows its window; the uninstaller, run
#    silently, removes all three and leaves no folder behind.
#
#   tests/windows/package_test.sh BUILD_DIR
set -eu
[ $# -eq 1 ] || { echo "usage: tests/windows/package_test.sh BUILD_DIR" >&2; exit 2; }
build=$(realpath "$1")
# shellcheck source=tests/windows/winesession.sh
. "$(dirname "$0")/winesession.sh" "$build"

# Not the build's launcher: the packages' programs find their DLLs beside
# them, or not at all.
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all
zip=$(ls "$build"/spirala-*-win64.zip)
setup=$(ls "$build"/spirala-*-win64-setup.exe)

start_session
# The prefix first, on the display: its first start takes long, and a prefix
# made without one leaves processes that keep later programs from theirs.
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w

# started PATH: the program at PATH (a Windows path) shows its main window;
# then every wine process ends.
started() {
    "$wine" "$1" >"$work/program.log" 2>&1 &
    program_pid=$!
    # wine gives the window's title in a form that only its ASCII part matches.
    until_deadline 60 search_window "Fermatova spir.*" ||
        fail "$1 showed no main window within 60 s: $(cat "$work/program.log")"
    echo "ok: $1 shows its window"
    end_wine
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

portable=$work/portable
mkdir "$portable"
cmake -E chdir "$portable" cmake -E tar xf "$zip"
program=$(ls "$portable"/*/spirala.exe)
started "$program"

"$wine" "$setup" /S
"$wineserver" -w
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/spirala"
[ -f "$installed/spirala.exe" ] || fail "the installer put no spirala.exe into $installed"
start_menu=$(find "$drive_c" -path '*Start Menu/Programs/*' -name 'Fermatova spirála.lnk')
[ -n "$start_menu" ] || fail "the installer made no Start menu entry \"Fermatova spirála\""
start_menu_folder=$(dirname "$start_menu")
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\spirala'
"$wine" reg query "$uninstall_key" >/dev/null 2>&1 ||
    fail "the installer made no entry in the list of installed programs ($uninstall_key)"
echo "ok: installed, with a Start menu entry (${start_menu#"$drive_c"/}) and an uninstall entry"
started 'C:\Program Files\spirala\spirala.exe'

"$wine" 'C:\Program Files\spirala\Uninstall.exe' /S
"$wineserver" -w
[ ! -e "$installed" ] || fail "the uninstaller left $installed: $(ls -A "$installed")"
[ ! -e "$start_menu_folder" ] ||
    fail "the uninstaller left the Start menu's $start_menu_folder: $(ls -A "$start_menu_folder")"
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstaller left the entry $uninstall_key"
fi
echo "ok: the uninstaller removed the program, its Start menu entry and its uninstall entry"
