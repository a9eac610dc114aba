# SPDX-License-Identifier: MIT
# Writes the page's service worker, FOLDER/service-worker.js, from its
# template, IN (app/web/service-worker.js.in), once the page's other files
# are in FOLDER: the files it keeps are the page's (scripts/web-package
# --list page) but itself, each named with its SHA-256, and the version is
# a digest of those lines. It depends on the files' bytes alone, so two
# builds of one commit write the same worker, and any change of a file
# makes a new version.
#
#   cmake -DFOLDER=... -DIN=... -P WebServiceWorker.cmake
set(worker service-worker.js)
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/web-package --list page
                OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" names "${names}")
list(REMOVE_ITEM names ${worker})
set(lines "")
set(entries "")
foreach(name ${names})
    file(SHA256 ${FOLDER}/${name} digest)
    string(APPEND lines "${digest}  ${name}\n")
    list(APPEND entries "  \"${name}\": \"${digest}\"")
endforeach()
list(JOIN entries ",\n" entries)
set(SPIRALA_WEB_FILES "{\n${entries}\n}")
string(SHA256 version "${lines}")
string(SUBSTRING ${version} 0 16 SPIRALA_WEB_VERSION)
file(READ ${IN} template)
string(CONFIGURE "${template}" text @ONLY)
file(WRITE ${FOLDER}/${worker} "${text}")
