# SPDX-License-Identifier: MIT
# spirala_icon_pngs(PNGS): the program's icon, the desktop's SVG, rendered
# with Debian's rsvg-convert into PNG files of the sizes windows, file
# managers and task bars ask for, 16 to 512 pixels, named by their side in
# the build's icon/ folder: for the systems whose Qt has no SVG icon engine
# (Windows, the browser).
function(spirala_icon_pngs pngs_var)
    find_program(SPIRALA_RSVG_CONVERT rsvg-convert REQUIRED)
    set(svg ${PROJECT_SOURCE_DIR}/data/${SPIRALA_APP_ID}.svg)
    set(folder ${CMAKE_BINARY_DIR}/icon)
    set(pngs "")
    foreach(side 16 24 32 48 64 128 256 512)
        set(png ${folder}/${side}.png)
        add_custom_command(OUTPUT ${png}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                           COMMAND ${SPIRALA_RSVG_CONVERT} -w ${side} -h ${side} -o ${png} ${svg}
                           DEPENDS ${svg} VERBATIM)
        list(APPEND pngs ${png})
    endforeach()
    set(${pngs_var} ${pngs} PARENT_SCOPE)
endfunction()
