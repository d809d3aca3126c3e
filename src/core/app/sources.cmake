target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_scheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/external_url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/navigation_decision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_service.cpp)
