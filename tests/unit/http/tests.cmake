velmora_add_unit_test(http_get_test
  ${CMAKE_CURRENT_LIST_DIR}/http_get_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_cancel_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_limits_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fetch_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loopback_server.cpp)
