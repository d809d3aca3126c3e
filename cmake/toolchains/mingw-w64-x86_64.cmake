# Cross build for 64-bit Windows with mingw-w64 (Debian's g++-mingw-w64-x86-64-posix).
# The posix thread model is the one whose std::thread and std::mutex work (through winpthreads);
# the core runs its event loop on a std::thread of its own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMORA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELMORA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMORA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMORA_MINGW_TRIPLE}-windres)

# Libraries, headers and package files come from the mingw tree only; programs that the build
# runs come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VELMORA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Asio and Beast instantiate more sections per object than the default COFF format can count.
set(CMAKE_CXX_FLAGS_INIT "-Wa,-mbig-obj")
# The C and C++ runtimes and winpthreads are linked in, so that a program runs on its own,
# with no DLLs of the compiler beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# LLVM's linker links a test program in about a second, where the GNU linker spends a minute and
# more on the many sections of Asio and Beast. GCC finds it only under the name beside its own
# linker, which scripts/bootstrap provides; without it the GNU linker serves as before.
option(VELMORA_MINGW_LLD "Link the Windows build with LLVM's linker when it is installed" ON)
if(VELMORA_MINGW_LLD AND EXISTS /usr/bin/${VELMORA_MINGW_TRIPLE}-ld.lld)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fuse-ld=lld")
endif()

# ctest starts every Windows program through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run)
