velmora_add_unit_test(net_test
  ${CMAKE_CURRENT_LIST_DIR}/ipv4_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_addresses_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ipv4_range_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/range_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/range_preset_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_networks_test.cpp)
