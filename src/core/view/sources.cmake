target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/device_row_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discovery_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discovery_page_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discovery_page_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_page_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_page_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/root_view.cpp)
