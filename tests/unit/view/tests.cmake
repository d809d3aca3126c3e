velmora_add_unit_test(discovery_page_test ${CMAKE_CURRENT_LIST_DIR}/discovery_page_test.cpp)
velmora_add_unit_test(project_page_test ${CMAKE_CURRENT_LIST_DIR}/project_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../storage/store_test_support.cpp)
