# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2034 # the drivers read the variables set here
# The display session of an end-to-end test; source it from bash after
# `set -eu`. It gives each test its own X server (Xvfb on a display number
# the server picks itself, with a private cookie) and openbox as the window
# manager, so a test neither needs nor touches the user's display; or, for
# the Wayland test, a headless weston instead. It reads the driver's
# arguments, starts programs and finds their windows, types into them, reads
# their geometry and saves the screen. The EXIT trap ends every process
# started here, also when a check fails, and then saves a picture of the
# screen (or prints the compositor's log) for a human to look at.
#
# Every deadline here and in the drivers is what it takes natively times the
# time factor that the build gives each of its tests as
# SPIRALA_TEST_TIME_FACTOR (cmake/Tests.cmake; 1 where it is unset), as
# their time limits are: until_deadline and scaled_seconds multiply by it.

screen_width=1280
screen_height=1024

work=$(mktemp -d "${TMPDIR:-/tmp}/spirala-e2e.XXXXXX")
xvfb_pid=""
openbox_pid=""
program_pid=""
weston_pid=""
# What a driver starts besides (a load beside the program), ended with the rest.
helper_pids=""
# Set from the driver's arguments (driver_arguments): the program, the tools
# that save the screen and check its pixels, the folder where the screen is
# saved when the test fails, and that picture's path.
program=""
screengrab=""
pixelcheck=""
output_dir=""
failure_picture=""

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

time_factor=${SPIRALA_TEST_TIME_FACTOR:-1}
[[ $time_factor =~ ^[1-9][0-9]*$ ]] ||
    fail "SPIRALA_TEST_TIME_FACTOR is '$time_factor', not a whole number from 1 up"

# scaled_seconds SECONDS: SECONDS, a time natively, times the time factor.
scaled_seconds() {
    echo $(($1 * time_factor))
}

# failure_picture_in DIR [NAME]: the test's screenshot at a failure goes to
# DIR/NAME-failure.png, NAME the script's unless given; a picture of an
# earlier run goes.
failure_picture_in() {
    failure_picture="$1/${2:-$(basename "$0" .sh)}-failure.png"
    rm -f "$failure_picture"
}

# save_failure_picture: saves the screen as the failure picture, once: a
# test that goes on after a failure saves the screen of the moment, which
# the end of the test then keeps.
save_failure_picture() {
    if [ -n "$failure_picture" ] && [ ! -e "$failure_picture" ] && [ -n "$openbox_pid" ] &&
        "$screengrab" "$failure_picture"; then
        echo "The screen at the failure: $failure_picture" >&2
    fi
}

