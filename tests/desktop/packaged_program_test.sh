#!/bin/bash
# SPDX-License-Identifier: MIT
# The program as its Debian package installs it, on a real X server with a
# window manager (the offscreen platform has no close box, and nothing outside
# the program can close its windows there). Started from the unpacked
# package, it shows its window with the class that the desktop entry's
# StartupWMClass names, so that a desktop matches the two, and soon after it
# the program's icon. Closed with the close box and Yes (Enter, the default
# button) in "Confirm", it ends with status 0, having written nothing on
# stderr: Qt reports there what fails at run time, a missing plugin, font or
# library among it.
# shellcheck disable=SC2154 # driver_arguments sets the variables of the arguments
set -eu
# shellcheck source=../e2e/xsession.sh
. "$(dirname "$0")/../e2e/xsession.sh"
driver_arguments PACKAGE SCREENGRAB OUTPUT_DIR -- "$@"

root="$work/root"
dpkg-deb -x "$package" "$root"
desktop_entries=("$root"/usr/share/applications/*.desktop)
if [ "${#desktop_entries[@]}" -ne 1 ] || [ ! -f "${desktop_entries[0]}" ]; then
    fail "expected one desktop entry in the package, found ${desktop_entries[*]}"
fi
wm_class=$(sed -n 's/^StartupWMClass=//p' "${desktop_entries[0]}")

window_class() {
    xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p'
}

has_icon() {
    xprop -id "$1" _NET_WM_ICON | grep -q '^[[:space:]]*Icon ('
}

start_session
# A sanitizer build lists the leak suppressions it used on stderr: no fault.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
"$root/usr/bin/spirala" 2>"$work/stderr" &
program_pid=$!

find_window "Fermatova spirála"
window=$found_window
class=$(window_class "$window")
[ "$class" = "$wm_class" ] ||
    fail "the window's class is \"$class\", the desktop entry's StartupWMClass \"$wm_class\""
until_deadline 5 has_icon "$window" ||
    fail "the main window has no icon (_NET_WM_ICON) $allowed s after it appeared"

close_request "$window"
xdotool key Return
expect_clean_exit 'Yes (Enter) in the dialog "Confirm"'
[ ! -s "$work/stderr" ] || fail "the program wrote on stderr: $(cat "$work/stderr")"
echo "PASS: the packaged program shows its class and icon, and Yes ends it with status 0"
