# The simulated devices: a library that tests can drive in-process, and the program around it.
add_library(velmora_devsim STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fault.cpp
  ${CMAKE_CURRENT_LIST_DIR}/household.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_specs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simulated_cover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/request_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gen1_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gen1_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rpc_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rpc_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/digest_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sign_in_guard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simulated_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simulator.cpp)
add_library(velmora::devsim ALIAS velmora_devsim)
target_include_directories(velmora_devsim PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/tools>)
target_link_libraries(velmora_devsim
  PUBLIC Boost::headers nlohmann_json::nlohmann_json Threads::Threads
  PRIVATE velmora::build_flags)
# SHA-256 for the sign-in from the system's own library: libcrypto on Linux, CNG on Windows.
if(WIN32)
  target_sources(velmora_devsim PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sha256_hex_bcrypt.cpp)
  target_link_libraries(velmora_devsim PRIVATE bcrypt)
  # As for the core: Windows 10, and no min/max macros from windows.h, which Asio includes.
  target_compile_definitions(velmora_devsim PUBLIC _WIN32_WINNT=0x0A00 NOMINMAX WIN32_LEAN_AND_MEAN)
else()
  target_sources(velmora_devsim PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sha256_hex_openssl.cpp)
  target_link_libraries(velmora_devsim PRIVATE OpenSSL::Crypto)
endif()
target_compile_definitions(velmora_devsim PUBLIC BOOST_ASIO_NO_DEPRECATED)

# The program serves the lab and the end-to-end tests, which are Linux's; it ends with its parent
# through prctl. Windows tests drive the library in-process.
if(NOT WIN32)
  add_executable(velmora-devsim ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(velmora-devsim PRIVATE velmora::devsim velmora::build_flags)
endif()
velmora_unity_build(velmora_devsim)
# Files with file-local names that another file also defines, or whose coroutine frames hold
# file-local types (which GCC refuses inside a batch, -Wsubobject-linkage), stay alone.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/rpc_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rpc_parts.cpp ${CMAKE_CURRENT_LIST_DIR}/gen1_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simulator.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
