velmora_add_unit_test(device_row_state_test ${CMAKE_CURRENT_LIST_DIR}/device_row_state_test.cpp)
velmora_add_unit_test(discovery_page_test ${CMAKE_CURRENT_LIST_DIR}/discovery_page_test.cpp)
velmora_add_unit_test(project_page_test ${CMAKE_CURRENT_LIST_DIR}/project_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../storage/store_test_support.cpp)
velmora_add_unit_test(sign_in_forms_test ${CMAKE_CURRENT_LIST_DIR}/sign_in_forms_test.cpp)
target_link_libraries(sign_in_forms_test PRIVATE velmora::devsim)
velmora_add_unit_test(storage_messages_test ${CMAKE_CURRENT_LIST_DIR}/storage_messages_test.cpp)
