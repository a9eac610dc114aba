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
# pixel: the same model and the same canvas draw both, in device pixels, so
# the curve is as crisp as on Linux. One place may differ: where the line of the label below the group
# box (at 8,368 in the client area, 399 x 13 by design) meets the surface's
# left edge. Under wine the form's font is drawn a few pixels wider than by
# Linux's FreeType, and the label's last letters reach into the drawing,
# painted over it as on Windows (a label stands above the image it was
# created after); the test says how many pixels that is. Then, at 100 %, the
# close box of the Windows program's window (Alt+F4) asks "Opravdu chcete
# skončit?" in "Confirm": Esc keeps the program, Yes (Enter) ends it.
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
output=$3
# shellcheck source=tests/windows/winesession.sh
. "$(dirname "$0")/winesession.sh" "$windows_build"
screengrab=$linux_build/bin/screengrab
pixelcheck=$linux_build/bin/pixelcheck
failure_picture_in "$output"
export WINEPREFIX=$windows_build/wineprefix

# Room for the whole window at 150 %: 1493 x 971 pixels and the frame.
screen_width=1920
screen_height=1080
start_session
require_tools xrdb

# In device pixels at the density being tried: logical ones times dpi / 96,
# the fractions dropped (scaled) or counted whole (scaled_up).
scaled() { echo $(($1 * dpi / 96)); }
scaled_up() { echo $((($1 * dpi + 95) / 96)); }

# surface_still PICTURE: a new grab of the screen shows the surface as the
# last one, PICTURE, did; the new one is PICTURE then.
surface_still() {
    "$screengrab" "$1.new" || return 1
    local still=1
    if [ -e "$1" ] && "$pixelcheck" "$1.new" "$surface_x" "$surface_y" \
        --same "$1" "$surface_x" "$surface_y" "$surface_w" "$surface_h" >/dev/null; then
        still=0
    fi
    mv "$1.new" "$1"
    return "$still"
}

# The curve is finished once its end shows and the surface has not changed
# between two looks half a second apart: the timer draws a segment every
# millisecond until the end.
curve_finished() {  # PICTURE
    sleep 0.5
    surface_still "$1" && "$pixelcheck" "$1" "$surface_x" "$surface_y" "$curve_end" >/dev/null
}

# finished_surface PICTURE: enters the recommended curve into the focused
# main window ($window) and leaves the screen with the finished curve in
# PICTURE; sets surface_x and surface_y to the surface's place on it.
finished_surface() {
    read_client_geometry "$window"
    surface_x=$((client_x + $(scaled "$surface_left")))
    surface_y=$((client_y + $(scaled "$surface_top")))
    rm -f "$1"
    enter_recommended_curve
    until_deadline 60 curve_finished "$1" ||
        fail "the curve did not come to its end ($curve_end) and stand still within 60 s"
}

# compare_at DPI: both programs draw the recommended curve at DPI; the
# Windows program is left running with its window in $window.
compare_at() {
    dpi=$1
    local percent=$((dpi * 100 / 96)) linux_x linux_y
    surface_w=$(scaled "$surface_width")
    surface_h=$(scaled "$surface_height")
    # The recommended curve's end, (370, 311) in the surface (xsession.sh).
    curve_end="$(scaled 370),$(scaled 311)~$(scaled_up 3)=000000"

    echo "Xft.dpi: $dpi" | xrdb -merge
    start_main_window "$linux_build/bin/spirala"
    finished_surface "$work/linux.png"
    linux_x=$surface_x linux_y=$surface_y
    close_request "$window"
    xdotool key Return
    expect_clean_exit "Yes (Enter) in the dialog \"Confirm\" of the Linux program at $percent %"

    # Read by wine's processes as they start; the server, once the last of
    # them has ended, writes the registry to the prefix and ends too.
    "$windows_build/wine-run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$dpi" /f >/dev/null
    "$wineserver" -w
    # The windows platform, not the one the session set for the Linux program.
    env -u QT_QPA_PLATFORM "$windows_build/wine-run" "$windows_build/bin/spirala.exe" \
        >"$work/windows.log" 2>&1 &
    program_pid=$!
    # wine gives the title in a form that only its ASCII part matches.
    until_deadline 60 search_window "Fermatova spir.*" ||
        fail "the Windows program showed no main window within 60 s: $(cat "$work/windows.log")"
    window=$found_window
    wait_for_focus "$window" "the Windows program's main window"
    until_deadline 10 read_frame_geometry "$window" ||
        fail "the Windows program's window got no frame within 10 s"
    echo "$percent %: the Windows program's window ${client_width}x$client_height," \
        "framed ${frame_width}x$frame_height at ($frame_x,$frame_y)"
    [ "$frame_x" -ge 0 ] && [ "$frame_y" -ge 0 ] &&
        [ $((frame_x + frame_width)) -le "$screen_width" ] &&
        [ $((frame_y + frame_height)) -le "$screen_height" ] ||
        fail "at $percent % the Windows program's frame does not lie within the screen"
    [ "$client_width" -ge "$(scaled $((surface_left + surface_width)))" ] &&
        [ "$client_height" -ge "$(scaled $((surface_top + surface_height)))" ] ||
        fail "at $percent % the Windows program's window, ${client_width}x$client_height," \
            "does not show the whole drawing surface"

    finished_surface "$work/windows.png"
    cp "$work/windows.png" "$output/windows-$percent.png"
    # The label's line, from the surface's left edge 8 logical pixels in.
    local label_band
    label_band="0,$(scaled $((368 - surface_top))),$(scaled_up 8),$(scaled_up 13)"
    if ! "$pixelcheck" "$work/windows.png" "$surface_x" "$surface_y" \
        --same "$work/linux.png" "$linux_x" "$linux_y" "$surface_w" "$surface_h" \
        --except "$label_band"; then
        cp "$work/windows.png" "$output/windows-curve-$percent.png"
        cp "$work/linux.png" "$output/linux-curve-$percent.png"
        fail "at $percent % the Windows program's drawing differs from the Linux program's" \
            "(both screens are in $output: windows-curve-$percent.png, linux-curve-$percent.png)"
    fi
    echo "ok: at $percent % the Windows program's finished curve equals the Linux program's," \
        "pixel for pixel, but where the label reaches in"
}

ends_on_yes() {
    close_request "$window"
    xdotool key Return
    until_deadline 10 program_ended || fail "the Windows program still runs 10 s after Yes"
    program_pid=""
}

compare_at 96
close_request "$window"
xdotool key Escape
holds_for 1 program_running || fail "the Windows program ended after Esc in \"Confirm\""
wait_for_focus "$window" "the main window after Esc"
echo "ok: Esc in \"Confirm\" keeps the program"
ends_on_yes
for dpi in 120 144; do
    compare_at "$dpi"
    ends_on_yes
done
echo "PASS: the Windows program draws as the Linux one at 100, 125 and 150 %, asks before it" \
    "ends, and ends on Yes"
