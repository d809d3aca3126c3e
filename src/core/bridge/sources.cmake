target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/argument_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_state.cpp)
