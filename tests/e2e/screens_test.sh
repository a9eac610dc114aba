#!/bin/bash
# SPDX-License-Identifier: MIT
# The main window on a real X server of SCREEN_WIDTH x SCREEN_HEIGHT pixels
# at DPI (Xft.dpi), with a window manager: its frame lies within the screen,
# title bar included, and is as large as the screen allows, up to 995 x 670
# logical pixels, and it shows the horizontal and the vertical scroll bar as
# HORIZONTAL_BAR and VERTICAL_BAR (yes or no) say. Prints the frame's
# geometry and leaves a picture of the screen in OUTPUT_DIR.
# shellcheck disable=SC2154 # driver_arguments sets the variables of the arguments
set -eu
# shellcheck source=xsession.sh
. "$(dirname "$0")/xsession.sh"
driver_arguments PROGRAM SCREENGRAB PIXELCHECK OUTPUT_DIR SCREEN_WIDTH SCREEN_HEIGHT DPI \
    HORIZONTAL_BAR VERTICAL_BAR -- "$@"
# Four screens leave their pictures in one folder.
name="screens-${screen_width}x${screen_height}-${dpi}dpi"
failure_picture_in "$output_dir" "$name"
picture="$output_dir/$name.png"
rm -f "$picture"

# The window's outer size, 995 x 670 logical pixels, in device pixels at this
# density, or the screen's.
wanted_width=$((995 * dpi / 96))
wanted_height=$((670 * dpi / 96))
[ "$wanted_width" -le "$screen_width" ] || wanted_width=$screen_width
[ "$wanted_height" -le "$screen_height" ] || wanted_height=$screen_height

read_frame() {
    read_frame_geometry "$1" || return 1
    frame="$frame_x $frame_y $frame_width $frame_height"
}

# Settled once two looks in a row, 0.1 s apart as until_deadline polls, agree
# on a framed size near the wanted one.
previous_frame=""
frame_settled() {
    local previous=$previous_frame
    read_frame "$1" || return 1
    previous_frame=$frame
    [ "$frame" = "$previous" ] || return 1
    local x y width height
    read -r x y width height <<<"$frame"
    # Logical pixels round to device ones twice, in the client and the frame.
    within "$width" "$wanted_width" 3 && within "$height" "$wanted_height" 3
}

start_session
[ "$dpi" -eq 96 ] || use_dpi "$dpi"
start_program "$program"
find_window "Fermatova spirála"
window=$found_window
until_deadline 10 frame_settled "$window" ||
    fail "the frame did not settle near ${wanted_width}x$wanted_height within $allowed s: ${frame:-none}"
read -r x y width height <<<"$frame"
echo "screen ${screen_width}x$screen_height at $dpi dpi: frame ${width}x$height at ($x,$y)"
if [ "$x" -lt 0 ] || [ "$y" -lt 0 ]; then
    fail "the frame's top-left ($x,$y) is off the screen: the title bar cannot be reached"
fi
if [ $((x + width)) -gt "$screen_width" ] || [ $((y + height)) -gt "$screen_height" ]; then
    fail "the frame ${width}x$height at ($x,$y) reaches beyond the screen"
fi
"$screengrab" "$picture"

# A scroll bar shows by its arrows, drawn in 5c5c5c: the vertical bar's up
# arrow in the client area's top-right corner, the horizontal bar's left arrow
# in its bottom-left one; nothing else is drawn there before the first OK.
read_client_geometry "$window"
arrow=$((8 * dpi / 96))
near=$((6 * dpi / 96))
bar_shown() {  # X Y
    "$pixelcheck" "$picture" "$client_x" "$client_y" "$1,$2~$near=5c5c5c" >/dev/null
}
for bar in horizontal vertical; do
    if [ $bar = horizontal ]; then
        at="$arrow $((client_height - arrow))"
        expected=$horizontal_bar
    else
        at="$((client_width - arrow)) $arrow"
        expected=$vertical_bar
    fi
    # shellcheck disable=SC2086 # two coordinates
    if bar_shown $at; then shown=yes; else shown=no; fi
    echo "the $bar scroll bar shows: $shown"
    [ "$shown" = "$expected" ] || fail "the $bar scroll bar shows: $shown, expected $expected"
done

close_request "$window"
xdotool key Return
expect_clean_exit 'Yes (Enter) in the dialog "Confirm"'
echo "PASS: the frame lies within the ${screen_width}x$screen_height screen, with the right scroll bars"
