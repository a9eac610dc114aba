#!/bin/bash
# SPDX-License-Identifier: MIT
# The program as a screen reader sees it, over the real accessibility bus
# (AT-SPI) in a D-Bus session of its own: accessible_tree.py walks the tree,
# checks that the controls stand below the frame with no unnamed level
# between and that the drawing is an image, and drives the window through it.
set -eu
# shellcheck source=xsession.sh
. "$(dirname "$0")/xsession.sh"
driver_arguments PROGRAM SCREENGRAB OUTPUT_DIR -- "$@"

require_tools dbus-run-session dbus-send /usr/bin/python3
[ -x /usr/libexec/at-spi-bus-launcher ] ||
    fail "at-spi-bus-launcher is not installed (scripts/install-deps installs at-spi2-core)"
start_session
# The bus and everything on it end when the script does.
timeout "$(scaled_seconds 50)" dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessible_tree.py" "$program"
