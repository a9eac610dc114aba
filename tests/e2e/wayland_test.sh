#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs a window test on a Wayland compositor: weston's headless backend, in a
# runtime directory of its own, with a 1280 x 1024 output. The compositor runs
# under `timeout` and is ended by its process id.
# Usage: wayland_test.sh TEST
set -eu

command -v weston >/dev/null || {
    echo "FAIL: weston is not installed (scripts/install-deps installs it)" >&2
    exit 1
}
runtime=$(mktemp -d "${TMPDIR:-/tmp}/spirala-wayland.XXXXXX")
chmod 700 "$runtime"
weston_pid=""
end() {
    local status=$?
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    [ "$status" -eq 0 ] || cat "$runtime/weston.log" >&2 2>/dev/null || true
    rm -rf "$runtime"
    exit "$status"
}
trap end EXIT
trap 'exit 1' INT TERM HUP

# Qt settings of the caller would change sizes and looks; no X to fall back on.
for name in $(compgen -e); do
    case $name in QT_* | DISPLAY | WAYLAND_*) unset "$name" ;; esac
done
export XDG_RUNTIME_DIR=$runtime
socket=spirala-test
timeout 60 weston --backend=headless-backend.so --socket=$socket --width=1280 --height=1024 \
    --idle-time=0 --log="$runtime/weston.log" &
weston_pid=$!
deadline=$((SECONDS + 10))
until [ -S "$runtime/$socket" ]; do
    [ "$SECONDS" -lt "$deadline" ] || {
        echo "FAIL: weston did not open its socket within 10 s" >&2
        exit 1
    }
    sleep 0.1
done
# A headless weston has no keyboard, and Qt's Wayland text input then fails
# on the first key event a test sends; the plain compose input method does
# without the compositor.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose timeout 40 "$1"
