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
# written once the program is linked), the icon as spirala.svg and in the
# sizes the manifest names, spirala-192.png and spirala-512.png, the web app
# manifest (app/web/manifest.webmanifest.in) and, once they are all there,
# the service worker that keeps them (cmake/WebServiceWorker.cmake), beside
# what Qt's finalizer wrote there, the program's .js and .wasm and Qt's
# loader, qtloader.js. scripts/web-package --list page names them all.
function(spirala_web_page target)
    # The page's title and the manifest's name, the desktop entry's name;
    # the form's size.
    spirala_desktop_name(SPIRALA_WEB_TITLE)
    spirala_form_size(form_width form_height)

    set(page_folder ${CMAKE_BINARY_DIR}/bin)
    set(web ${PROJECT_SOURCE_DIR}/app/web)
    set(template ${web}/index.html.in)
    set(icon ${PROJECT_SOURCE_DIR}/data/${SPIRALA_APP_ID}.svg)
    add_custom_command(OUTPUT ${page_folder}/index.html ${page_folder}/spirala.svg
        COMMAND ${CMAKE_COMMAND} -DIN=${template} -DOUT=${page_folder}/index.html
                -DWASM=${page_folder}/spirala.wasm -DTITLE=${SPIRALA_WEB_TITLE}
                -DWIDTH=${form_width} -DHEIGHT=${form_height}
                -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
        COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${page_folder}/spirala.svg
        DEPENDS ${target} ${template} ${icon} ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
        VERBATIM)
    configure_file(${web}/manifest.webmanifest.in ${page_folder}/manifest.webmanifest @ONLY)
    set(kept ${page_folder}/index.html ${page_folder}/spirala.svg
        ${page_folder}/manifest.webmanifest)
    foreach(side 192 512)
        spirala_icon_png(${side} ${page_folder}/spirala-${side}.png)
        list(APPEND kept ${page_folder}/spirala-${side}.png)
    endforeach()
    set(worker ${page_folder}/service-worker.js)
    add_custom_command(OUTPUT ${worker}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${page_folder} -DIN=${web}/service-worker.js.in
                -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
        DEPENDS ${target} ${kept} ${web}/service-worker.js.in
                ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
                ${PROJECT_SOURCE_DIR}/scripts/web-package
        VERBATIM)
    add_custom_target(${target}_page ALL DEPENDS ${kept} ${worker})
endfunction()
