#!/bin/bash
# SPDX-License-Identifier: MIT
# The Windows program as a user meets it, under wine with Qt's windows
# platform, beside the Linux program built from the same commit, on one Xvfb
# display with openbox (tests/e2e/xsession.sh), at Windows' 100 %, 125 % and
# 150 %: the display's density, 96, 120 and 144 dpi, is LogPixels in the
# wine prefix for the one and Xft.dpi for the other. At each, each program
# in turn gets 5000 and 100 and OK as real key events. The Windows
# program's window lies within the screen and shows the whole drawing
# surface, whose size in device pixels grows with the density; once the
# curve is finished, that surface must equal the Linux program's pixel for
# pixel, but where the label below the group box reaches in
# (winesession.sh): the same model and the same canvas draw both, in device
# pixels, so the curve is as crisp as on Linux. Then, at 100 %, the close
# box of the Windows program's window (Alt+F4) asks "Opravdu chcete
# skončit?" in "Confirm"; a further request to close the main window while
# it is open, the window manager's, which wine hands the program as
# WM_CLOSE, neither ends the program nor asks again; Esc keeps the program,
# Yes (Enter) ends it.
#
#   tests/windows/curve_test.sh WINDOWS_BUILD LINUX_BUILD OUTPUT_DIR
#
# WINDOWS_BUILD holds bin/spirala.exe and the launcher that runs it under
# wine (wine-run); LINUX_BUILD bin/spirala, screengrab, pixelcheck and
# closerequest. The
# finished screens stay in OUTPUT_DIR as windows-PERCENT.png.
set -eu
# shellcheck source=tests/windows/winesession.sh
. "$(dirname "$0")/winesession.sh" "$@"
export WINEPREFIX=$windows_build/wineprefix

# Room for the whole window at 150 %: 1493 x 971 pixels and the frame.
screen_width=1920
screen_height=1080
start_session

# compare_at DPI: both programs draw the recommended curve at DPI; the
# Windows program is left running with its window in $window.
compare_at() {
    at_density "$1"
    local percent=$((dpi * 100 / 96))
    linux_curve

    # Read by wine's processes as they start; the server, once the last of
    # them has ended, writes the registry to the prefix and ends too.
    "$windows_build/wine-run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$dpi" /f >/dev/null
    "$wineserver" -w
    # The windows platform, not the one the session set for the Linux program.
    windows_window env -u QT_QPA_PLATFORM "$windows_build/wine-run" \
        "$windows_build/bin/spirala.exe"
    until_deadline 10 read_frame_geometry "$window" ||
        fail "the Windows program's window got no frame within $allowed s"
    echo "$percent %: the Windows program's window ${client_width}x$client_height," \
        "framed ${frame_width}x$frame_height at ($frame_x,$frame_y)"
    if [ "$frame_x" -lt 0 ] || [ "$frame_y" -lt 0 ] ||
        [ $((frame_x + frame_width)) -gt "$screen_width" ] ||
        [ $((frame_y + frame_height)) -gt "$screen_height" ]; then
        fail "at $percent % the Windows program's frame does not lie within the screen"
    fi
    if [ "$client_width" -lt "$(scaled $((surface_left + surface_width)))" ] ||
        [ "$client_height" -lt "$(scaled $((surface_top + surface_height)))" ]; then
        fail "at $percent % the Windows program's window, ${client_width}x$client_height," \
            "does not show the whole drawing surface"
    fi
    draws_as_linux "windows-$percent"
}

ends_on_yes() {
    close_request "$window"
    xdotool key Return
    until_deadline 10 program_ended || fail "the Windows program still runs $allowed s after Yes"
    program_pid=""
}

# still_asking: the Windows program runs, with one "Confirm" open.
still_asking() {
    program_running ||
        fail "the Windows program ended on a request to close while \"Confirm\" was open"
    [ "$(xdotool search --onlyvisible --name '^Confirm$' 2>/dev/null | wc -l)" -eq 1 ] ||
        fail "a request to close while \"Confirm\" was open did not leave one \"Confirm\""
}

compare_at 96
close_request "$window"
"$linux_build/bin/closerequest" "$window"
holds_for 1 still_asking
echo "ok: a request to close while \"Confirm\" is open keeps the program and its one question"
wait_for_focus "$confirm_dialog" 'the dialog "Confirm"'
xdotool key Escape
holds_for 1 program_running || fail "the Windows program ended after Esc in \"Confirm\""
wait_for_focus "$window" "the main window after Esc"
echo "ok: Esc in \"Confirm\" keeps the program"
ends_on_yes
for density in 120 144; do
    compare_at "$density"
    ends_on_yes
done
echo "PASS: the Windows program draws as the Linux one at 100, 125 and 150 %, asks before it" \
    "ends, and ends on Yes"
