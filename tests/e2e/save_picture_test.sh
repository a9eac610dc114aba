#!/bin/bash
# SPDX-License-Identifier: MIT
# Keeping the picture on a real X server, as a user does: the recommended
# curve, then a right click on the drawing, "Uložit obrázek…" from its menu,
# a path typed into the file dialog and Enter: the file is a PNG of the
# drawing surface's size with the axes and the curve. Then Ctrl+S and a name
# ending in .svg: the file is the curve as SVG. Prints both files' sizes and
# the SVG's elements.
set -eu
# shellcheck source=xsession.sh
. "$(dirname "$0")/xsession.sh"
# shellcheck source=expected_curve.sh
. "$(dirname "$0")/expected_curve.sh"
driver_arguments PROGRAM SCREENGRAB PIXELCHECK OUTPUT_DIR -- "$@"

# type_path TEXT: xdotool type drops some punctuation on this keymap; those
# characters go as named keys.
type_path() {
    local text=$1 i character
    for ((i = 0; i < ${#text}; i++)); do
        character=${text:i:1}
        case $character in
            /) xdotool key slash ;;
            .) xdotool key period ;;
            -) xdotool key minus ;;
            _) xdotool key underscore ;;
            *) xdotool type "$character" ;;
        esac
    done
}

# Whether the program shows a window besides the main one: its menu.
menu_shown() {
    [ "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -cvx "$window")" -ge 1 ]
}

# save_as PATH: types PATH into the open file dialog and presses Enter; the
# dialog closes and the file appears.
save_as() {
    find_window "Uložit obrázek"
    local dialog=$found_window
    wait_for_focus "$dialog" 'the dialog "Uložit obrázek"'
    # The proposed name is selected: typing replaces it.
    type_path "$1"
    xdotool key Return
    until_deadline 10 dialog_closed "$dialog" || fail "the file dialog is still open after Enter"
    until_deadline 10 test -s "$1" || fail "no file $1 $allowed s after Enter in the file dialog"
}

# png_size FILE: "WIDTH HEIGHT" from the PNG's header, or nothing if FILE
# does not start as a PNG does.
png_size() {
    local bytes
    bytes=$(od -An -tx1 -N24 "$1" | tr -d ' \n')
    [ "${bytes:0:16}" = 89504e470d0a1a0a ] && [ "${bytes:24:8}" = 49484452 ] || return 0
    echo "$((16#${bytes:32:8})) $((16#${bytes:40:8}))"
}

start_session
# A home of the test's own, with a pictures folder, where the dialog opens.
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_CURRENT_DESKTOP DESKTOP_SESSION
mkdir -p "$HOME/Pictures" "$work/saved"
start_main_window "$program"
enter_recommended_curve
wait_until_curve_finished "$work/screen.png" $((client_x + surface_left)) \
    $((client_y + surface_top))
xdotool mousemove $((client_x + surface_left + 200)) $((client_y + surface_top + 150)) click 3
until_deadline 5 menu_shown || fail "no menu $allowed s after a right click on the drawing"
# Down to the second entry, "Uložit obrázek…".
xdotool key Down Down Return
png="$work/saved/kresba.png"
save_as "$png"
size=$(png_size "$png")
[ "$size" = "$surface_width $surface_height" ] ||
    fail "$png is not a PNG of ${surface_width} x ${surface_height}: $(od -An -c -N24 "$png")"
if ! "$pixelcheck" "$png" 0 0 "0,0=ffffff" "280,100=ffff00" "100,288=ffff00" \
    "${recommended_curve[@]}"; then
    fail "$png does not hold the axes and the curve"
fi

wait_for_focus "$window" "the main window after saving"
xdotool key ctrl+s
svg="$work/saved/kresba.svg"
save_as "$svg"
head -c 5 "$svg" | grep -q '^<?xml' || fail "$svg is not an XML document"
[ "$(ls "$work/saved")" = "kresba.png"$'\n'"kresba.svg" ] ||
    fail "the folder holds more than the two pictures: $(ls -a "$work/saved")"
count() { grep -o "<$1[ >/]" "$svg" | wc -l; }
if [ "$(count svg)" -ne 1 ] || [ "$(count rect)" -ne 1 ] || [ "$(count polyline)" -ne 3 ]; then
    fail "$svg is not the white surface, two axes and one curve: $(head -c 600 "$svg")"
fi

echo "PNG $(stat -c %s "$png") bytes, $surface_width x $surface_height;" \
    "SVG $(stat -c %s "$svg") bytes: $(count svg) svg, $(count rect) rect," \
    "$(count polyline) polyline, $(grep -o '<[a-z]' "$svg" | wc -l) elements in all"
echo "PASS: the picture saved from the menu and by Ctrl+S, as PNG and as SVG"
