# The platform adapters' tests; the Linux twins are the ones built and run here.
foreach(unit prefix_mask text_encoding locale_languages data_home local_networks)
  velmora_add_unit_test(${unit}_test ${CMAKE_CURRENT_LIST_DIR}/${unit}_test.cpp)
  target_link_libraries(${unit}_test PRIVATE velmora::platform)
endforeach()

# The Secret Service adapter needs a session bus of its own; it is not discovered like the
# others but run twice: with a real keyring daemon, and with a bus that cannot be reached.
add_executable(secret_service_keyring_test ${CMAKE_CURRENT_LIST_DIR}/secret_service_keyring_test.cpp)
target_link_libraries(secret_service_keyring_test
  PRIVATE velmora::platform velmora::core GTest::gtest_main velmora::build_flags)
add_test(NAME secret_service_keyring
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/with_test_keyring.sh
          $<TARGET_FILE:secret_service_keyring_test> --gtest_filter=SecretServiceKeyring.*)
add_test(NAME secret_service_absent
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY
          DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/velmora-bus
          $<TARGET_FILE:secret_service_keyring_test>
          --gtest_filter=NoSecretService.*)
set_tests_properties(secret_service_keyring secret_service_absent
  PROPERTIES LABELS unit TIMEOUT 120)
