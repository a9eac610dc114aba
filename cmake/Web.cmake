# SPDX-License-Identifier: MIT
# What building for the browser adds, here with Debian's emscripten and Qt
# for WebAssembly (cmake/toolchains/wasm32-emscripten.cmake):
#  - C++ exceptions, which emscripten turns into aborts unless the code is
#    compiled and linked with -fexceptions: the model throws what the window
#    catches and reports;
#  - the program's page (spirala_web_page).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

include(${CMAKE_CURRENT_LIST_DIR}/Icon.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ProgramData.cmake)

# spirala_web_page(TARGET): the program's page beside TARGET in the build's
# bin/, the target TARGET_page: index.html (from app/web/index.html.in,
# written once the program is linked), the icon as spirala.svg, beside what
# Qt's finalizer wrote there, the program's .js and .wasm and Qt's loader,
# qtloader.js.
function(spirala_web_page target)
    # The page's title, the desktop entry's name; the form's size.
    spirala_desktop_name(SPIRALA_WEB_TITLE)
    spirala_form_size(form_width form_height)

    set(page_folder ${CMAKE_BINARY_DIR}/bin)
    set(template ${PROJECT_SOURCE_DIR}/app/web/index.html.in)
    set(icon ${PROJECT_SOURCE_DIR}/data/${SPIRALA_APP_ID}.svg)
    add_custom_command(OUTPUT ${page_folder}/index.html ${page_folder}/spirala.svg
        COMMAND ${CMAKE_COMMAND} -DIN=${template} -DOUT=${page_folder}/index.html
                -DWASM=${page_folder}/spirala.wasm -DTITLE=${SPIRALA_WEB_TITLE}
                -DWIDTH=${form_width} -DHEIGHT=${form_height}
                -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
        COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${page_folder}/spirala.svg
        DEPENDS ${target} ${template} ${icon} ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
        VERBATIM)
    add_custom_target(${target}_page ALL DEPENDS ${page_folder}/index.html ${page_folder}/spirala.svg)
endfunction()
