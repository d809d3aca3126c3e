# GoogleTest for a cross build: Debian's libgtest-dev is built for the build machine only, so the
# test framework is compiled from Debian's googletest sources with the target's compiler.
set(VELMORA_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
  "GoogleTest's sources (Debian package googletest)")
if(NOT EXISTS ${VELMORA_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "${VELMORA_GOOGLETEST_SOURCE_DIR} holds no GoogleTest; run scripts/bootstrap")
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VELMORA_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest names its targets GTest::gtest and GTest::gtest_main itself, as its package does.
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