# driver_arguments NAME... -- ARGUMENT...: the driver's arguments, one for
# each NAME of its usage line; prints that line and exits with 2 when their
# number differs. Each goes to the variable of its NAME in lower case
# (SCREENGRAB to screengrab); the failure picture goes to OUTPUT_DIR.
driver_arguments() {
    local names=()
    while [ "$1" != -- ]; do
        names+=("$1")
        shift
    done
    shift
    if [ $# -ne ${#names[@]} ]; then
        echo "usage: $(basename "$0") ${names[*]}" >&2
        exit 2
    fi
    local name
    for name in "${names[@]}"; do
        printf -v "${name,,}" '%s' "$1"
        shift
    done
    [ -z "$output_dir" ] || failure_picture_in "$output_dir"
}

end_session() {
    local status=$?
    [ "$status" -eq 0 ] || save_failure_picture
    if [ "$status" -ne 0 ] && [ -s "$work/weston.log" ]; then
        cat "$work/weston.log" >&2
    fi
    local pid
    # shellcheck disable=SC2086 # lists of pids
    for pid in $program_pid $openbox_pid $xvfb_pid $weston_pid $helper_pids; do
        kill "$pid" 2>/dev/null || true
    done
    # shellcheck disable=SC2086
    for pid in $program_pid $openbox_pid $xvfb_pid $weston_pid $helper_pids; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
    exit "$status"
}
trap end_session EXIT
trap 'exit 1' INT TERM HUP

# until_deadline SECONDS COMMAND...: runs COMMAND every 0.1 s until it
# succeeds; fails once SECONDS, scaled by the time factor, have passed. Sets
# allowed to the scaled seconds, for the caller's message.
until_deadline() {
    allowed=$(scaled_seconds "$1")
    local deadline=$((SECONDS + allowed))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# holds_for SECONDS COMMAND...: runs COMMAND about every 0.1 s until SECONDS
# have passed; fails at once when it does not succeed. For what must not
# happen: it is seen as soon as it happens, and a late one within the time
# too.
holds_for() {
    local end=$((${EPOCHREALTIME//[.,]/} + $1 * 1000000))
    shift
    "$@" || return 1
    while [ "${EPOCHREALTIME//[.,]/}" -lt "$end" ]; do
        sleep 0.1
        "$@" || return 1
    done
}

within() {  # VALUE EXPECTED TOLERANCE
    [ "$1" -ge $(($2 - $3)) ] && [ "$1" -le $(($2 + $3)) ]
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            fail "$tool is not installed (scripts/install-deps installs it)"
    done
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Qt settings of the caller would change sizes and looks.
clear_qt_settings() {
    local name
    for name in $(compgen -e); do
        case $name in QT_*) unset "$name" ;; esac
    done
}

start_session() {
    require_tools Xvfb xauth xdotool xwininfo xprop openbox od timeout cmp
    clear_qt_settings
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"

    local cookie
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    # The server accepts every cookie in its file, whatever display it names.
    xauth -q -f "$work/server.auth" add :0 . "$cookie" 2>/dev/null
    # -noreset: by default the server starts anew whenever its last client
    # leaves, and a first look at the root window (window_manager_running)
    # that leaves before openbox has connected makes it do so just as openbox
    # connects, which then fails to open the display (seen about once in a
    # hundred runs on a loaded machine).
    Xvfb -displayfd 3 -noreset -auth "$work/server.auth" -nolisten tcp \
        -screen 0 "${screen_width}x${screen_height}x24" \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    until_deadline 10 test -s "$work/display" ||
        fail "Xvfb did not start within $allowed s: $(cat "$work/xvfb.log")"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    export XAUTHORITY="$work/client.auth"
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie" 2>/dev/null

    # Its own configuration directories: openbox's defaults, not the user's.
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
        openbox >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    until_deadline 10 window_manager_running ||
        fail "openbox did not take over the screen within $allowed s: $(cat "$work/openbox.log")"
    # The first key that xdotool sends comes from the server's XTEST keyboard,
    # another device than the one before: the server tells every client that
    # the keyboard's map changed, and openbox takes its key bindings back and
    # grabs them anew. A key pressed meanwhile (the first Alt+F4 of a run,
    # seen lost about once in twenty on a loaded machine) reaches the focused
    # program instead of openbox. So the switch happens here, before any
    # window: openbox handles its events in order, and has grabbed its keys
    # again by the time it frames the program's window.
    xdotool key shift
}

# use_dpi DPI: programs started from now on take DPI as the screen's
# density, Xft.dpi in the X resources (96 is a scale of 1). The session's
# window manager keeps Xvfb, and with it the resources, from resetting.
use_dpi() {
    require_tools xrdb
    echo "Xft.dpi: $1" | xrdb -merge
}

# A headless weston with one output of the screen's size, under `timeout`, in
# place of the X server and window manager; Qt programs started afterwards
# connect to it.
start_wayland_session() {
    require_tools weston timeout
    clear_qt_settings
    unset DISPLAY
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local socket=spirala-test
    timeout "$(scaled_seconds 60)" weston --backend=headless-backend.so --socket=$socket \
        --width="$screen_width" --height="$screen_height" --idle-time=0 \
        --log="$work/weston.log" &
    weston_pid=$!
    until_deadline 10 test -S "$XDG_RUNTIME_DIR/$socket" ||
        fail "weston did not open its socket within $allowed s"
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
}

start_program() {
    "$1" &
    program_pid=$!
}

# start_main_window PROGRAM: starts the program and waits until its main
# window has the focus and stands where it stays (wait_until_placed); sets
# window to the window's id and its geometry as read_frame_geometry does.
start_main_window() {
    start_program "$1"
    find_window "Fermatova spirála"
    window=$found_window
    wait_for_focus "$window" "the main window"
    wait_until_placed "$window"
}

program_running() {
    kill -0 "$program_pid" 2>/dev/null
}

program_ended() {
    ! program_running
}

# expect_clean_exit AFTER: the program ends within 5 s (scaled) with status 0.
expect_clean_exit() {
    until_deadline 5 program_ended || fail "the program still runs $allowed s after $1"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status after $1, expected 0"
}

# A window that goes away while xdotool walks the tree (a menu closing as the
# dialog opens) ends xdotool with an X error, so find_window asks again
# rather than waiting in one search.
search_window() {
    found_window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) &&
        [ -n "$found_window" ]
}

# find_window TITLE: waits up to 30 s (scaled) for the one mapped window with exactly
# this title and sets found_window to its id; a found window ends the wait at
# once, and a machine busy with other builds may take long to start the
# program. (Qt keeps an unmapped window of a dialog's title beside the
# dialog.)
find_window() {
    until_deadline 30 search_window "$1" ||
        fail "no window titled \"$1\" appeared within $allowed s"
    [ "$(printf '%s\n' "$found_window" | wc -l)" -eq 1 ] ||
        fail "expected one window titled \"$1\", found the windows ${found_window//$'\n'/ }"
}

map_state() {
    xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: *//p'
}

is_viewable() {
    [ "$(map_state "$1")" = IsViewable ]
}

dialog_closed() {
    ! is_viewable "$1"
}

focused_window() {
    xdotool getwindowfocus 2>/dev/null || true
}

has_focus() {
    [ "$(focused_window)" = "$1" ]
}

# wait_for_focus WINDOW WHAT: the window manager hands the keyboard focus to
# a new window; real key events go wherever the focus is.
wait_for_focus() {
    until_deadline 5 has_focus "$1" ||
        fail "$2 ($1) did not get the keyboard focus within $allowed s; it is on $(focused_window)"
}

# read_client_geometry WINDOW: sets client_x, client_y (on the screen),
# client_width and client_height of the window's own area, frame excluded.
read_client_geometry() {
    local info
    info=$(xwininfo -id "$1")
    client_x=$(printf '%s\n' "$info" | sed -n 's/^ *Absolute upper-left X: *//p')
    client_y=$(printf '%s\n' "$info" | sed -n 's/^ *Absolute upper-left Y: *//p')
    client_width=$(printf '%s\n' "$info" | sed -n 's/^ *Width: *//p')
    client_height=$(printf '%s\n' "$info" | sed -n 's/^ *Height: *//p')
}

# read_frame_geometry WINDOW: read_client_geometry, and from the window
# manager's _NET_FRAME_EXTENTS frame_left, frame_right, frame_top and
# frame_bottom, and the frame's frame_x, frame_y, frame_width and
# frame_height. Fails, with the extents taken as 0, while the window is not
# framed yet.
read_frame_geometry() {
    read_client_geometry "$1"
    local extents
    extents=$(xprop -notype -id "$1" _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS = //p')
    IFS=', ' read -r frame_left frame_right frame_top frame_bottom <<<"${extents:-0, 0, 0, 0}"
    frame_x=$((client_x - frame_left))
    frame_y=$((client_y - frame_top))
    frame_width=$((client_width + frame_left + frame_right))
    frame_height=$((client_height + frame_top + frame_bottom))
    [ -n "$extents" ]
}

# frame_centred: the frame read last (read_frame_geometry) stands centred on
# the screen, give or take a pixel.
frame_centred() {
    within "$frame_x" $(((screen_width - frame_width) / 2)) 1 &&
        within "$frame_y" $(((screen_height - frame_height) / 2)) 1
}

framed_and_centred() {
    read_frame_geometry "$1" && frame_centred
}

# wait_until_placed WINDOW: waits until the program has placed its main
# window where it stays, and sets the geometry as read_frame_geometry does.
# The program centres the window as it shows it, without a frame yet, and
# again, frame included, once the window manager has framed it; a place read
# in between is off by the frame (the title bar's height), and so is every
# point reckoned from it.
wait_until_placed() {
    until_deadline 10 framed_and_centred "$1" ||
        fail "the main window is not framed and centred within $allowed s: frame" \
            "${frame_width}x$frame_height at ($frame_x,$frame_y), client" \
            "${client_width}x$client_height at ($client_x,$client_y) on a" \
            "${screen_width}x$screen_height screen"
}

# close_request WINDOW: Alt+F4 as real key events, which openbox turns into
# WM_DELETE_WINDOW, pressed once: the program must ask "Confirm" within 5 s
# (scaled), and confirm_dialog is set to that dialog once it has the focus.
# A request that brings no question is lost, a fault of the program, and
# fails the test: no second Alt+F4 hides it. The key is pressed only once
# the main window has the focus: while a question just answered still has
# it, Alt+F4 would close that question instead. Not `xdotool key --window`:
# once the dialog takes the focus it sends the key releases as synthetic
# events, the server never sees them, and openbox keeps the keyboard
# grabbed.
close_request() {
    wait_for_focus "$1" "the main window"
    xdotool key alt+F4
    until_deadline 5 search_window Confirm ||
        fail "no dialog \"Confirm\" within $allowed s of Alt+F4: the close request was lost"
    find_window Confirm
    confirm_dialog=$found_window
    wait_for_focus "$confirm_dialog" 'the dialog "Confirm"'
}

# enter_recommended_curve: with the main window focused, types the
# recommended curve with real key events, 5000 and 100, and presses OK from
# the keyboard. The angle field has the focus from the start; Tab goes from
# it to OK, "Nové zadání" and the coefficient field, Shift+Tab back to OK,
# where Enter presses the button.
enter_recommended_curve() {
    xdotool type 5000
    xdotool key Tab Tab Tab
    xdotool type 100
    xdotool key shift+Tab shift+Tab Return
}
