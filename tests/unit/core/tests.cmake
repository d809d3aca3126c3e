velmora_add_unit_test(app_version_test ${CMAKE_CURRENT_LIST_DIR}/app_version_test.cpp)
