#!/bin/bash
# SPDX-License-Identifier: MIT
# The first curve, entered with real key events as a user would: 5000 and
# 100, then OK from the keyboard. Once the picture stands still, the drawing
# surface shows the yellow axes and the black spiral from the centre to its
# end about 93 px away, on white.
set -eu
# shellcheck source=xsession.sh
. "$(dirname "$0")/xsession.sh"
# shellcheck source=expected_curve.sh
. "$(dirname "$0")/expected_curve.sh"
driver_arguments PROGRAM SCREENGRAB PIXELCHECK OUTPUT_DIR -- "$@"

yellow=ffff00
white=ffffff

# In the surface's coordinates; the curve's own points are expected_curve.sh's.
expectations=(
    # The vertical axis runs from y = 10 down to 567, its end left unpainted,
    # one pixel wide; the horizontal one from x = 551 leftwards to 10.
    "280,10=$yellow" "280,100=$yellow" "280,566=$yellow" "280,567=$white" "281,100=$white"
    "551,288=$yellow" "450,288=$yellow" "11,288=$yellow" "10,288=$white"
    # White from corner to corner, and the window's background just outside.
    "0,0=$white" "5,5=$white" "560,576=$white"
    "-1,0!=$white" "0,-1!=$white" "561,576!=$white" "560,577!=$white"
    "${recommended_curve[@]}"
)

start_session
start_main_window "$program"
enter_recommended_curve
# The curve takes about 5000 ticks; the picture once it is finished.
screen="$work/screen.png"
wait_until_curve_finished "$screen" $((client_x + surface_left)) $((client_y + surface_top))

if ! "$pixelcheck" "$screen" $((client_x + surface_left)) $((client_y + surface_top)) \
    "${expectations[@]}"; then
    fail "the drawing surface (at client ($surface_left,$surface_top), the client area" \
        "at ($client_x,$client_y) on the screen) does not show the expected curve"
fi
echo "PASS: the axes and the curve for fi 5000, a 100 are where they belong"
