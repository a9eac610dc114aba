#!/bin/bash
# SPDX-License-Identifier: MIT
# The pictures the browser's program is compared with: the Linux program of
# the same commit, on an Xvfb display with openbox (tests/e2e/xsession.sh),
# draws the recommended curve at 96, 144 and 192 dpi (the browser's device
# pixel ratios 1, 1.5 and 2) as a user enters it, and keeps it with Ctrl+S
# and Enter in the file dialog, under the name the dialog proposes.
#
#   tests/web/e2e/linux_reference.sh LINUX_BUILD OUTPUT_DIR
#
# LINUX_BUILD holds bin/spirala, screengrab and pixelcheck. For each DPI,
# OUTPUT_DIR gets linux-DPI.png, the screen with the finished curve,
# linux-DPI.surface, the drawing surface's place and size on it in device
# pixels ("X Y WIDTH HEIGHT"), and linux-DPI-saved.png, the saved picture.
set -eu
# shellcheck source=tests/e2e/xsession.sh
. "$(dirname "$0")/../../e2e/xsession.sh"
# shellcheck source=tests/e2e/expected_curve.sh
. "$(dirname "$0")/../../e2e/expected_curve.sh"
driver_arguments LINUX_BUILD OUTPUT_DIR -- "$@"
mkdir -p "$output_dir"
linux_build=$(realpath "$linux_build")
screengrab=$linux_build/bin/screengrab
pixelcheck=$linux_build/bin/pixelcheck

# Room for the whole window at 192 dpi: 1990 x 1340 pixels and the frame.
screen_width=2200
screen_height=1500
start_session
# A home of its own, with the pictures folder where the file dialog opens.
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_CURRENT_DESKTOP DESKTOP_SESSION
mkdir -p "$HOME/Pictures"

saved_picture() {
    saved=$(find "$HOME/Pictures" -name '*.png' -size +0 | head -n 1)
    [ -n "$saved" ]
}

for density in 96 144 192; do
    curve_density "$density"
    use_dpi "$density"
    rm -f "$HOME"/Pictures/*
    start_main_window "$linux_build/bin/spirala"
    surface_x=$((client_x + $(scaled "$surface_left")))
    surface_y=$((client_y + $(scaled "$surface_top")))
    enter_recommended_curve
    wait_until_curve_finished "$output_dir/linux-$density.png" "$surface_x" "$surface_y"
    echo "$surface_x $surface_y $surface_device_width $surface_device_height" \
        >"$output_dir/linux-$density.surface"

    xdotool key ctrl+s
    find_window "Uložit obrázek"
    wait_for_focus "$found_window" 'the dialog "Uložit obrázek"'
    xdotool key Return
    until_deadline 10 saved_picture || fail "no picture saved $allowed s after Enter in the file dialog"
    # The file is complete once the dialog has closed.
    until_deadline 10 dialog_closed "$found_window" || fail "the file dialog is still open"
    cp "$saved" "$output_dir/linux-$density-saved.png"

    close_request "$window"
    xdotool key Return
    expect_clean_exit "Yes (Enter) in the dialog \"Confirm\" at $density dpi"
    echo "linux reference at $density dpi: surface $surface_device_width x" \
        "$surface_device_height at ($surface_x, $surface_y), saved $(basename "$saved")"
done
