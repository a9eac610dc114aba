#!/bin/bash
# SPDX-License-Identifier: MIT
# While "Confirm" asks whether to quit, a further request to close, from the
# window manager or from Konec, neither ends the program nor asks again: the
# one question stays open, and only its answer decides. First Konec, then
# the window manager's request, then Yes, which ends the program with status
# 0; then, in a new run, the close box's question, then a click on Konec,
# then No, which keeps the program, and the close box again with Yes; then
# Alt+F4 pressed again and again on a loaded machine.
# shellcheck disable=SC2154 # driver_arguments sets the variables of the arguments
set -eu
# shellcheck source=xsession.sh
. "$(dirname "$0")/xsession.sh"
driver_arguments PROGRAM SCREENGRAB CLOSEREQUEST OUTPUT_DIR -- "$@"

confirm_count() {
    xdotool search --onlyvisible --name '^Confirm$' 2>/dev/null | wc -l
}

# still_asking WHAT: the program runs and its one question is open.
still_asking() {
    program_running || fail "the program ended after $1 while \"Confirm\" was open"
    is_viewable "$question" || fail "\"Confirm\" closed after $1"
    [ "$(confirm_count)" -eq 1 ] || fail "$1 while \"Confirm\" was open asked a second time"
}

# asked: waits for the question and its focus; sets question.
asked() {
    find_window Confirm
    question=$found_window
    wait_for_focus "$question" 'the dialog "Confirm"'
}

# Konec: left 280, top 416, 97 x 33 in the window.
click_konec() {
    xdotool mousemove $((client_x + 328)) $((client_y + 432)) click 1
}

start_session

start_main_window "$program"
click_konec
asked
"$closerequest" "$window"
holds_for 1 still_asking "the window manager's request to close"
xdotool key Return
expect_clean_exit 'Yes in "Confirm" after a second request to close'

start_main_window "$program"
"$closerequest" "$window"
asked
click_konec
holds_for 1 still_asking "a click on Konec"
xdotool key Escape
until_deadline 5 dialog_closed "$question" || fail "\"Confirm\" is still open 5 s after Esc"
holds_for 1 program_running || fail "the program ended on No"
"$closerequest" "$window"
asked
xdotool key Return
expect_clean_exit 'Yes in "Confirm"'

# Alt+F4 again and again on a loaded machine, a busy loop a processor: each
# press asks, or closes the question open as No, whichever window has the
# focus; never two questions, never an end without Yes.
start_main_window "$program"
for _ in $(seq "$(nproc)"); do
    timeout "$(scaled_seconds 30)" sh -c 'while :; do :; done' &
    helper_pids="$helper_pids $!"
done
at_most_one_question() {
    program_running || fail "the program ended on Alt+F4 without Yes"
    [ "$(confirm_count)" -le 1 ] || fail "Alt+F4 pressed again and again opened two questions"
}
asked_times=0
for _ in $(seq 12); do
    xdotool key alt+F4
    holds_for 1 at_most_one_question
    [ "$(confirm_count)" -eq 0 ] || asked_times=$((asked_times + 1))
done
[ "$asked_times" -gt 0 ] || fail "Alt+F4 pressed twelve times never asked \"Confirm\""
echo "ok: twelve Alt+F4 under load: \"Confirm\" open after $asked_times of them, never two"
# shellcheck disable=SC2086 # a list of pids
kill $helper_pids 2>/dev/null || true
# shellcheck disable=SC2086
wait $helper_pids 2>/dev/null || true
helper_pids=""
if [ "$(confirm_count)" -eq 0 ]; then close_request "$window"; fi
asked
xdotool key Return
expect_clean_exit 'Yes in "Confirm" after Alt+F4 pressed again and again'
echo "PASS: a request to close while \"Confirm\" is open keeps the one question; only Yes ends the program"
