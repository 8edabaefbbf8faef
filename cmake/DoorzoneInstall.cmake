# `cmake --install` lays out the game as a desktop installs it, and CPack turns that tree into a Debian
# package (scripts/package). The browser build installs nothing of this.
if(EMSCRIPTEN)
  return()
endif()

include(GNUInstallDirs)

set(DOORZONE_APP_ID "example.doorzone.doorzone" CACHE STRING "AppStream component id (reverse domain name)")
set(DOORZONE_HOMEPAGE "https://doorzone.example" CACHE STRING
    "Project homepage; the software centre fetches the screenshots from <homepage>/screenshots/")
set(DOORZONE_MAINTAINER "The doorzone developers <maintainers@doorzone.example>" CACHE STRING
    "Package maintainer, as 'Name <address>'")
# Off by default: the pictures are retaken after every relink of the game. The package preset turns it on.
option(DOORZONE_DESKTOP_ART
       "Photograph the game for its icons and screenshots while building (needs xvfb-run or a display)" OFF)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

# The release's date is its last commit's, so two builds of one commit carry the same files.
execute_process(COMMAND git log -1 --format=%cs WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE DOORZONE_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git log -1 --format=%cD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE DOORZONE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT DOORZONE_RELEASE_DATE OR NOT DOORZONE_RELEASE_DATE_RFC2822)
  string(TIMESTAMP DOORZONE_RELEASE_DATE "%Y-%m-%d" UTC)
  string(TIMESTAMP DOORZONE_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
string(REGEX REPLACE "^.*<(.*)>.*$" "\\1" DOORZONE_MAINTAINER_EMAIL "${DOORZONE_MAINTAINER}")
# The window the screenshots are taken of (engine::render::WindowOptions).
set(DOORZONE_SHOT_WIDTH 540)
set(DOORZONE_SHOT_HEIGHT 960)
set(DOORZONE_MAN_DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/doorzone)

configure_file(${packaging}/doorzone.desktop.in ${generated}/doorzone.desktop @ONLY)
configure_file(${packaging}/doorzone.metainfo.xml.in ${generated}/${DOORZONE_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/doorzone.6.in ${generated}/doorzone.6 @ONLY)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)

# Debian keeps manual pages and changelogs compressed; -n leaves the time out so the bytes are reproducible.
foreach(page doorzone.6 changelog)
  add_custom_command(OUTPUT ${generated}/${page}.gz
                     COMMAND gzip -9nkf ${generated}/${page}
                     DEPENDS ${generated}/${page} VERBATIM)
endforeach()
add_custom_target(doorzone_docs ALL DEPENDS ${generated}/doorzone.6.gz ${generated}/changelog.gz)

install(TARGETS doorzone RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${generated}/doorzone.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${DOORZONE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated}/doorzone.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging}/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icons and screenshots are pictures of the running game: its icon scene cut into the hicolor sizes,
# and frames of the menu, a ride, its gates and its score.
set(DOORZONE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
add_executable(doorzone_icon_sizes ${packaging}/IconSizes.cpp)
target_link_libraries(doorzone_icon_sizes PRIVATE doorzone::stb ${DOORZONE_STB_LIBRARY} doorzone_warnings)
set(art ${PROJECT_BINARY_DIR}/desktop-art)
set(art_files)
foreach(shot menu ride gates score)
  list(APPEND art_files ${art}/screenshots/${shot}.png)
endforeach()
foreach(size IN LISTS DOORZONE_ICON_SIZES)
  list(APPEND art_files ${art}/icons/${size}x${size}/apps/doorzone.png)
endforeach()
add_custom_command(OUTPUT ${art_files}
                   COMMAND ${packaging}/desktop-art $<TARGET_FILE:doorzone> $<TARGET_FILE:doorzone_icon_sizes>
                           ${art} ${DOORZONE_ICON_SIZES}
                   DEPENDS doorzone doorzone_icon_sizes ${packaging}/desktop-art
                   COMMENT "Photographing the game for its icons and screenshots" VERBATIM)
if(DOORZONE_DESKTOP_ART)
  add_custom_target(desktop_art ALL DEPENDS ${art_files})
  install(DIRECTORY ${art}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
else()
  add_custom_target(desktop_art DEPENDS ${art_files})
  message(STATUS "Icons are not built or installed (DOORZONE_DESKTOP_ART is OFF)")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME doorzone)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${DOORZONE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lane-runner game on a bicycle")
set(CPACK_PACKAGE_DESCRIPTION "doorzone is a casual 3D lane-runner: ride a bicycle down a street
of parked cars, press to gain speed, swipe to change side, grab the money
(and mind the car doors it opens), jump the springboards, dodge the
scooters, and fly off the final ramp into the multiplier gates.")
# The package goes beside the build that made it (the package preset's build/package).
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DOORZONE_HOMEPAGE}")
# Linked libraries are found by dpkg-shlibdeps; what the game opens at run time is named here: SDL_mixer
# and the GL driver (through SDL and libepoxy) are loaded with dlopen, and the text needs the DejaVu faces.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0, libgl1")
include(CPack)
