# SPDX-License-Identifier: MIT
# shellcheck shell=sh
# Sourced by the scripts that may run only in a Debian root of their own.

# own_root_only WHAT HOW: ends the script unless it runs in a chroot, such as
# the roots scripts/debian-root makes: WHAT says what it would do to this
# machine, HOW how to run it in a root instead.
own_root_only() {
    ischroot && return 0
    echo "scripts/${0##*/}: this $1; run it in a Debian root of its own ($2)" >&2
    exit 2
}
