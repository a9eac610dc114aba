#!/bin/bash
# SPDX-License-Identifier: MIT
# The Windows program as a user meets it, under wine with Qt's windows
# platform, beside the Linux program built from the same commit, on one Xvfb
# display with openbox (tests/e2e/xsession.sh). Each in turn gets 5000 and
# 100 and OK as real key events; once the curve is finished, the Windows
# program's drawing surface must equal the Linux program's pixel for pixel:
# the same model and the same canvas draw both. One place may differ: where
# the line of the label below the group box (at 8,368 in the client area,
# 399 x 13 by design) meets the surface's left edge. Under wine the form's
# font is drawn a few pixels wider than by Linux's FreeType, and the label's
# last letters reach into the drawing, painted over it as on Windows (a
# label stands above the image it was created after); the test says how
# many pixels that is. Then the close box of the
# Windows program's window (Alt+F4) asks "Opravdu chcete skončit?" in
# "Confirm": Esc keeps the program, Yes (Enter) ends it.
#
#   tests/windows/curve_test.sh WINDOWS_BUILD LINUX_BUILD OUTPUT_DIR
#
# WINDOWS_BUILD holds bin/spirala.exe and the launcher that runs it under
# wine (wine-run); LINUX_BUILD bin/spirala, screengrab and pixelcheck.
set -eu
if [ $# -ne 3 ]; then
    echo "usage: tests/windows/curve_test.sh WINDOWS_BUILD LINUX_BUILD OUTPUT_DIR" >&2
    exit 2
fi
windows_build=$(realpath "$1")
linux_build=$(realpath "$2")
# shellcheck source=tests/e2e/xsession.sh
. "$(dirname "$0")/../e2e/xsession.sh"
screengrab=$linux_build/bin/screengrab
pixelcheck=$linux_build/bin/pixelcheck
failure_picture_in "$3"

wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=$windows_build/wineprefix
trap 'status=$?; set +e; "$wineserver" -k 2>/dev/null; (exit "$status"); end_session' EXIT

start_session

# finished_surface PICTURE: enters the recommended curve into the focused
# main window ($window) and leaves the screen with the finished curve in
# PICTURE; sets surface_x and surface_y to the surface's place on it.
finished_surface() {
    read_client_geometry "$window"
    surface_x=$((client_x + surface_left))
    surface_y=$((client_y + surface_top))
    enter_recommended_curve
    wait_until_curve_finished "$1" "$surface_x" "$surface_y"
}

start_main_window "$linux_build/bin/spirala"
finished_surface "$work/linux.png"
linux_x=$surface_x linux_y=$surface_y
close_request "$window"
xdotool key Return
expect_clean_exit 'Yes (Enter) in the dialog "Confirm" of the Linux program'

# The windows platform, not the one the session set for the Linux program.
env -u QT_QPA_PLATFORM "$windows_build/wine-run" "$windows_build/bin/spirala.exe" \
    >"$work/windows.log" 2>&1 &
program_pid=$!
# wine gives the title in a form that only its ASCII part matches.
until_deadline 60 search_window "Fermatova spir.*" ||
    fail "the Windows program showed no main window within 60 s: $(cat "$work/windows.log")"
window=$found_window
wait_for_focus "$window" "the Windows program's main window"
finished_surface "$work/windows.png"
# The label's line, from the surface's left edge 8 pixels in.
label_band="0,$((368 - surface_top)),8,13"
if ! "$pixelcheck" "$work/windows.png" "$surface_x" "$surface_y" \
    --same "$work/linux.png" "$linux_x" "$linux_y" "$surface_width" "$surface_height" \
    --except "$label_band"; then
    cp "$work/windows.png" "$3/windows-curve.png"
    cp "$work/linux.png" "$3/linux-curve.png"
    fail "the Windows program's drawing differs from the Linux program's" \
        "(both screens are in $3: windows-curve.png, linux-curve.png)"
fi
echo "ok: the Windows program's finished curve equals the Linux program's, pixel for pixel, but where the label reaches in"

close_request "$window"
xdotool key Escape
holds_for 1 program_running || fail "the Windows program ended after Esc in \"Confirm\""
wait_for_focus "$window" "the main window after Esc"
echo "ok: Esc in \"Confirm\" keeps the program"
close_request "$window"
xdotool key Return
until_deadline 10 program_ended || fail "the Windows program still runs 10 s after Yes"
echo "PASS: the Windows program draws as the Linux one, asks before it ends, and ends on Yes"
