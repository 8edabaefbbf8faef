# Warning flags live in one interface target that every project target links privately.
add_library(doorzone_warnings INTERFACE)
target_compile_options(doorzone_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wnon-virtual-dtor
  -Woverloaded-virtual -Wcast-qual -Wformat=2 -Wimplicit-fallthrough)
if(DOORZONE_PLATFORM STREQUAL "web")
  # EM_ASM's JavaScript names its arguments $0, $1...; libc++ 13 offers coroutines only as the TS.
  target_compile_options(doorzone_warnings INTERFACE
    -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
endif()
if(DOORZONE_WARNINGS_AS_ERRORS)
  target_compile_options(doorzone_warnings INTERFACE -Werror)
endif()
