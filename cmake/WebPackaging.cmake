# SPDX-License-Identifier: MIT
# The page's folder as one zip, build-web/spirala-VERSION-web.zip, that a
# teacher unpacks onto any web server (scripts/web-package says what is in
# it): the target web_package.
set(SPIRALA_WEB_QT_LICENCES ${QT6_INSTALL_PREFIX}/licences CACHE PATH
    "Qt for WebAssembly's licences and the note of its source (scripts/qt-build writes them)")
set(web_name spirala-${PROJECT_VERSION}-web)
set(web_zip ${CMAKE_BINARY_DIR}/${web_name}.zip)
add_custom_command(OUTPUT ${web_zip}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-package ${CMAKE_BINARY_DIR}/bin
            ${SPIRALA_WEB_QT_LICENCES} ${web_name} ${web_zip} ${SPIRALA_HOMEPAGE}
    DEPENDS spirala spirala_page ${CMAKE_BINARY_DIR}/bin/index.html
            ${CMAKE_BINARY_DIR}/bin/service-worker.js
            ${PROJECT_SOURCE_DIR}/scripts/web-package ${PROJECT_SOURCE_DIR}/app/web/README.txt
            ${PROJECT_SOURCE_DIR}/LICENSE
    VERBATIM)
add_custom_target(web_package DEPENDS ${web_zip})
