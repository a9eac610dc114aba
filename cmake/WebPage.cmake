# SPDX-License-Identifier: MIT
# Writes the program's page, OUT, from its template, IN, once the program is
# linked: the page names the size of WASM, the program's .wasm, for the
# progress of its download. TITLE, WIDTH and HEIGHT are the page's title and
# the form's client size.
#
#   cmake -DIN=... -DOUT=... -DWASM=... -DTITLE=... -DWIDTH=... -DHEIGHT=... -P WebPage.cmake
file(SIZE ${WASM} SPIRALA_WEB_WASM_BYTES)
set(SPIRALA_WEB_TITLE ${TITLE})
set(SPIRALA_WEB_WIDTH ${WIDTH})
set(SPIRALA_WEB_HEIGHT ${HEIGHT})
configure_file(${IN} ${OUT} @ONLY)
