velmora_add_unit_test(js_number_test ${CMAKE_CURRENT_LIST_DIR}/js_number_test.cpp)
velmora_add_unit_test(json_bounded_test ${CMAKE_CURRENT_LIST_DIR}/json_bounded_test.cpp)
velmora_add_unit_test(utf8_lossy_test ${CMAKE_CURRENT_LIST_DIR}/utf8_lossy_test.cpp)
velmora_add_unit_test(json_lone_surrogates_test
  ${CMAKE_CURRENT_LIST_DIR}/json_lone_surrogates_test.cpp)
