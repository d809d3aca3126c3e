target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/host_addresses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ipv4.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ipv4_range.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_networks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/range_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/range_preset.cpp)
