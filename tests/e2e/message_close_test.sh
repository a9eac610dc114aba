#!/bin/bash
# SPDX-License-Identifier: MIT
# While an information message is open, the main window takes no input: the
# close box and Konec are refused without asking, and the program runs on.
# Once the message is answered, the close box asks "Confirm" and Yes ends the
# program with status 0.
# shellcheck disable=SC2154 # driver_arguments sets the variables of the arguments
set -eu
# shellcheck source=xsession.sh
. "$(dirname "$0")/xsession.sh"
driver_arguments PROGRAM SCREENGRAB CLOSEREQUEST OUTPUT_DIR -- "$@"

# The information message's caption is the program's name, capitalised.
message_title=Spirala

confirm_open() {
    xdotool search --onlyvisible --name '^Confirm$' >/dev/null 2>&1
}

# still_refused WHAT: the program runs, no confirmation is open and the
# message still is; says which does not hold.
still_refused() {
    program_running || fail "the program ended after $1 while the message was open"
    ! confirm_open || fail "$1 while the message was open asked \"Confirm\""
    is_viewable "$message" || fail "the message closed after $1"
}

# refused WHAT: watched for a second, the first change fails the test.
refused() {
    holds_for 1 still_refused "$1"
}

start_session
start_main_window "$program"

# The angle field has the focus; Tab goes to OK, and OK with empty fields
# opens the message about fi.
xdotool key Tab space
find_window "$message_title"
message=$found_window
wait_for_focus "$message" "the message"

"$closerequest" "$window"
refused "the close box"

# Konec: left 280, top 416, 97 x 33 in the window.
xdotool mousemove $((client_x + 328)) $((client_y + 432)) click 1
refused "a click on Konec"

xdotool key Return
until_deadline 5 dialog_closed "$message" || fail "the message is still open $allowed s after Enter"
answered_quietly() {
    program_running || fail "the program ended when the message was answered"
    ! confirm_open || fail "answering the message asked \"Confirm\""
}
holds_for 1 answered_quietly

"$closerequest" "$window"
find_window Confirm
wait_for_focus "$found_window" 'the dialog "Confirm"'
xdotool key Return
expect_clean_exit 'Yes in "Confirm"'
echo "PASS: the message blocks the close box and Konec; afterwards Yes ends the program"
