velmora_add_unit_test(store_text_test ${CMAKE_CURRENT_LIST_DIR}/store_text_test.cpp)
target_compile_definitions(store_text_test PRIVATE
  VELMORA_STORAGE_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
velmora_add_unit_test(store_file_test ${CMAKE_CURRENT_LIST_DIR}/store_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_test_support.cpp)
velmora_add_unit_test(storage_service_test ${CMAKE_CURRENT_LIST_DIR}/storage_service_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_test_support.cpp)
velmora_add_unit_test(storage_failures_test ${CMAKE_CURRENT_LIST_DIR}/storage_failures_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_test_support.cpp)
