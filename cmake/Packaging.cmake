# SPDX-License-Identifier: MIT
# make package: a Debian package of what `cmake --install` installs, written
# into the build directory. Its dependencies are those of the binary's
# libraries, as dpkg-shlibdeps finds them, and the packages that the program
# loads only at run time: the fonts its form names, the SVG icon engine and
# Qt's translations of its own texts.

set(SPIRALA_PACKAGE_MAINTAINER
    "Seed 59ef2b41 maintainers <maintainers@users.noreply.c-seed-59ef2b41.example>"
    CACHE STRING "The Debian package's Maintainer field: name <e-mail>")

# The package's architecture is Debian's name for the system the program is
# built for, not for the machine that builds it: dpkg-architecture's answer
# for the compiler's multiarch type, which CMake finds from the compiler or a
# toolchain file sets (CMAKE_LIBRARY_ARCHITECTURE). Where there is no dpkg,
# CMake's name for the processor, renamed where Debian names it otherwise.
if(NOT DEFINED CACHE{SPIRALA_PACKAGE_ARCHITECTURE})
    find_program(_spirala_dpkg_architecture dpkg-architecture NO_CACHE)
    if(_spirala_dpkg_architecture)
        set(_spirala_gnu_type "")
        if(CMAKE_LIBRARY_ARCHITECTURE)
            set(_spirala_gnu_type -t${CMAKE_LIBRARY_ARCHITECTURE})
        elseif(CMAKE_CROSSCOMPILING)
            message(FATAL_ERROR "A cross build without CMAKE_LIBRARY_ARCHITECTURE: set it in the "
                                "toolchain file (the target's multiarch type, such as "
                                "aarch64-linux-gnu), or set SPIRALA_PACKAGE_ARCHITECTURE")
        endif()
        execute_process(COMMAND ${_spirala_dpkg_architecture} ${_spirala_gnu_type} -qDEB_HOST_ARCH
                        OUTPUT_VARIABLE _spirala_architecture OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
    else()
        string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" _spirala_processor)
        if(_spirala_processor MATCHES "^(x86_64|amd64)$")
            set(_spirala_architecture amd64)
        elseif(_spirala_processor MATCHES "^(aarch64|arm64)$")
            set(_spirala_architecture arm64)
        elseif(_spirala_processor MATCHES "^i[3-6]86$")
            set(_spirala_architecture i386)
        elseif(_spirala_processor STREQUAL "ppc64le")
            set(_spirala_architecture ppc64el)
        else()
            set(_spirala_architecture ${_spirala_processor})
        endif()
    endif()
endif()
set(SPIRALA_PACKAGE_ARCHITECTURE ${_spirala_architecture}
    CACHE STRING "The Debian package's architecture (default: dpkg-architecture's for the compiler)")
# The Debian revision: the version of the packaging of one upstream version.
set(SPIRALA_PACKAGE_RELEASE 1)
set(SPIRALA_PACKAGE_VERSION ${PROJECT_VERSION}-${SPIRALA_PACKAGE_RELEASE})

include(${CMAKE_CURRENT_LIST_DIR}/PackageCommon.cmake)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION
    "spirala draws Fermat's spiral, r = a·√φ, in a Czech-language window: type
the end angle and the coefficient, press OK, and a black curve grows from the
centre of a white surface with a yellow cross, one segment per millisecond.
The program comes with a desktop menu entry, an icon and AppStream metadata.")

set(CPACK_DEBIAN_FILE_NAME
    ${PROJECT_NAME}_${SPIRALA_PACKAGE_VERSION}_${SPIRALA_PACKAGE_ARCHITECTURE}.deb)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SPIRALA_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${SPIRALA_PACKAGE_ARCHITECTURE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SPIRALA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SPIRALA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads at run time, out of dpkg-shlibdeps' sight, as
# scripts/packages names it for the package's architecture on the release it
# is built on: the package depends on the packages of the roles data and
# icon-engine (the SVG icon engine, which another release names otherwise)
# and recommends those of wayland.
# spirala_packages(VARIABLE ROLE...): their names, a list; empty, with the
# script's message in VARIABLE_ERROR, where it cannot tell them.
function(spirala_packages variable)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/packages
                            --arch ${SPIRALA_PACKAGE_ARCHITECTURE} ${ARGN}
                    OUTPUT_VARIABLE names ERROR_VARIABLE error RESULT_VARIABLE status)
    # A Depends field names packages of the package's own architecture: no
    # :ARCH.
    string(REGEX REPLACE ":[^\n]*" "" names "${names}")
    string(REGEX REPLACE "\n$" "" names "${names}")
    string(REPLACE "\n" ";" names "${names}")
    if(NOT status EQUAL 0)
        set(names "")
    endif()
    set(${variable} "${names}" PARENT_SCOPE)
    set(${variable}_ERROR "${error}" PARENT_SCOPE)
endfunction()
set(SPIRALA_SVG_ICON_ENGINE
    ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/iconengines/libqsvgicon.so)
spirala_packages(SPIRALA_RUN_TIME_PACKAGES data)
if(NOT SPIRALA_RUN_TIME_PACKAGES)
    message(FATAL_ERROR "scripts/packages data: ${SPIRALA_RUN_TIME_PACKAGES_ERROR}")
endif()
spirala_packages(SPIRALA_SVG_ICON_ENGINE_PACKAGE icon-engine)
if(NOT SPIRALA_SVG_ICON_ENGINE_PACKAGE)
    message(WARNING "${SPIRALA_SVG_ICON_ENGINE_PACKAGE_ERROR}The package will not depend on "
                    "the SVG icon engine, ${SPIRALA_SVG_ICON_ENGINE} (scripts/install-deps "
                    "installs it)")
endif()
set(depends ${SPIRALA_RUN_TIME_PACKAGES} ${SPIRALA_SVG_ICON_ENGINE_PACKAGE})
list(SORT depends)
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
spirala_packages(recommends wayland)
list(JOIN recommends ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

# What only the Debian package carries, besides everything `cmake --install`
# installs: its own changelog and its notes to lintian. CPack puts every
# component into the one package.
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in
               ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
spirala_gzip(${CMAKE_BINARY_DIR}/packaging/changelog.Debian
             ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/spirala.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME spirala
        COMPONENT debian EXCLUDE_FROM_ALL)
# Everything the package holds, built, and nothing else (no tests, no
# benchmarks): what scripts/reproducible and scripts/cross build before they
# pack.
add_custom_target(debian_package_files)
add_dependencies(debian_package_files spirala documents debian_changelog)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

include(CPack)
# The tests read the package from here.
set(SPIRALA_PACKAGE_FILE ${CPACK_PACKAGE_DIRECTORY}/${CPACK_DEBIAN_FILE_NAME})
