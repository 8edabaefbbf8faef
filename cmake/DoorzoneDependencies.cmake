# Every dependency is a Debian package installed by scripts/setup; nothing is downloaded here.
if(DOORZONE_PLATFORM STREQUAL "web")
  include(DoorzoneWebDependencies)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
# spdlog's headers with fmt's; both are compiled into the game (third_party/spdlog) as spdlog::spdlog.
find_package(fmt REQUIRED)
add_subdirectory(${PROJECT_SOURCE_DIR}/third_party/spdlog ${PROJECT_BINARY_DIR}/third_party/spdlog)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
# CMake's find module, which gives absolute paths (Bullet's own config gives them relative to a root folder).
find_package(Bullet MODULE REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# The module gives variables only; give Bullet a target like the others.
add_library(doorzone_bullet INTERFACE)
target_include_directories(doorzone_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(doorzone_bullet INTERFACE ${BULLET_LIBRARIES})
add_library(doorzone::bullet ALIAS doorzone_bullet)

# The dynamic loader's library (SDL_mixer and libcurl are opened at run time), as a target so that every
# link item can be checked to be one.
add_library(doorzone_dl INTERFACE)
target_link_libraries(doorzone_dl INTERFACE ${CMAKE_DL_LIBS})
add_library(doorzone::dl ALIAS doorzone_dl)

# stb ships headers only, under /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(doorzone_stb INTERFACE)
target_include_directories(doorzone_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
add_library(doorzone::stb ALIAS doorzone_stb)

if(DOORZONE_BUILD_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(DOORZONE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
