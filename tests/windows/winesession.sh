# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the Windows end-to-end tests; source it from bash after `set -eu`
# as `. winesession.sh "$@"`, the test's arguments being WINDOWS_BUILD
# LINUX_BUILD OUTPUT_DIR (windows_build, linux_build and output_dir here).
# It brings the X session of tests/e2e/xsession.sh and the recommended
# curve's expected picture of tests/e2e/expected_curve.sh; wine and its
# server as the Windows build found them ($wine, $wineserver); the Linux
# build's screengrab and pixelcheck; and the comparison of a Windows
# program's finished curve with the Linux program's. When the test ends,
# however it ends, every wine process of the prefix the test exported as
# WINEPREFIX ends first, then the X session; a failing test leaves its
# screen in OUTPUT_DIR.

# shellcheck source=tests/e2e/xsession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/xsession.sh"
# shellcheck source=tests/e2e/expected_curve.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/expected_curve.sh"
driver_arguments WINDOWS_BUILD LINUX_BUILD OUTPUT_DIR -- "$@"
windows_build=$(realpath "$windows_build")
linux_build=$(realpath "$linux_build")
# shellcheck source=/dev/null # written by cmake/Windows.cmake
. "$windows_build/wine-tools.sh"
: "${wine:?is not set by wine-tools.sh}" "${wineserver:?is not set by wine-tools.sh}"
screengrab=$linux_build/bin/screengrab
pixelcheck=$linux_build/bin/pixelcheck

# end_wine: the prefix's processes end, and this waits until they have.
end_wine() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
}

# A failing test's screen is saved while the Windows program still shows;
# then wine ends, and the X session with the test's status.
end_wine_session() {
    local status=$?
    set +e
    [ "$status" -eq 0 ] || save_failure_picture
    end_wine
    (exit "$status")
    end_session
}
trap end_wine_session EXIT

# at_density DPI: the programs started from now on run at DPI (96 is
# Windows' 100 %), and the curve is expected as they draw it there; for the
# Linux program that is Xft.dpi, for a Windows one the prefix's LogPixels,
# which the caller sets.
at_density() {
    curve_density "$1"
    use_dpi "$1"
}

# finished_surface PICTURE: enters the recommended curve into the focused
# main window ($window) and leaves the screen with the finished curve in
# PICTURE; sets surface_x and surface_y to the surface's place on it.
finished_surface() {
    read_client_geometry "$window"
    surface_x=$((client_x + $(scaled "$surface_left")))
    surface_y=$((client_y + $(scaled "$surface_top")))
    enter_recommended_curve
    wait_until_curve_finished "$1" "$surface_x" "$surface_y"
}

# linux_curve: the Linux program draws the recommended curve, the picture
# the Windows programs' are compared with, and ends on Yes.
linux_curve() {
    start_main_window "$linux_build/bin/spirala"
    finished_surface "$work/linux.png"
    linux_x=$surface_x linux_y=$surface_y
    close_request "$window"
    xdotool key Return
    expect_clean_exit "Yes (Enter) in the dialog \"Confirm\" of the Linux program at $dpi dpi"
}

# windows_window COMMAND...: starts a Windows program under wine and waits
# until its main window has the focus; sets window and program_pid.
windows_window() {
    "$@" >"$work/windows.log" 2>&1 &
    program_pid=$!
    # wine gives the title in a form that only its ASCII part matches.
    until_deadline 60 search_window "Fermatova spir.*" ||
        fail "$* showed no main window within $allowed s: $(cat "$work/windows.log")"
    window=$found_window
    wait_for_focus "$window" "the main window of $*"
}

# draws_as_linux NAME: the focused Windows program draws the recommended
# curve, and its surface must equal the Linux program's (linux_curve at the
# same density) pixel for pixel. One place may differ: where the line of the
# label below the group box (at 8,368 in the client area, 399 x 13 logical
# pixels) meets the surface's left edge. Under wine the form's font is
# drawn a few pixels wider than by Linux's FreeType, and the label's last
# letters reach into the drawing, painted over it as on Windows (a label
# stands above the image it was created after); pixelcheck says how many
# pixels that is. The finished screen is left in OUTPUT_DIR/NAME.png.
draws_as_linux() {
    finished_surface "$work/windows.png"
    cp "$work/windows.png" "$output_dir/$1.png"
    local label_band
    label_band="0,$(scaled $((368 - surface_top))),$(scaled_up 8),$(scaled_up 13)"
    if ! "$pixelcheck" "$work/windows.png" "$surface_x" "$surface_y" \
        --same "$work/linux.png" "$linux_x" "$linux_y" \
        "$surface_device_width" "$surface_device_height" --except "$label_band"; then
        cp "$work/linux.png" "$output_dir/$1-linux.png"
        fail "$1: the Windows program's drawing differs from the Linux program's" \
            "(the screens are in $output_dir: $1.png, $1-linux.png)"
    fi
    echo "ok: $1: the finished curve equals the Linux program's, pixel for pixel, but where" \
        "the label reaches in"
}
