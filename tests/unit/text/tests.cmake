velmora_add_unit_test(js_number_test ${CMAKE_CURRENT_LIST_DIR}/js_number_test.cpp)
velmora_add_unit_test(json_bounded_test ${CMAKE_CURRENT_LIST_DIR}/json_bounded_test.cpp)
