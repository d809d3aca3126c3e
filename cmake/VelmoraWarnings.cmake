# Warnings and sanitizers for every target of the project, applied through one interface target
# so that third-party code found by find_package is left alone.
add_library(velmora_build_flags INTERFACE)
add_library(velmora::build_flags ALIAS velmora_build_flags)

target_compile_options(velmora_build_flags INTERFACE -Wall -Wextra -Wpedantic)
if(VELMORA_WARNINGS_AS_ERRORS)
  target_compile_options(velmora_build_flags INTERFACE -Werror)
endif()

if(VELMORA_SANITIZE)
  # No vptr check: the window's web engine calls libstdc++ helpers (shared_ptr's release) that
  # the dynamic linker binds to our instrumented copies, which then reject the engine's own
  # objects as being of the wrong type.
  target_compile_options(velmora_build_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_link_options(velmora_build_flags INTERFACE -fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang 14 cannot emit the function-type check's data for coroutine frames ("cannot
    # represent a difference across sections"); every coroutine of the core would fail to build.
    target_compile_options(velmora_build_flags INTERFACE -fno-sanitize=function)
  endif()
endif()
