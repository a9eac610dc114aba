# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2034 # the drivers read the variables set here
# shellcheck disable=SC2154 # screengrab and pixelcheck are xsession.sh's
# The recommended curve's finished picture as the end-to-end tests expect
# it: where the drawing surface lies in the window, where the curve's pixels
# must be on it, at a density of the display too, and the wait until the
# curve is finished. Source it from bash after xsession.sh, whose screengrab,
# pixelcheck and deadlines it uses.

# The drawing surface's place in the window's client area, and its size, in
# logical pixels.
surface_left=416
surface_top=32
surface_width=561
surface_height=577

# The recommended curve, fi 5000 and a 100, as pixelcheck expectations in
# the drawing surface's coordinates at a scale of 1: 561 x 577, centre
# (280, 288). A curve point is (280 + trunc(r cos fi), 288 - trunc(r sin fi)),
# r = a sqrt(3.141592 fi / 180); the pen is 2 px wide.
# The curve starts at the centre (fi = 0 after activation).
curve_start="280,288~1=000000"
# The end, fi = 50.01: r = 93.426, cos = 0.9675, sin = -0.2527: (370, 311).
curve_end="370,311~3=000000"
recommended_curve=(
    "$curve_start"
    # fi = 10: r = 41.777, cos = -0.8391, sin = -0.5440, so (245, 310); a
    # clockwise curve would pass (245, 266) instead.
    "245,310~2=000000"
    "$curve_end"
    # Where it would go on to fi = 52 (r = 95.267): (265, 195); the turn
    # before passes 5 px further in.
    "265,195=ffffff"
)

# The display's density in dots per inch, 96 being a scale of 1, as
# dpi / dpi_per (curve_density sets them; dpi_per is 1 but for a page zoomed
# to a fraction of a dpi). Logical pixel v is device pixel v dpi / 96, the
# fraction dropped (scaled), counted whole (scaled_up) or rounded with
# halves up (rounded), as the canvas places what it draws.
scaled() { echo $(($1 * dpi / (96 * ${dpi_per:-1}))); }
scaled_up() {
    local per=$((96 * ${dpi_per:-1}))
    echo $((($1 * dpi + per - 1) / per))
}
rounded() {
    local per=$((192 * ${dpi_per:-1}))
    echo $(((2 * $1 * dpi + per / 2) / per))
}

# curve_density DPI[/PER]: the picture as a program started at DPI (or
# DPI / PER, 768/5 for a page drawn at 1.6) draws it: sets dpi and dpi_per,
# the surface's size in device pixels (surface_device_width and
# surface_device_height) and curve_last_pixel.
#
# The last segment runs from (370, 312) at fi = 50.00 up to the end. Its one
# pen square, rounded(2) device pixels wide and reaching rounded(1) up and
# left of (370, 312), paints its top-right pixel, which no earlier segment
# reaches: (370, 311), the end pixel itself, at 96 dpi; (464, 389) at 120,
# (555, 466) at 144. Only a finished curve shows it.
curve_density() {
    dpi=${1%/*}
    dpi_per=1
    [[ $1 != */* ]] || dpi_per=${1#*/}
    surface_device_width=$(scaled "$surface_width")
    surface_device_height=$(scaled "$surface_height")
    local side reach
    side=$(rounded 2)
    reach=$(rounded 1)
    curve_last_pixel="$(($(rounded 370) - reach + side - 1)),$(($(rounded 312) - reach))=000000"
}
curve_density 96

# curve_finished_on PICTURE SURFACE_X SURFACE_Y: a new grab of the screen
# shows the curve's last pixel on the surface at (SURFACE_X, SURFACE_Y), and
# the surface as the grab before, PICTURE, showed it; the new grab is
# PICTURE then.
curve_finished_on() {
    "$screengrab" "$1.next" || return 1
    local finished=1
    if "$pixelcheck" "$1.next" "$2" "$3" "$curve_last_pixel" >/dev/null && [ -e "$1" ] &&
        "$pixelcheck" "$1.next" "$2" "$3" --same "$1" "$2" "$3" \
            "$surface_device_width" "$surface_device_height" >/dev/null; then
        finished=0
    fi
    mv "$1.next" "$1"
    return "$finished"
}

# wait_until_curve_finished PICTURE SURFACE_X SURFACE_Y: grabs the screen
# until the recommended curve is finished on the drawing surface at
# (SURFACE_X, SURFACE_Y) on it: its last pixel shows, and two grabs in a
# row, a poll (0.1 s) apart, show the same surface, so that no repaint is
# still on its way to the screen. Leaves the last grab in PICTURE. Fails
# after 60 s (scaled): a slow run, a starved program's or one under wine, finishes
# well within that; a curve that stops short of its end, or that never
# stands still, does not.
wait_until_curve_finished() {
    rm -f "$1"
    until_deadline 60 curve_finished_on "$@" ||
        fail "the curve did not show its last pixel ($curve_last_pixel) on a still surface" \
            "within $allowed s"
}
