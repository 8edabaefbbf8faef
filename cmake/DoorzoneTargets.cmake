# A link item that names no target is an error at configure time, not a guessed `-l<name>`: a misspelt or
# missing target cannot fall through to the linker.
set(CMAKE_LINK_LIBRARIES_ONLY_TARGETS ON)

# Where a platform differs, a library keeps one interface and a variant per platform, chosen here rather
# than by conditionals in code: src/<platform>/ (native or web) holds the platform's own files, and a
# file there takes the place of the file with the same path under src/ (src/web/gl/X.cpp replaces
# src/gl/X.cpp). src/<platform>/ is also on the include path, for headers that exist per platform.
function(doorzone_platform_sources out_var src)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${src}/*.cpp)
  list(FILTER all EXCLUDE REGEX "^${src}/(native|web)/")
  file(GLOB_RECURSE own CONFIGURE_DEPENDS RELATIVE ${src}/${DOORZONE_PLATFORM} ${src}/${DOORZONE_PLATFORM}/*.cpp)
  foreach(file IN LISTS own)
    list(REMOVE_ITEM all ${src}/${file})
    list(APPEND all ${src}/${DOORZONE_PLATFORM}/${file})
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# doorzone_library(<name> [DEPS <public targets>...] [PRIVATE_DEPS <targets>...])
# Sources: src/*.cpp; public headers: include/. A folder with no sources is a header-only target.
function(doorzone_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  doorzone_platform_sources(sources ${CMAKE_CURRENT_SOURCE_DIR}/src)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                       PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
                                               ${CMAKE_CURRENT_SOURCE_DIR}/src/${DOORZONE_PLATFORM})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} doorzone_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  add_library(doorzone::${name} ALIAS ${name})
endfunction()

# Drops from `sources_var` the files of sub-folders that have a CMakeLists.txt of their own (they build
# their own executable, e.g. tests/ecs/game inside tests/ecs).
function(doorzone_exclude_nested sources_var)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(kept ${${sources_var}})
  foreach(file IN LISTS nested)
    get_filename_component(dir ${file} DIRECTORY)
    list(FILTER kept EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  set(${sources_var} ${kept} PARENT_SCOPE)
endfunction()

# doorzone_test(<name> LABEL <label> DEPS <targets>...): one GoogleTest executable from the folder's *.cpp.
function(doorzone_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  doorzone_exclude_nested(sources)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main doorzone_warnings)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# doorzone_bench(<name> DEPS <targets>...): one Google Benchmark executable from the folder's *.cpp.
function(doorzone_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  doorzone_exclude_nested(sources)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main doorzone_warnings)
endfunction()
