# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the Windows end-to-end tests; source it from bash after `set -eu`
# as `. winesession.sh WINDOWS_BUILD`. It brings the X session of
# tests/e2e/xsession.sh, and wine and its server as the Windows build found
# them ($wine, $wineserver). When the test ends, however it ends, every wine
# process of the prefix the test exported as WINEPREFIX ends first, then the
# X session.

# shellcheck source=tests/e2e/xsession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/xsession.sh"
# shellcheck source=/dev/null # written by cmake/Windows.cmake
. "$1/wine-tools.sh"
# shellcheck disable=SC2154 # both are set there
wine=$wine wineserver=$wineserver

# end_wine: the prefix's processes end, and this waits until they have.
end_wine() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
}

trap 'status=$?; set +e; end_wine; (exit "$status"); end_session' EXIT
