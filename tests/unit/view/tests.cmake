velmora_add_unit_test(view_command_table_test ${CMAKE_CURRENT_LIST_DIR}/command_table_test.cpp)
velmora_add_unit_test(view_channel_test ${CMAKE_CURRENT_LIST_DIR}/view_channel_test.cpp)
velmora_add_unit_test(view_external_url_test ${CMAKE_CURRENT_LIST_DIR}/external_url_test.cpp)
velmora_add_unit_test(view_app_core_test ${CMAKE_CURRENT_LIST_DIR}/app_core_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../storage/store_test_support.cpp)
velmora_add_unit_test(discovery_page_test ${CMAKE_CURRENT_LIST_DIR}/discovery_page_test.cpp)
velmora_add_unit_test(project_page_test ${CMAKE_CURRENT_LIST_DIR}/project_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../storage/store_test_support.cpp)
velmora_add_unit_test(view_color_scheme_test ${CMAKE_CURRENT_LIST_DIR}/color_scheme_test.cpp)
velmora_add_unit_test(sign_in_forms_test ${CMAKE_CURRENT_LIST_DIR}/sign_in_forms_test.cpp)
target_link_libraries(sign_in_forms_test PRIVATE velmora::devsim)
