target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/assignment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entity_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_message_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/long_ids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/new_id.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_file_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_file_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_file_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_record_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saved_device.cpp)
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/project_edits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/removal.cpp)
