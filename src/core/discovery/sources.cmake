target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/discovery_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scan_settings.cpp)
