velmora_add_unit_test(device_error_test ${CMAKE_CURRENT_LIST_DIR}/device_error_test.cpp)
velmora_add_unit_test(device_urls_test ${CMAKE_CURRENT_LIST_DIR}/device_urls_test.cpp)
velmora_add_unit_test(identify_device_test ${CMAKE_CURRENT_LIST_DIR}/identify_device_test.cpp)
velmora_add_unit_test(parse_status_test ${CMAKE_CURRENT_LIST_DIR}/parse_status_test.cpp)
velmora_add_unit_test(device_classification_test ${CMAKE_CURRENT_LIST_DIR}/device_classification_test.cpp)
velmora_add_unit_test(device_control_test ${CMAKE_CURRENT_LIST_DIR}/device_control_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signed_request_test.cpp)
velmora_add_unit_test(device_state_store_test ${CMAKE_CURRENT_LIST_DIR}/device_state_store_test.cpp)
# Signing in against the simulator's devices, in-process: their own checks decide.
velmora_add_unit_test(sign_in_transitions_test ${CMAKE_CURRENT_LIST_DIR}/sign_in_transitions_test.cpp)
target_link_libraries(sign_in_transitions_test PRIVATE velmora::devsim)
