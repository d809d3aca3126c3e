target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/device_row_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/announcer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_row_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discovery_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discovery_page_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discovery_page_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_limits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_page_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_page_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_page_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refresh_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/root_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sign_in_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sign_in_forms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sign_in_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_messages.cpp)
