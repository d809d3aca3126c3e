target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/aside_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crash_leftovers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_form_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_members.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/temporary_name.cpp)
# The file operations need the operating system's own flush and rename.
if(WIN32)
  target_sources(velmora_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/file_ops_windows.cpp)
else()
  target_sources(velmora_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/file_ops_posix.cpp)
endif()
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/open_store_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_retry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_problems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_saving.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_file_access.cpp)
