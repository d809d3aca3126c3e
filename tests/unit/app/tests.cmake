velmora_add_unit_test(app_core_test ${CMAKE_CURRENT_LIST_DIR}/app_core_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../storage/store_test_support.cpp)
velmora_add_unit_test(app_external_url_test ${CMAKE_CURRENT_LIST_DIR}/external_url_test.cpp)
velmora_add_unit_test(app_color_scheme_test ${CMAKE_CURRENT_LIST_DIR}/color_scheme_test.cpp)
