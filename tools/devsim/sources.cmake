# The simulated devices: a library that tests can drive in-process, and the program around it.
add_library(velmora_devsim STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fault.cpp
  ${CMAKE_CURRENT_LIST_DIR}/household.cpp
  ${CMAKE_CURRENT_LIST_DIR}/request_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gen1_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rpc_api.cpp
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
  PRIVATE OpenSSL::Crypto velmora::build_flags)
target_compile_definitions(velmora_devsim PUBLIC BOOST_ASIO_NO_DEPRECATED)

add_executable(velmora-devsim ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(velmora-devsim PRIVATE velmora::devsim velmora::build_flags)
