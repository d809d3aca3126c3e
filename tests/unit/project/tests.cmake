velmora_add_unit_test(project_file_loader_test ${CMAKE_CURRENT_LIST_DIR}/project_file_loader_test.cpp)
velmora_add_unit_test(project_records_test ${CMAKE_CURRENT_LIST_DIR}/project_records_test.cpp)
velmora_add_unit_test(entity_key_test ${CMAKE_CURRENT_LIST_DIR}/entity_key_test.cpp)
velmora_add_unit_test(build_rows_test ${CMAKE_CURRENT_LIST_DIR}/build_rows_test.cpp)
velmora_add_unit_test(group_rows_test ${CMAKE_CURRENT_LIST_DIR}/group_rows_test.cpp)
velmora_add_unit_test(project_service_test ${CMAKE_CURRENT_LIST_DIR}/project_service_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../storage/store_test_support.cpp)
velmora_add_unit_test(project_service_rules_test
  ${CMAKE_CURRENT_LIST_DIR}/project_service_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../storage/store_test_support.cpp)
velmora_add_unit_test(project_file_writer_test ${CMAKE_CURRENT_LIST_DIR}/project_file_writer_test.cpp)
