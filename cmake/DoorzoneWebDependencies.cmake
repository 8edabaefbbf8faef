# The browser build's dependencies: the static libraries scripts/web-deps builds for wasm from Debian's
# sources into DOORZONE_WEB_PREFIX, and the header-only Debian packages, each include folder linked in by
# itself so no other host header reaches the wasm build. Targets carry the names the native build uses.
set(DOORZONE_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web/prefix" CACHE PATH "wasm libraries")
set(prefix ${DOORZONE_WEB_PREFIX})
if(NOT EXISTS ${prefix}/lib/libSDL2.a)
  message(FATAL_ERROR "No wasm libraries in ${prefix}: run ./scripts/web")
endif()

set(host_headers ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir glm nlohmann CLI fmt spdlog stb)
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()

find_package(Threads REQUIRED)

function(doorzone_web_interface name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  string(REPLACE "::" "_" target web_${name})
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${target} INTERFACE ${ARG_LIBS})
  target_compile_definitions(${target} INTERFACE ${ARG_DEFINES})
  add_library(${name} ALIAS ${target})
endfunction()

doorzone_web_interface(glm::glm INCLUDES ${host_headers} DEFINES GLM_FORCE_SILENT_WARNINGS)
doorzone_web_interface(nlohmann_json::nlohmann_json INCLUDES ${host_headers})
doorzone_web_interface(CLI11::CLI11 INCLUDES ${host_headers})
doorzone_web_interface(fmt::fmt-header-only INCLUDES ${host_headers})
add_subdirectory(${PROJECT_SOURCE_DIR}/third_party/spdlog ${PROJECT_BINARY_DIR}/third_party/spdlog)
target_include_directories(doorzone_spdlog SYSTEM PUBLIC ${host_headers})
doorzone_web_interface(ZLIB::ZLIB INCLUDES ${prefix}/include LIBS ${prefix}/lib/libz.a)
doorzone_web_interface(SDL2::SDL2 INCLUDES ${prefix}/include ${prefix}/include/SDL2
  LIBS ${prefix}/lib/libSDL2.a)
# By path: -lSDL2_mixer would turn on emscripten's port of it, which downloads.
doorzone_web_interface(SDL2_mixer::SDL2_mixer INCLUDES ${prefix}/include/SDL2
  LIBS ${prefix}/lib/libSDL2_mixer.a SDL2::SDL2)
doorzone_web_interface(SDL2_ttf::SDL2_ttf INCLUDES ${prefix}/include/SDL2
  LIBS ${prefix}/lib/libSDL2_ttf.a ${prefix}/lib/libfreetype.a ZLIB::ZLIB SDL2::SDL2)
doorzone_web_interface(doorzone::bullet INCLUDES ${prefix}/include/bullet
  LIBS ${prefix}/lib/libBulletDynamics.a ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a)

# stb's Vorbis decoder compiled from its header, as Debian's libstb is for the desktop.
file(WRITE ${PROJECT_BINARY_DIR}/stb_vorbis.c "#include <stb/stb_vorbis.h>\n")
add_library(doorzone_stb_vorbis STATIC ${PROJECT_BINARY_DIR}/stb_vorbis.c)
target_include_directories(doorzone_stb_vorbis SYSTEM PRIVATE ${host_headers})
target_compile_options(doorzone_stb_vorbis PRIVATE -w)
doorzone_web_interface(doorzone::stb INCLUDES ${host_headers}/stb ${host_headers} LIBS doorzone_stb_vorbis)
