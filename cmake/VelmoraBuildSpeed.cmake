# Ways to build faster that keep each file's meaning.
#
# velmora_unity_build(<target>): compiles the target's sources a few at a time in one
# translation unit, so that the heavy headers (Asio, Beast, nlohmann/json) are read once per
# batch instead of once per file. Only for targets whose files keep their file-local names
# apart; a file that must stay alone sets SKIP_UNITY_BUILD_INCLUSION.
set(VELMORA_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity translation unit (0: off)")

function(velmora_unity_build target)
  if(VELMORA_UNITY_BATCH_SIZE GREATER 0)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_BATCH_SIZE})
  endif()
endfunction()

# velmora_precompile_common_headers(<target> [WITH_GTEST]): precompiles the heavy headers that
# most of the project's files include, once per target (or once for the targets that reuse it
# with REUSE_FROM, which must then be compiled with the same flags).
option(VELMORA_PRECOMPILED_HEADERS "Precompile the heavy library headers" ON)

set(VELMORA_COMMON_HEADERS
  <algorithm> <array> <chrono> <cstddef> <cstdint> <functional> <map> <memory> <optional>
  <span> <string> <string_view> <utility> <variant> <vector>
  <nlohmann/json.hpp>
  <boost/asio/any_io_executor.hpp> <boost/asio/awaitable.hpp> <boost/asio/co_spawn.hpp>
  <boost/asio/detached.hpp> <boost/asio/io_context.hpp> <boost/asio/post.hpp>
  <boost/asio/steady_timer.hpp> <boost/asio/use_awaitable.hpp>)

function(velmora_precompile_common_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WITH_GTEST" "" "")
  if(NOT VELMORA_PRECOMPILED_HEADERS)
    return()
  endif()
  set(headers ${VELMORA_COMMON_HEADERS})
  if(arg_WITH_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Without its time stamp the precompiled header is the same file for the same input, which
    # the compiler cache needs to find the files built with it.
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()
