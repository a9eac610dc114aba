# SPDX-License-Identifier: MIT
# What the build reads from the program's own files and from the system, each
# read here once, by whatever needs it:
#  - spirala_desktop_name(VARIABLE): the program's name as a desktop shows
#    it, the Name= of its desktop entry (data/), which the page's title and
#    Windows' version information, Start menu and installed programs show;
#  - spirala_form_size(WIDTH HEIGHT): the form's size, its geometry in its
#    definition (ui/form/unit1.ui), for the page that holds it;
#  - spirala_liberation_fonts(VARIABLE): the folder of Debian's Liberation
#    fonts (fonts-liberation2; its files are in .../liberation2 on Debian 12,
#    in .../liberation on 13), whose Sans the form's "MS Sans Serif" maps to:
#    built into the page, and the fonts of Qt's offscreen platform under
#    wine.
include_guard(GLOBAL)

function(spirala_desktop_name variable)
    file(STRINGS ${PROJECT_SOURCE_DIR}/data/${SPIRALA_APP_ID}.desktop line REGEX "^Name="
         LIMIT_COUNT 1 ENCODING UTF-8)
    string(REGEX REPLACE "^Name=" "" name "${line}")
    if(name STREQUAL "")
        message(FATAL_ERROR "data/${SPIRALA_APP_ID}.desktop has no Name=")
    endif()
    set(${variable} "${name}" PARENT_SCOPE)
endfunction()

# The form's geometry is the first in its definition: the widget it defines
# comes before the widgets it holds.
function(spirala_form_size width_variable height_variable)
    set(definition ${PROJECT_SOURCE_DIR}/ui/form/unit1.ui)
    file(READ ${definition} form)
    string(FIND "${form}" "<property name=\"geometry\">" start)
    if(start LESS 0)
        message(FATAL_ERROR "${definition} gives the form no geometry")
    endif()
    string(SUBSTRING "${form}" ${start} -1 form)
    set(number "[^<]*<[a-z]+>([0-9]+)</[a-z]+>")
    string(REGEX MATCH "<rect>${number}${number}${number}${number}" rect "${form}")
    if(NOT rect OR NOT rect MATCHES "<x>.*<y>.*<width>.*<height>")
        message(FATAL_ERROR "${definition}: the form's geometry is no rect of x, y, width, height")
    endif()
    string(REGEX MATCH "<width>([0-9]+)</width>[^<]*<height>([0-9]+)</height>" size "${rect}")
    set(${width_variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
    set(${height_variable} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

function(spirala_liberation_fonts variable)
    find_path(SPIRALA_LIBERATION_FONTS LiberationSans-Regular.ttf REQUIRED NO_CMAKE_FIND_ROOT_PATH
              PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
              DOC "The folder of the Liberation fonts (fonts-liberation2)")
    set(${variable} ${SPIRALA_LIBERATION_FONTS} PARENT_SCOPE)
endfunction()
