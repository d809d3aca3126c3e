target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_row_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discovery_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discovery_page_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discovery_page_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/argument_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_scheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/external_url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/navigation_decision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/root_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_registry.cpp)
