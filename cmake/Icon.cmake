# SPDX-License-Identifier: MIT
# The program's icon, the desktop's SVG, rendered with Debian's rsvg-convert
# into PNG files, for the systems whose Qt has no SVG icon engine (Windows,
# the browser) and for the page's manifest:
#  - spirala_icon_png(SIDE PNG): one PNG of SIDE pixels square, at PNG;
#  - spirala_icon_pngs(PNGS): the sizes windows, file managers and task bars
#    ask for, 16 to 512 pixels, named by their side in the build's icon/
#    folder.
include_guard(GLOBAL)

function(spirala_icon_png side png)
    find_program(SPIRALA_RSVG_CONVERT rsvg-convert REQUIRED)
    set(svg ${PROJECT_SOURCE_DIR}/data/${SPIRALA_APP_ID}.svg)
    get_filename_component(folder ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND ${SPIRALA_RSVG_CONVERT} -w ${side} -h ${side} -o ${png} ${svg}
                       DEPENDS ${svg} VERBATIM)
endfunction()

function(spirala_icon_pngs pngs_var)
    set(pngs "")
    foreach(side 16 24 32 48 64 128 256 512)
        set(png ${CMAKE_BINARY_DIR}/icon/${side}.png)
        spirala_icon_png(${side} ${png})
        list(APPEND pngs ${png})
    endforeach()
    set(${pngs_var} ${pngs} PARENT_SCOPE)
endfunction()
