#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a window test on a Wayland compositor: weston's headless backend, in a
# runtime directory of its own, with a 1280 x 1024 output (xsession.sh).
# shellcheck disable=SC2154 # driver_arguments sets the variables of the arguments
set -eu
# shellcheck source=xsession.sh
. "$(dirname "$0")/xsession.sh"
driver_arguments WINDOW_TEST -- "$@"

start_wayland_session
# A headless weston has no keyboard, and Qt's Wayland text input then fails
# on the first key event a test sends; the plain compose input method does
# without the compositor.
QT_IM_MODULE=compose timeout "$(scaled_seconds 40)" "$window_test"
