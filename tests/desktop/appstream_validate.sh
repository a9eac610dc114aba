#!/bin/bash
# SPDX-License-Identifier: MIT
# AppStream's own check of the metainfo, strict: a warning or an
# informational note fails too, pedantic hints do not. AppStream before 1.0
# does not know the developer element, which 1.0 asks for in place of the
# deprecated developer_name; there, and only there, its note that the tag is
# unknown is expected, and any other note still fails.
# Usage: appstream_validate.sh validate|validate-tree PATH
set -eu

verb=$1
path=$2
status=0
report=$(appstreamcli "$verb" --no-net --strict "$path" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
    version=$(appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p')
    issues=$(grep -E '^[[:space:]]*[EWI]: ' <<<"$report" || true)
    if [ "${version:-0}" -lt 1 ]; then
        issues=$(grep -Ev '^[[:space:]]*I: [^ ]+: unknown-tag developer$' <<<"$issues" || true)
    fi
    if [ -n "$issues" ] || ! grep -Eq '^[[:space:]]*[EWI]: ' <<<"$report"; then
        echo "FAIL: appstreamcli $verb rejects $path:" >&2
        echo "$report" >&2
        exit 1
    fi
fi
echo "PASS: appstreamcli $(appstreamcli --version | sed 's/^AppStream version: //') accepts $path"
