# SPDX-License-Identifier: MIT
# spirala_gzip(SOURCE OUTPUT): OUTPUT is SOURCE compressed the way Debian
# ships documents, gzip -9 without a name or time, so the same text always
# gives the same bytes.
function(spirala_gzip source output)
    add_custom_command(OUTPUT ${output}
                       COMMAND gzip -9nc ${source} > ${output}
                       DEPENDS ${source} VERBATIM)
endfunction()
