# Compiles through ccache when it is installed, set up so that a fresh clone in another folder
# finds what an earlier build of the same sources stored: paths under the source folder are
# hashed relative to it (base directory) and the working folder is left out of the hash. Debug
# information then names the folder of the build that first made an object, which is the price
# of sharing. VELMORA_CCACHE=OFF turns it off; VELMORA_CCACHE_DIR (from the environment at build
# time) names another cache folder, as bench/ci-time does for a cold run.
option(VELMORA_CCACHE "Compile through ccache when it is installed" ON)
find_program(VELMORA_CCACHE_PROGRAM ccache)

if(VELMORA_CCACHE AND VELMORA_CCACHE_PROGRAM)
  set(velmora_launcher "${CMAKE_BINARY_DIR}/compiler-cache")
  file(CONFIGURE OUTPUT "${velmora_launcher}" @ONLY CONTENT [=[#!/bin/sh
# Made by CMake: runs one compiler call through ccache with the project's cache settings.
export CCACHE_BASEDIR='@PROJECT_SOURCE_DIR@'
export CCACHE_NOHASHDIR=1
# The precompiled headers are hashed by their content; their time stamps and the macros they
# define would otherwise defeat every hit.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE="${VELMORA_CCACHE_MAXSIZE:-6G}"
if [ -n "${VELMORA_CCACHE_DIR:-}" ]; then export CCACHE_DIR="$VELMORA_CCACHE_DIR"; fi
exec '@VELMORA_CCACHE_PROGRAM@' "$@"
]=])
  file(CHMOD "${velmora_launcher}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${velmora_launcher}")
  set(CMAKE_C_COMPILER_LAUNCHER "${velmora_launcher}")
endif()
