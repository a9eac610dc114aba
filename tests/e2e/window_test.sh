#!/bin/bash
# SPDX-License-Identifier: MIT
# The main window on a real X server with a window manager: it is shown
# with an outer size of 995 x 670, frame included, centred on the screen, and
# a request to close it asks "Confirm": No keeps the program running, Yes
# ends it with status 0.
set -eu
# shellcheck source=xsession.sh
. "$(dirname "$0")/xsession.sh"
driver_arguments PROGRAM SCREENGRAB OUTPUT_DIR -- "$@"

outer_width=995
outer_height=670
expected_x=$(((screen_width - outer_width) / 2))
expected_y=$(((screen_height - outer_height) / 2))

# Sets the frame's geometry (read_frame_geometry) and geometry_report.
read_outer_geometry() {
    local framed=true
    read_frame_geometry "$1" || framed=false
    geometry_report="frame ${frame_width}x${frame_height} at ($frame_x,$frame_y);"
    geometry_report+=" client ${client_width}x${client_height} at ($client_x,$client_y),"
    geometry_report+=" frame extents left $frame_left right $frame_right top $frame_top"
    geometry_report+=" bottom $frame_bottom"
    [ "$framed" = true ] || geometry_report+=" (no _NET_FRAME_EXTENTS yet)"
}

# The program sets its outer size only once the window manager has framed
# the window, so the geometry may take a moment to settle.
geometry_as_expected() {
    read_outer_geometry "$1"
    [ "$frame_width" -eq "$outer_width" ] && [ "$frame_height" -eq "$outer_height" ] &&
        frame_centred
}

start_session
start_program "$program"

find_window "Fermatova spirála"
window=$found_window
until_deadline 5 is_viewable "$window" ||
    fail "the main window $window is not mapped: Map State is $(map_state "$window")"

# A wrong geometry does not stop the test: closing is checked all the same.
geometry_failed=false
if ! until_deadline 5 geometry_as_expected "$window"; then
    echo "FAIL: expected the frame ${outer_width}x${outer_height} at ($expected_x,$expected_y)" \
        "give or take 1 px on a ${screen_width}x${screen_height} screen;" \
        "found $geometry_report" >&2
    geometry_failed=true
    save_failure_picture
fi

# No (Esc) keeps the program running.
close_request "$window"
xdotool key Escape
until_deadline 5 dialog_closed "$confirm_dialog" ||
    fail "the dialog \"Confirm\" is still open $allowed s after Esc"
if ! until_deadline 5 has_focus "$window"; then
    program_running || fail 'the program ended after No (Esc) in the dialog "Confirm"'
    fail "the main window did not get the focus back within $allowed s after No; it is on $(focused_window)"
fi
program_running || fail 'the program ended after No (Esc) in the dialog "Confirm"'
is_viewable "$window" || fail "the main window is gone after No (Esc): $(map_state "$window")"

# Yes (Enter, the default button) ends it with status 0.
close_request "$window"
xdotool key Return
expect_clean_exit 'Yes (Enter) in the dialog "Confirm"'
echo "No keeps the program running, Yes ends it with status 0"
[ "$geometry_failed" = false ] || exit 1
echo "PASS: the window is ${outer_width}x${outer_height}, frame included, and centred"
