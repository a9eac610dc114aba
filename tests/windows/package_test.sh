#!/bin/bash
# SPDX-License-Identifier: MIT
# The Windows packages as a user meets them, under wine with a prefix of this
# test's own, on an Xvfb display with openbox (tests/e2e/xsession.sh), beside
# the Linux program built from the same commit:
#  - the portable zip, unpacked into a new folder: its spirala.exe starts
#    with Qt's windows platform, as on Windows, and draws the recommended
#    curve (5000, 100, OK as real keys) as the Linux program does, pixel for
#    pixel (winesession.sh);
#  - the installer, run silently (/S): the program, its Start menu entry and
#    its entry in the list of installed programs are there, and the
#    installed program starts and draws the curve so too; the uninstaller,
#    run silently, removes all three and leaves no folder behind.
#
#   tests/windows/package_test.sh WINDOWS_BUILD LINUX_BUILD OUTPUT_DIR
#
# WINDOWS_BUILD holds the packages, LINUX_BUILD bin/spirala, screengrab and
# pixelcheck; the finished screens stay in OUTPUT_DIR as portable.png and
# installed.png.
set -eu
# shellcheck source=tests/windows/winesession.sh
. "$(dirname "$0")/winesession.sh" "$@"

# Not the build's launcher: the packages' programs find their DLLs beside
# them, or not at all.
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all
zip=$(ls "$windows_build"/spirala-*-win64.zip)
setup=$(ls "$windows_build"/spirala-*-win64-setup.exe)

start_session
# The prefix first, on the display: its first start takes long, and a prefix
# made without one leaves processes that keep later programs from theirs.
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
at_density 96
linux_curve

# draws PATH NAME: the program at PATH shows its main window and draws the
# recommended curve as the Linux program did; then every wine process ends.
draws() {
    windows_window "$wine" "$1"
    echo "ok: $1 shows its window"
    draws_as_linux "$2"
    end_wine
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

portable=$work/portable
mkdir "$portable"
cmake -E chdir "$portable" cmake -E tar xf "$zip"
program=$(ls "$portable"/*/spirala.exe)
draws "$program" portable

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
draws 'C:\Program Files\spirala\spirala.exe' installed

"$wine" 'C:\Program Files\spirala\Uninstall.exe' /S
"$wineserver" -w
[ ! -e "$installed" ] || fail "the uninstaller left $installed: $(ls -A "$installed")"
[ ! -e "$start_menu_folder" ] ||
    fail "the uninstaller left the Start menu's $start_menu_folder: $(ls -A "$start_menu_folder")"
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstaller left the entry $uninstall_key"
fi
echo "ok: the uninstaller removed the program, its Start menu entry and its uninstall entry"
